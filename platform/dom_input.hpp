// A web page's input events (the DOM's mouse, wheel, key, touch and clipboard events) turned
// into bevel's input events. The browser backend (platform/web_backend.cpp) hands each DOM event
// over as it came; this part needs nothing of the browser, so it is built and tested everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input.hpp"

namespace bevel {

// One DOM event as the page hands it over.
struct DomEvent {
  enum Kind : int {
    NONE = 0,
    POINTER_MOVE = 1,  // mousemove
    BUTTON_DOWN = 2,   // mousedown
    BUTTON_UP = 3,     // mouseup
    KEY_DOWN = 4,      // keydown (repeats included)
    KEY_UP = 5,        // keyup
    WHEEL = 6,         // wheel
    TOUCH_START = 7,   // the first finger of a touch goes down (platform/touch.hpp)
    TOUCH_MOVE = 8,    // and moves
    TOUCH_END = 9,     // and comes up (or the touch is cancelled)
    PASTE = 10,        // paste: `text` is the clipboard's text
    FOCUS_LOST = 11,   // blur: keys held until now come up unseen
  } kind = NONE;
  // Where the pointer or finger is, in CSS pixels from the canvas's top left corner, and the
  // canvas's shown size in CSS pixels.
  double x = 0, y = 0, shown_w = 0, shown_h = 0;
  int button = 0;      // the DOM's button: 0 main, 1 auxiliary (middle), 2 secondary
  int modifiers = 0;   // MOD_* bits held
  double delta = 0;    // WHEEL: deltaY, positive down
  int delta_mode = 0;  // WHEEL: 0 pixels, 1 lines, 2 pages
  std::string key;     // KEY_*: the DOM's key ("a", "Enter", "ArrowLeft"); PASTE: the text
  std::string code;    // KEY_*: the DOM's code, the physical key ("KeyA", "Numpad5")
};

// bevel's key code of a DOM key (0 for keys bevel does not report). `key` decides where it
// names a key bevel knows (so letters follow the keyboard layout); `code` serves where it does
// not (a letter typed with Alt held, say).
int KeyCodeOfDom(std::string_view key, std::string_view code);

// The text a key press types: its key when that is one character (a control character or
// Delete is none), and only while Ctrl is not held. Empty for keys that type nothing.
std::string TextOfDomKey(std::string_view key, int modifiers);

// Turns DOM events into input events for a canvas of a given size, keeping what spans events:
// wheel movement too small for a step, the keys held.
class DomInput {
 public:
  // DOM pixels a wheel step is worth, and lines.
  static constexpr double kWheelStepPixels = 100;
  static constexpr double kWheelStepLines = 3;

  void SetCanvasSize(int w, int h) {
    canvas_w_ = w;
    canvas_h_ = h;
  }
  void Apply(const DomEvent& e, InputState& input);
  // The canvas pixel under a point of the shown canvas, clamped to the canvas.
  int CanvasX(const DomEvent& e) const { return CanvasPixel(e.x, e.shown_w, canvas_w_); }
  int CanvasY(const DomEvent& e) const { return CanvasPixel(e.y, e.shown_h, canvas_h_); }
  // Wheel steps of one wheel event, positive down.
  int WheelSteps(double delta, int delta_mode);

 private:
  static int CanvasPixel(double at, double shown, int size);
  void KeyDown(const DomEvent& e, InputState& input);
  void ReleaseKeys(InputState& input);

  int canvas_w_ = 0, canvas_h_ = 0;
  double wheel_rest_ = 0;  // pixels not yet a whole step
  std::vector<int> held_;  // key codes down, to bring up when the page loses the focus
};

}  // namespace bevel
