// A finger on a touch screen read as a pointer: taps click, a finger held still right-clicks,
// a drag reports how far it moved; the left mouse button can stand in for a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.hpp"

namespace bevel::test {
namespace {

using Kind = InputEvent::Kind;
constexpr Kind kDown = InputEvent::TOUCH_DOWN, kMove = InputEvent::TOUCH_MOVE,
               kUp = InputEvent::TOUCH_UP;

struct Touch {
  Kind phase;
  int x, y;
  int frames_after = 0;  // frames presented after this event
};

struct Seen {
  int left = 0, right = 0;  // clicks over the whole run
  int dragged_y = 0;        // the sum of every frame's drag
  int x = 0, y = 0;         // the pointer at the end
};

// Plays the touches into a fresh InputState and adds up what each frame reports. With mouse set,
// the same list is played as moves, presses and releases of the left button instead of touch
// events, so one table of touches can test both routes.
Seen Play(const std::vector<Touch>& touches, bool mouse = false) {
  InputState input;
  input.SetScreenSize(200, 200);
  input.SetMouseAsTouch(mouse);
  Seen seen;
  // Hits and drag belong to the frame in progress, so they are read before FramePresented moves on
  // to the next one.
  const auto end_frame = [&] {
    seen.left += input.ButtonHits(MOUSE_LEFT);
    seen.right += input.ButtonHits(MOUSE_RIGHT);
    seen.dragged_y += input.TouchDragged().dy;
    input.FramePresented();
  };
  for (const Touch& t : touches) {
    if (!mouse) {
      input.Push(InputEvent::Touch(t.phase, t.x, t.y));
    } else {
      // The pointer moves first, so that a press or release happens at the touch's own position; a
      // kMove needs nothing more.
      input.MoveTo(t.x, t.y);
      if (t.phase == kDown) input.Press(MOUSE_LEFT);
      if (t.phase == kUp) input.Release(MOUSE_LEFT);
    }
    // With frames_after at 0 no frame ends here, and the next touch falls into the same frame, as
    // in a tap that goes down and up at once.
    for (int i = 0; i < t.frames_after; ++i) end_frame();
  }
  // One more frame collects what the last touch caused, such as the click of a final kUp.
  end_frame();
  seen.x = input.pointer_x;
  seen.y = input.pointer_y;
  return seen;
}

TEST(Touch, TapsClickHeldFingersRightClickAndDragsOnlyDrag) {
  const int hold = TouchGestures::kLongPressFrames;
  // The drag up goes 100, 80, 70, 65 and expects the full -35, so the slop is not taken off the
  // distance. The last case shows the limit on a 200 by 200 screen: one screen size past each
  // edge, so 99999 becomes 400 and -99999 becomes -200.
  struct Case {
    const char* name;
    std::vector<Touch> touches;
    int left, right, dragged_y, x, y;
  } cases[] = {
      {"a tap within one frame", {{kDown, 50, 60}, {kUp, 50, 60}}, 1, 0, 0, 50, 60},
      {"a tap over frames", {{kDown, 50, 60, 3}, {kUp, 51, 61}}, 1, 0, 0, 51, 61},
      {"a finger wandering within the slop still taps",
       {{kDown, 50, 60, 1}, {kMove, 58, 52, 1}, {kUp, 57, 53}},
       1,
       0,
       0,
       57,
       53},
      {"a drag up does not click",
       {{kDown, 50, 100, 1}, {kMove, 50, 80, 1}, {kMove, 50, 70, 1}, {kUp, 50, 65}},
       0,
       0,
       -35,
       50,
       65},
      {"a drag down", {{kDown, 50, 10, 1}, {kMove, 50, 40}, {kUp, 50, 40}}, 0, 0, 30, 50, 40},
      {"a finger held still right-clicks once, and lifting it does not click",
       {{kDown, 20, 30, hold + 5}, {kUp, 20, 30}},
       0,
       1,
       0,
       20,
       30},
      {"lifted a frame before the long press: a tap",
       {{kDown, 20, 30, hold - 1}, {kUp, 20, 30}},
       1,
       0,
       0,
       20,
       30},
      {"a drag never becomes a long press",
       {{kDown, 20, 30, 1}, {kMove, 20, 60, hold + 5}, {kUp, 20, 60}},
       0,
       0,
       30,
       20,
       60},
      {"moves and a lift without a touch do nothing", {{kMove, 5, 5}, {kUp, 6, 6}}, 0, 0, 0, 6, 6},
      {"far outside the screen is held near it", {{kDown, 99999, -99999}}, 0, 0, 0, 400, -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen seen = Play(c.touches);
    EXPECT_EQ(seen.left, c.left);
    EXPECT_EQ(seen.right, c.right);
    EXPECT_EQ(seen.dragged_y, c.dragged_y);
    EXPECT_EQ(seen.x, c.x);
    EXPECT_EQ(seen.y, c.y);
  }
}

TEST(Touch, TheLeftMouseButtonActsAsAFingerWhenAsked) {
  const std::vector<Touch> tap = {{kDown, 40, 40, 1}, {kUp, 40, 40}};
  // The move from 100 to 60 gives the whole -40 expected below; the release at 60 adds nothing.
  const std::vector<Touch> drag = {{kDown, 40, 100, 1}, {kMove, 40, 60, 1}, {kUp, 40, 60}};
  EXPECT_EQ(Play(tap, true).left, 1);
  const Seen dragged = Play(drag, true);
  EXPECT_EQ(dragged.left, 0) << "a drag of the mouse is a finger's drag, not a click";
  EXPECT_EQ(dragged.dragged_y, -40);
  // Here false plays the drag as real touch events, not as a plain mouse drag.
  EXPECT_EQ(Play(drag, false).left, 0);
  InputState input;
  input.SetScreenSize(100, 100);
  input.Press(MOUSE_RIGHT);
  EXPECT_EQ(input.ButtonHits(MOUSE_RIGHT), 1) << "other buttons stay buttons";
}

// A recording holds the touch events, not the clicks they make, so a replay clicks once.
TEST(Touch, ObserversSeeTheTouchEventsAndNotTheClicksTheyMake) {
  InputState input;
  input.SetScreenSize(100, 100);
  std::vector<Kind> seen;
  // The observer is set before the first touch, so the list holds the events from the very start.
  input.observer = [&](const InputEvent& e) { seen.push_back(e.kind); };
  input.Push(InputEvent::Touch(kDown, 10, 10));
  input.Push(InputEvent::Touch(kUp, 10, 10));
  for (int i = 0; i < TouchGestures::kLongPressFrames + 2; ++i) input.FramePresented();
  input.Push(InputEvent::Touch(kDown, 10, 10));
  // This finger stays down past the long press, unlike the first, which was lifted before its
  // frames ran. The right click it makes must not show up in the list.
  for (int i = 0; i < TouchGestures::kLongPressFrames + 2; ++i) input.FramePresented();
  std::vector<Kind> touches;
  // The observer is also told of presented frames; they are dropped so that the comparison covers
  // input alone.
  for (Kind k : seen)
    if (k != InputEvent::FRAME) touches.push_back(k);
  EXPECT_EQ(touches, (std::vector<Kind>{kDown, kUp, kDown}));
}

}  // namespace
}  // namespace bevel::test
