/*
 * Measures UTF-8 spans by walking them character by character from `start`, which must be a
 * boundary, and turns pixel offsets back into byte offsets.
 */
#include "gui/edit_view.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/edit_model.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"
#include "platform/utf8.hpp"

namespace bevel {

int CharWidth(std::string_view text, size_t at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  // Most text is ASCII: its widths come straight from the font's glyphs.
  if (c >= 32 && c <= 126) return gui_font ? gui_font->GlyphWidth(c) : 0;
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
    // The left half stays before the character, the right half goes past it: at width 7, px 3
    // gives its start and px 4 moves on.
    if (px < left + (w + 1) / 2) break;
    left += w;
    i += Utf8CharLength(text, i);
  }
  // With `end` inside a character the last step overshoots it; the result stays within the span.
  return std::min(i, end);
}

size_t CharacterAt(std::string_view text, size_t start, size_t end, int px) {
  int left = 0;
  size_t i = start;
  while (i < end) {
    const int w = CharWidth(text, i);
    // The whole width counts here: at width 7, px 6 is still on this character and px 7 is past
    // it.
    if (px < left + w) break;
    left += w;
    i += Utf8CharLength(text, i);
  }
  return std::min(i, end);
}

void DrawSpan(std::string& scratch, std::string_view text, size_t start, size_t end, int x, int y) {
  if (start >= end) return;
  scratch.assign(text.substr(start, end - start));
  DrawRoleText(scratch, x, y, ROLE_TEXT);
}

}  // namespace bevel
