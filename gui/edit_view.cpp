#include "gui/edit_view.hpp"

#include <algorithm>
#include <array>

#include "font/bitmap_font.hpp"
#include "gui/edit_model.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// The widths of the printable ASCII characters, measured once per font and scale: wrapping a
// long text measures every character, and most are ASCII.
struct AsciiWidths {
  const TBitmapFont* font = nullptr;
  TScale scale{0, 0};
  std::array<int, 95> width{};
};

const AsciiWidths& Widths() {
  static AsciiWidths cache;
  const TScale scale = CurrentScale();
  if (cache.font != gui_font.get() || cache.scale.x != scale.x || cache.scale.y != scale.y) {
    cache.font = gui_font.get();
    cache.scale = scale;
    for (int c = 32; c <= 126; ++c) cache.width[c - 32] = GuiTextWidth(std::string(1, char(c)));
  }
  return cache;
}

}  // namespace

int CharWidth(std::string_view text, size_t at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  if (c >= 32 && c <= 126) return Widths().width[c - 32];
  if (c == '\n') return 0;
  // A short string: no allocation.
  return GuiTextWidth(std::string(text.substr(at, Utf8CharLength(text, at))));
}

int SpanWidth(std::string_view text, size_t start, size_t end) {
  int w = 0;
  for (size_t i = start; i < end; i += Utf8CharLength(text, i)) w += CharWidth(text, i);
  return w;
}

size_t NearestBoundary(std::string_view text, size_t start, size_t end, int px) {
  int left = 0;
  size_t i = start;
  while (i < end) {
    const int w = CharWidth(text, i);
    if (px < left + (w + 1) / 2) break;
    left += w;
    i += Utf8CharLength(text, i);
  }
  return std::min(i, end);
}

size_t CharacterAt(std::string_view text, size_t start, size_t end, int px) {
  int left = 0;
  size_t i = start;
  while (i < end) {
    const int w = CharWidth(text, i);
    if (px < left + w) break;
    left += w;
    i += Utf8CharLength(text, i);
  }
  return std::min(i, end);
}

void ReadSharedEditingKeys(TEditModel& editor, bool read_only) {
  const int held = Modifiers();
  const bool shift = (held & MOD_SHIFT) != 0, ctrl = (held & MOD_CTRL) != 0;
  for (int n = KeyHits(KEY_LEFT); n > 0; --n) ctrl ? editor.WordLeft(shift) : editor.Left(shift);
  for (int n = KeyHits(KEY_RIGHT); n > 0; --n) ctrl ? editor.WordRight(shift) : editor.Right(shift);
  for (int n = KeyHits(KEY_DELETE); n > 0; --n)
    if (!read_only) editor.Delete();
  if (!ctrl) return;
  if (KeyHits('A')) editor.SelectAll();
  if (KeyHits('C') && editor.HasSelection()) SetClipboardText(editor.SelectedText());
  if (KeyHits('X') && editor.HasSelection() && !read_only) {
    SetClipboardText(editor.SelectedText());
    editor.Backspace();
  }
  if (KeyHits('V') && !read_only) editor.Paste(ClipboardText());
  for (int n = KeyHits('Z'); n > 0; --n)
    if (!read_only) shift ? editor.Redo() : editor.Undo();
  for (int n = KeyHits('Y'); n > 0; --n)
    if (!read_only) editor.Redo();
}

void DrawSpan(std::string& scratch, std::string_view text, size_t start, size_t end, int x, int y) {
  if (start >= end) return;
  scratch.assign(text.substr(start, end - start));
  GuiDraw(scratch, x, y, 255, 255, 255);
}

}  // namespace bevel
