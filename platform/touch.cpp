#include "platform/touch.hpp"

#include <cstdlib>

namespace bevel {

void TouchGestures::Down(int x, int y) {
  Clear();
  down_ = true;
  x_ = drag_.start_x = x;
  y_ = drag_.start_y = y;
}

void TouchGestures::Move(int x, int y) {
  if (!down_) return;
  if (!drag_.active && !long_pressed_ &&
      (std::abs(x - drag_.start_x) > kSlop || std::abs(y - drag_.start_y) > kSlop)) {
    // The content follows the finger from where it touched.
    drag_.active = true;
    x_ = drag_.start_x;
    y_ = drag_.start_y;
  }
  if (drag_.active) {
    drag_.dx += x - x_;
    drag_.dy += y - y_;
  }
  x_ = x;
  y_ = y;
}

TouchGestures::Action TouchGestures::Up(int x, int y) {
  if (!down_) return NONE;
  Move(x, y);
  const bool tapped = !drag_.active && !long_pressed_;
  // The drag of this frame stays for the frame to read.
  down_ = long_pressed_ = false;
  held_frames_ = 0;
  return tapped ? CLICK : NONE;
}

TouchGestures::Action TouchGestures::FramePassed() {
  drag_.dx = drag_.dy = 0;
  if (!down_) drag_.active = false;
  if (!AwaitsLongPress() || ++held_frames_ < kLongPressFrames) return NONE;
  long_pressed_ = true;
  return RIGHT_CLICK;
}

}  // namespace bevel
