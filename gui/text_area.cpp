#include "gui/text_area.hpp"

#include <algorithm>
#include <cstdlib>

#include "font/bitmap_font.hpp"
#include "gui/edit_view.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr int kWheelLines = 3;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

TTextArea::TTextArea() : editor_(text) {
  editor_.multiline = true;
  editor_.accepts = [this](std::string_view, std::string_view, std::string_view, int ch) {
    if (ch == '\n' || (ch >= 32 && ch <= 126)) return true;
    return (mode & UNICODE) && ch >= 160 && gui_font && gui_font->HasGlyph(ch);
  };
  editor_.changed = [this](size_t at, size_t removed, size_t inserted) {
    Rewrapped(at, removed, inserted);
    ++changes_;
  };
}

std::shared_ptr<TTextArea> TTextArea::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                             const std::string& text, int mode,
                                             TCallback callback) {
  std::shared_ptr<TTextArea> area(new TTextArea());
  area->Init(HAS_CLICK | HAS_KEY | HAS_DRAG);
  area->x = x;
  area->y = y;
  area->w = std::max(0, w - kBarWidth);
  area->h = h;
  area->mode = mode;
  area->callback = std::move(callback);
  area->text = text;
  area->Resync();
  handler.Register(area);
  // The bar moves the view, never the caret.
  std::weak_ptr<TTextArea> weak = area;
  area->bar = TScrollbar::Create(handler, x + area->w, y, kBarWidth, h, [weak](TWidget& widget) {
    auto self = weak.lock();
    auto* moved = dynamic_cast<TScrollbar*>(&widget);
    if (!self || !moved) return;
    self->SetTopLine(static_cast<int>(moved->GetValue() + 0.5));
    self->bar_top_ = self->top_;
    self->follow_ = false;
  });
  area->AddPart(area->bar);
  return area;
}

TRect TTextArea::Bounds() const { return {x, y, w + (bar ? bar->w : 0), h}; }

void TTextArea::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  const int bar_w = bar ? bar->w : 0;
  x = new_x;
  y = new_y;
  w = std::max(0, new_w - bar_w);
  h = new_h;
  if (bar) bar->SetBounds(x + w, y, bar_w, h);
  bar_lines_ = -1;  // the rows shown may have changed: set the bar again
  SetTopLine(top_);
}

TSize2 TTextArea::PreferredSize() const {
  return {40 * GuiMaxWidth() + 3 + kBarWidth, 6 * GuiMaxHeight() + 2};
}

TSize2 TTextArea::MinimumSize() const {
  return {4 * GuiMaxWidth() + 3 + kBarWidth, 2 * GuiMaxHeight() + 2};
}

void TTextArea::SetText(const std::string& new_text) {
  text = new_text;
  Resync();
  top_ = 0;
}

void TTextArea::Append(const std::string& more) {
  if (known_size_ != text.size()) Resync();
  const bool at_end = top_ >= LineCount() - Rows();
  const size_t from = text.size();
  text += more;
  Rewrapped(from, 0, more.size());
  editor_.Appended(from);
  if (at_end) SetTopLine(LineCount());
}

int TTextArea::Rows() const { return std::max(1, (h - 2) / std::max(1, GuiMaxHeight())); }

void TTextArea::SetTopLine(int line) {
  top_ = std::clamp(line, 0, std::max(0, LineCount() - Rows()));
}

bool TTextArea::Focused() const {
  auto handler = Owner();
  return handler && handler->GetFocus().get() == this;
}

// Room for the caret after the longest line.
int TTextArea::TextWidth() const { return std::max(1, w - 3); }

// The program replaced the text: start again from it.
void TTextArea::Resync() {
  editor_.Reset();
  Rewrap();
  SetTopLine(top_);
}

void TTextArea::Rewrap() {
  known_size_ = text.size();
  wrap_width_ = TextWidth();
  wrap_font_ = gui_font.get();
  lines_.clear();
  WrapParagraphs(0, text.size(), true, lines_);
}

// After `removed` bytes at `at` became `inserted` bytes, wraps again only the paragraphs the
// change touched and moves the starts of the lines after them.
void TTextArea::Rewrapped(size_t at, size_t removed, size_t inserted) {
  known_size_ = text.size();
  if (wrap_width_ != TextWidth() || wrap_font_ != gui_font.get()) return Rewrap();
  const size_t first = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 is 0
  const size_t next_break = text.find('\n', at + inserted);
  const bool to_end = next_break == std::string::npos;
  const size_t last_new = to_end ? text.size() : next_break + 1;
  const size_t last_old = last_new + removed - inserted;

  const auto begin = std::lower_bound(lines_.begin(), lines_.end(), first);
  const auto end = to_end ? lines_.end() : std::lower_bound(begin, lines_.end(), last_old);
  for (auto it = end; it != lines_.end(); ++it) *it = *it + inserted - removed;
  wrapped_.clear();
  WrapParagraphs(first, last_new, to_end, wrapped_);
  const auto at_line = lines_.erase(begin, end);
  lines_.insert(at_line, wrapped_.begin(), wrapped_.end());
}

// The line starts of the paragraphs from `from` (a paragraph's start) up to `to` (just after a
// line break), or to the end of the text.
void TTextArea::WrapParagraphs(size_t from, size_t to, bool to_end,
                               std::vector<size_t>& out) const {
  for (size_t start = from;;) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    WrapParagraph(start, end, out);
    if (end >= text.size()) break;
    start = end + 1;
    if (!to_end && start >= to) break;
  }
}

// Breaks after the last blank that fits; a word wider than the box breaks where it must. Blanks
// may run past the edge.
void TTextArea::WrapParagraph(size_t start, size_t end, std::vector<size_t>& out) const {
  out.push_back(start);
  size_t line = start, after_blank = std::string::npos;
  int used = 0;
  for (size_t i = start; i < end;) {
    const size_t length = Utf8CharLength(text, i);
    const int width = CharWidth(text, i);
    if (text[i] != ' ' && used + width > wrap_width_ && i > line) {
      line = after_blank != std::string::npos && after_blank > line ? after_blank : i;
      out.push_back(line);
      used = SpanWidth(text, line, i);
      after_blank = std::string::npos;
    }
    used += width;
    i += length;
    if (text[i - length] == ' ') after_blank = i;
  }
}

int TTextArea::LineOf(size_t at) const {
  const auto it = std::upper_bound(lines_.begin(), lines_.end(), at);
  return static_cast<int>(it - lines_.begin()) - 1;
}

// Where the caret may stand last on `line`: before its line break, or before the blank a
// wrapped line ends with (the boundary after it is the next line's start).
size_t TTextArea::LineEnd(int line) const {
  if (line + 1 >= LineCount()) return text.size();
  const size_t next = std::min(lines_[line + 1], text.size());
  if (next > lines_[line] && text[next - 1] == '\n') return next - 1;
  return std::max(lines_[line], editor_.PreviousBoundary(next));
}

void TTextArea::MoveVertically(int lines, bool extend) {
  const int line = LineOf(editor_.Caret());
  if (goal_x_ < 0) goal_x_ = SpanWidth(text, lines_[line], editor_.Caret());
  const int target = std::clamp(line + lines, 0, LineCount() - 1);
  const int goal = goal_x_;
  editor_.SetCaret(NearestBoundary(text, lines_[target], LineEnd(target), goal), extend);
  goal_x_ = goal;
}

size_t TTextArea::OffsetAtPointer() const {
  const int row = FloorDiv(PointerY() - (y + 1), std::max(1, GuiMaxHeight()));
  const int line = std::clamp(top_ + row, 0, LineCount() - 1);
  return NearestBoundary(text, lines_[line], LineEnd(line), PointerX() - (x + 1));
}

void TTextArea::PlaceCaret(bool extend) {
  editor_.SetCaret(OffsetAtPointer(), extend);
  follow_ = true;
  goal_x_ = -1;
}

void TTextArea::HandleClick() {
  if (auto handler = Owner()) handler->SetFocus(weak_from_this().lock());
  if (known_size_ != text.size()) Resync();
  if (double_click_.Click(PointerX(), PointerY())) {
    const int row = FloorDiv(PointerY() - (y + 1), std::max(1, GuiMaxHeight()));
    const int line = std::clamp(top_ + row, 0, LineCount() - 1);
    editor_.SelectWord(CharacterAt(text, lines_[line], LineEnd(line), PointerX() - (x + 1)));
  } else {
    PlaceCaret((Modifiers() & MOD_SHIFT) != 0);
  }
}

void TTextArea::HandleDrag(int dx, int dy) {
  if (dx != 0 || dy != 0) PlaceCaret(true);
}

void TTextArea::HandleKey(int ch) {
  if (ReadOnly()) return;
  if (known_size_ != text.size()) Resync();
  switch (ch) {
    case KEY_ENTER:
      editor_.Type('\n');
      break;
    case KEY_BACKSPACE:
      editor_.Backspace();
      break;
    case KEY_ESCAPE:
    case KEY_TAB:
      return;
    default:
      editor_.Type(ch);
  }
  Edited();
}

// The keys that are no typed characters, once a frame while the area has the focus. Up and Down
// keep aiming at the column they started from.
void TTextArea::ReadKeys() {
  const size_t caret = editor_.Caret(), anchor = editor_.Anchor();
  const int goal = goal_x_;
  const int held = Modifiers();
  const bool shift = (held & MOD_SHIFT) != 0, ctrl = (held & MOD_CTRL) != 0;
  ReadSharedEditingKeys(editor_, ReadOnly());
  if (KeyHits(KEY_HOME)) editor_.SetCaret(ctrl ? 0 : lines_[LineOf(editor_.Caret())], shift);
  if (KeyHits(KEY_END))
    editor_.SetCaret(ctrl ? text.size() : LineEnd(LineOf(editor_.Caret())), shift);
  const int pages = KeyHits(KEY_PAGE_DOWN) - KeyHits(KEY_PAGE_UP);
  const int lines = KeyHits(KEY_DOWN) - KeyHits(KEY_UP) + pages * Rows();
  if (pages != 0) SetTopLine(top_ + pages * Rows());
  if (lines != 0) {
    goal_x_ = goal;
    MoveVertically(lines, shift);
  }
  if (editor_.Caret() == caret && editor_.Anchor() == anchor && changes_ == 0) return;
  const int kept = lines != 0 ? goal_x_ : -1;
  Edited();
  goal_x_ = kept;
}

void TTextArea::Edited() {
  follow_ = true;
  goal_x_ = -1;
  if (changes_ == 0) return;
  changes_ = 0;
  Report();
}

void TTextArea::FollowCaret() {
  if (!follow_) return;
  follow_ = false;
  const int line = LineOf(editor_.Caret());
  if (line < top_)
    SetTopLine(line);
  else if (line >= top_ + Rows())
    SetTopLine(line - Rows() + 1);
}

// The bar is set only when the lines or the view changed, so that a drag on it is not undone.
void TTextArea::SyncBar() {
  if (!bar) return;
  if (LineCount() != bar_lines_) {
    bar->SetBar(0, LineCount(), Rows());
    bar_lines_ = LineCount();
    bar_top_ = -1;
  }
  if (top_ != bar_top_) {
    bar->SetValue(top_);
    bar_top_ = top_;
  }
}

void TTextArea::Draw() {
  if (known_size_ != text.size()) Resync();
  if (wrap_width_ != TextWidth() || wrap_font_ != gui_font.get()) Rewrap();
  const bool focused = Focused();
  double_click_.Tick();
  if (focused && enabled) ReadKeys();
  if (enabled && (mouse_over || (bar && bar->mouse_over)))
    if (const int steps = WheelHits()) SetTopLine(top_ + kWheelLines * steps);
  if (enabled)
    if (const int lines = touch_.Rows(Bounds(), GuiMaxHeight())) SetTopLine(top_ + lines);
  FollowCaret();
  SetTopLine(top_);
  SyncBar();

  if (!DrawSkinFrame(SKIN_FIELD, x, y, w, h)) {
    UseRole(focused ? ROLE_FOCUSED_FIELD : ROLE_FIELD);
    FillRect(x, y, w, h);
  }
  const int line_height = GuiMaxHeight();
  TClip clip(x + 1, y + 1, w - 2, h - 2);
  const int last = std::min(LineCount(), top_ + Rows() + 1);  // a part line at the bottom
  for (int line = top_, ly = y + 1; line < last; ++line, ly += line_height)
    DrawLine(line, ly, focused);
}

void TTextArea::DrawLine(int line, int ly, bool focused) {
  // Clamped: a program may have changed the text in place since it was wrapped.
  const size_t start = std::min(lines_[line], text.size());
  const size_t end = std::max(
      start, line + 1 < LineCount() ? std::min(lines_[line + 1], text.size()) : text.size());
  const size_t shown = end > start && text[end - 1] == '\n' ? end - 1 : end;
  const int line_height = GuiMaxHeight();
  if (focused && editor_.HasSelection()) {
    const size_t from = std::max(editor_.SelectionStart(), start);
    const size_t to = std::min(editor_.SelectionEnd(), end);
    if (from < to) {
      const int left = SpanWidth(text, start, from);
      // A selected line break shows as a little room after the line.
      const int right = SpanWidth(text, start, std::min(to, shown)) +
                        (to > shown ? std::max(1, GuiMaxWidth() / 2) : 0);
      UseRole(ROLE_SELECTION);
      FillRect(x + 1 + left, ly, right - left, line_height);
    }
  }
  DrawSpan(scratch_, text, start, shown, x + 1, ly);
  const size_t caret = editor_.Caret();
  if (focused && LineOf(caret) == line) {
    UseRole(ROLE_TEXT);
    FillRect(x + 1 + SpanWidth(text, start, caret), ly, 1, line_height);
  }
}

}  // namespace bevel
