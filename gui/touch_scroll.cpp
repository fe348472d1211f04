/*
 * Turns the distance a finger drags into whole rows, keeping the remainder for the next call.
 */
#include "gui/touch_scroll.hpp"

#include "platform/screen.hpp"

namespace bevel {

int TTouchScroll::Rows(const TRect& area, int row_height) {
  const TouchDrag drag = TouchDragged();
  const bool inside = drag.start_x >= area.x && drag.start_x < area.x + area.w &&
                      drag.start_y >= area.y && drag.start_y < area.y + area.h;
  if (!drag.active || !inside || row_height <= 0) {
    carry_ = 0;
    return 0;
  }
  // With 20-pixel rows, a `dy` of -50 gives 2 rows and carries 10.
  carry_ -= drag.dy;
  const int rows = carry_ / row_height;
  carry_ -= rows * row_height;
  return rows;
}

}  // namespace bevel
