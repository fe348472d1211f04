// A finger on a touch screen, read as a pointer: a tap is a click, a long press a right click,
// and a drag scrolls what it started on, the content following the finger.
#pragma once

namespace bevel {

// The finger's drag in this frame, in screen pixels, and where it first touched.
struct TouchDrag {
  bool active = false;  // a finger is down and has moved beyond a tap
  int dx = 0, dy = 0;   // moved since the last frame
  int start_x = 0, start_y = 0;
};

class TouchGestures {
 public:
  // How far a finger may wander, in pixels along either axis, and still tap.
  static constexpr int kSlop = 8;
  // Frames a finger held still takes to become a right click: half a second at 60 Hz.
  static constexpr int kLongPressFrames = 30;

  enum Action { NONE, CLICK, RIGHT_CLICK };

  void Down(int x, int y);
  void Move(int x, int y);
  // CLICK for a tap: a finger lifted where it touched, before a long press.
  Action Up(int x, int y);
  // Called as each frame ends: RIGHT_CLICK once a finger has been held still long enough.
  Action FramePassed();
  // A finger is down and still, so frames must keep coming to see a long press.
  bool AwaitsLongPress() const { return down_ && !drag_.active && !long_pressed_; }
  bool Down() const { return down_; }
  const TouchDrag& Drag() const { return drag_; }
  void Clear() { *this = TouchGestures{}; }

 private:
  bool down_ = false, long_pressed_ = false;
  int x_ = 0, y_ = 0;  // where the finger is
  int held_frames_ = 0;
  TouchDrag drag_;
};

}  // namespace bevel
