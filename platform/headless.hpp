// The headless backend's input script: what the "user" does before each frame.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/input.hpp"

namespace bevel {

// Frame-stamped input. Events added after Next(n) happen n frames later. The events of frame k
// are applied after k frames have been presented, before the (k+1)-th frame reads its input:
//
//   InputScript s;
//   s.Click(50, 375)        // frame 0: pointer to (50, 375), left press and release
//    .Next().Key(27);       // frame 1: Escape
class InputScript {
 public:
  // An event of a frame: input, pushed into the input state as a backend pushes it
  // (InputState::Push); or, with `check` set, a check, whose kind is FRAME (no input).
  struct Event : InputEvent {
    std::function<void()> check{};
  };

  InputScript& Move(int x, int y);
  // A mouse button going down or up; the MOD_* bits in `modifiers` are held during the frame
  // that reads it (a Shift+click).
  InputScript& Press(int button = MOUSE_LEFT, int modifiers = 0);
  InputScript& Release(int button = MOUSE_LEFT, int modifiers = 0);
  // Move, press and release within one frame: a click without a drag.
  InputScript& Click(int x, int y, int button = MOUSE_LEFT, int modifiers = 0);
  // A key press; the MOD_* bits in `modifiers` are held during the frame that reads it.
  InputScript& Key(int code, int modifiers = 0);
  InputScript& Type(const std::string& utf8);
  // A game-controller button (PadButton) press.
  InputScript& Pad(int button);
  // Wheel steps: positive towards the user (down), negative away (up).
  InputScript& Wheel(int steps);
  // Puts text on the (in-memory) clipboard, as another program copying it would.
  InputScript& Clipboard(std::string utf8);
  // The window's close button: CloseRequested is true from then on.
  InputScript& Close();
  // The user resizing the window so that the canvas would be w × h: on a screen opened with
  // SCREEN_RESIZABLE the canvas takes that size at the end of the frame that reads it.
  InputScript& Resize(int w, int h);
  // A finger on a touch screen: kind TOUCH_DOWN, TOUCH_MOVE or TOUCH_UP at x, y.
  InputScript& Touch(InputEvent::Kind phase, int x, int y);
  // Calls `check` when this frame's events are applied, in order with them: a look at what the
  // program has done by then (what the clipboard holds, say). It is no input.
  InputScript& Check(std::function<void()> check);
  InputScript& Next(int frames = 1);
  // Any input event in this frame (one a host backend would push, say).
  InputScript& Push(InputEvent e);

  int Frames() const { return static_cast<int>(frames_.size()); }
  const std::vector<Event>& EventsAt(int frame) const;
  int CurrentFrame() const { return cursor_; }

 private:
  InputScript& Add(Event e);
  std::vector<std::vector<Event>> frames_;
  int cursor_ = 0;
};

// Thrown by PresentFrame on the headless backend when a frame loop runs past the end of its
// script plus the spare frames allowed: it fails the run instead of hanging it.
class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(int frames);
  int frames;
};

// Replaces the script of the headless screen; frame counting starts again from 0 and the
// script's frame 0 is applied at once. `spare_frames` more frames may be presented after the
// script's last frame before ScriptExhausted is thrown.
void SetInputScript(InputScript script, int spare_frames = 0);
// Called with each presented frame (its number from 1) before the next script frame is applied.
// A script set from the hook (SetInputScript) takes over at once, as anywhere else: the frame
// after the one presented reads its frame 0, and the old script's next frame is not applied.
void SetFrameHook(std::function<void(int frame, const Canvas&)> hook);
// Frames presented since the script was set.
int PresentedFrames();
// True once every frame of the script has been run and presented.
bool ScriptFinished();

}  // namespace bevel
