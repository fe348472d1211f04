/*
 * Keeps track of which rows of a longer list are in view and draws and works its scroll bar. Keys,
 * wheel, finger and bar all act through top, the first visible row, held to 0..LastTop(). A bar
 * drag needs PressBar first, which records where the thumb was held.
 */
#include "gui/row_window.hpp"

#include <algorithm>
#include <cstdint>

#include "gui/theme.hpp"
#include "gui/widget.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace bevel {

void TRowWindow::Clamp() { top = std::clamp(top, 0, LastTop()); }

void TRowWindow::Show(int row) {
  if (row < 0 || row >= count) return;
  if (row < top)
    top = row;
  else if (row >= top + rows)
    top = row - rows + 1;
  // Row 12 in a window of 10 rows gives top = 3, making it the last one visible.
  Clamp();
}

void TRowWindow::Wheel(int steps) {
  if (steps == 0) return;
  // Summed in 64 bits, so a large step count cannot overflow before the clamp.
  top = static_cast<int>(
      std::clamp<int64_t>(int64_t{top} + int64_t{kWheelRows} * steps, 0, LastTop()));
}

void TRowWindow::FollowFinger(const TRect& area, int row_height) {
  if (const int moved = touch_.Rows(area, row_height))
    top = static_cast<int>(std::clamp<int64_t>(int64_t{top} + moved, 0, LastTop()));
}

int TRowWindow::MoveCursor(int from, int code) const {
  if (count <= 0) return -1;
  // One row less than the window, so a row stays in view as a landmark.
  const int64_t page = std::max(1, rows - 1);
  int64_t to = from;
  switch (code) {
    case KEY_UP:
      to = from - 1;
      break;
    case KEY_DOWN:
      to = from + 1;
      break;
    case KEY_PAGE_UP:
      to = from - page;
      break;
    case KEY_PAGE_DOWN:
      to = from + page;
      break;
    case KEY_HOME:
      to = 0;
      break;
    case KEY_END:
      to = count - 1;
      break;
    default:
      return -1;
  }
  // With no cursor yet, each handled key but End goes to the first row.
  if (from < 0 && code != KEY_END) to = 0;
  return static_cast<int>(std::clamp<int64_t>(to, 0, count - 1));
}

int TRowWindow::ThumbLength(int bar_h) const {
  if (count <= 0) return bar_h;
  // A bar of 100 showing 10 of 50 rows gets a thumb of 20. The lower bound is held to bar_h
  // because clamp needs its bounds in order.
  return std::clamp(static_cast<int>(int64_t{bar_h} * rows / count), std::min(kMinThumb, bar_h),
                    bar_h);
}

int TRowWindow::ThumbAt(int bar_h) const {
  const int last = LastTop();
  if (last == 0) return 0;
  return static_cast<int>(int64_t{bar_h - ThumbLength(bar_h)} * top / last);
}

void TRowWindow::DrawBar(int bar_x, int bar_y, int bar_h) const {
  if (!HasBar()) return;
  UseRole(ROLE_TRACK);
  TWidget::FillRect(bar_x, bar_y, kBarWidth, bar_h);
  TWidget::Draw3DBox(bar_x, bar_y + ThumbAt(bar_h), kBarWidth, ThumbLength(bar_h), 0, 1);
}

void TRowWindow::PressBar(int py, int bar_y, int bar_h) {
  const int at = ThumbAt(bar_h), along = py - bar_y;
  grab_ = -1;
  // A press beside the thumb pages instead and leaves grab_ at -1, so DragBar then does nothing.
  if (along >= at && along < at + ThumbLength(bar_h))
    grab_ = along - at;
  else
    top = static_cast<int>(
        std::clamp<int64_t>(int64_t{top} + (along < at ? -rows : rows), 0, LastTop()));
}

// The thumb's top at the pointer less the grab offset; rows in proportion along the free length.
void TRowWindow::DragBar(int py, int bar_y, int bar_h) {
  if (grab_ < 0) return;
  const int free = bar_h - ThumbLength(bar_h);
  if (free <= 0) return;
  const int64_t at = std::clamp<int64_t>(py - bar_y - grab_, 0, free);
  // The reverse of ThumbAt: with 80 pixels free and LastTop() 40, a thumb at 20 gives row 10.
  top = static_cast<int>(at * LastTop() / free);
  Clamp();
}

}  // namespace bevel
