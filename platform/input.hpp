// Polled input: press counts since the last read, held buttons, pointer, typed characters.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace bevel {

// Key codes (classic virtual-key numbers).
enum KeyCode : int {
  KEY_BACKSPACE = 8,
  KEY_TAB = 9,
  KEY_ENTER = 13,
  KEY_ESCAPE = 27,
  KEY_SPACE = 32,
  KEY_LEFT = 37,
  KEY_UP = 38,
  KEY_RIGHT = 39,
  KEY_DOWN = 40,
  KEY_F1 = 112,
  KEY_F12 = 123,
};

enum MouseButton : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };

// One event as it reaches the input state, or FRAME when a frame has been presented: what an
// observer sees to record a session.
struct InputEvent {
  enum Kind { MOVE, PRESS, RELEASE, KEY, TYPE, FRAME } kind;
  int a = 0, b = 0;  // x, y for MOVE; button for PRESS/RELEASE; code for KEY
  std::string text;  // TYPE
};

using InputObserver = std::function<void(const InputEvent&)>;

// What the backends write into and the input queries read from.
class InputState {
 public:
  static constexpr int kButtons = 4;  // 1..3 used
  static constexpr int kKeys = 256;

  void MoveTo(int x, int y) {
    pointer_x = x;
    pointer_y = y;
    Tell({InputEvent::MOVE, x, y, {}});
  }
  void Press(int button);
  void Release(int button);
  // A key press; Backspace, Tab, Enter and Escape also arrive as typed characters.
  void Key(int code);
  void KeyTyped(int code_point);
  void TypeUtf8(const std::string& text);
  // Called by PresentFrame; only the observer hears of it.
  void FramePresented() { Tell({InputEvent::FRAME, 0, 0, {}}); }

  int ButtonHits(int button);
  int ButtonHeld(int button) const;
  int KeyHits(int code);
  int NextTypedChar();
  void ClearKeyboard();
  void ClearAll();

  int pointer_x = 0, pointer_y = 0;
  InputObserver observer;  // optional; sees the events above as they arrive

 private:
  void Tell(const InputEvent& e) {
    if (observer) observer(e);
  }
  std::array<int, kButtons> button_hits_{};
  std::array<int, kButtons> button_held_{};
  std::array<int, kKeys> key_hits_{};
  std::deque<int> typed_;
};

// Decodes UTF-8 into code points; each malformed byte (a sequence cut short, overlong, a
// surrogate or beyond U+10FFFF) becomes U+FFFD.
void DecodeUtf8(const std::string& text, std::deque<int>& out);
// The UTF-8 bytes of one code point (0..0x10FFFF, no surrogate); U+FFFD's for any other value.
std::string EncodeUtf8(int code_point);

}  // namespace bevel
