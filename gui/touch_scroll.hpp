// Scrolling by a finger on a touch screen: the content follows it.
#pragma once

#include "platform/canvas_state.hpp"

namespace bevel {

class TTouchScroll {
 public:
  // Rows to scroll in this frame for a finger dragged since it first touched inside `area`:
  // one row for each `row_height` pixels it moved, positive when it moved up (later rows come
  // into view). What is left of a row carries over to the next frame.
  int Rows(const TRect& area, int row_height);

 private:
  int carry_ = 0;  // pixels moved towards the next row
};

}  // namespace bevel
