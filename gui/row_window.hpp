// The window of rows that a long list-like widget (tree, table) shows: the top row, the cursor
// keys, the wheel, and a scroll bar at the widget's right edge. Rows are counted in int; every
// operation is safe on an empty list.
#pragma once

#include "gui/touch_scroll.hpp"

namespace bevel {

class TRowWindow {
 public:
  static constexpr int kBarWidth = 8;  // pixels
  static constexpr int kMinThumb = 8;  // pixels
  static constexpr int kWheelRows = 3;

  // Keeps `top` within 0..count - rows (0 when everything fits).
  void Clamp();
  // Scrolls the least that shows `row`.
  void Show(int row);
  // The wheel: positive steps (towards the user) scroll down.
  void Wheel(int steps);
  // A finger dragged from inside `area` (screen pixels) over rows `row_height` pixels high.
  void FollowFinger(const TRect& area, int row_height);
  // The row a cursor key moves `from` to (Up, Down, Page Up, Page Down, Home, End), clamped to
  // the rows there are; -1 when `code` is none of them or there are no rows. From -1 (no cursor)
  // every key goes to the first row, End to the last.
  int MoveCursor(int from, int code) const;
  int LastTop() const { return count > rows ? count - rows : 0; }

  // The scroll bar in the column [bar_x, bar_x + kBarWidth) from bar_y, bar_h high (screen
  // pixels); drawn only when the rows do not all fit.
  bool HasBar() const { return count > rows; }
  void DrawBar(int bar_x, int bar_y, int bar_h) const;
  // A press at `py` on the bar: on the thumb it grabs it, above or below it pages that way.
  void PressBar(int py, int bar_y, int bar_h);
  // While the press that grabbed the thumb is held: the thumb follows the pointer.
  void DragBar(int py, int bar_y, int bar_h);
  void ReleaseBar() { grab_ = -1; }
  bool Grabbed() const { return grab_ >= 0; }

  int count = 0;  // rows in all
  int rows = 0;   // rows shown
  int top = 0;    // the first row shown

 private:
  int ThumbLength(int bar_h) const;
  int ThumbAt(int bar_h) const;  // pixels from the bar's top
  int grab_ = -1;                // the pointer's offset into the grabbed thumb
  TTouchScroll touch_;
};

}  // namespace bevel
