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
  enum Kind { MOVE, PRESS, RELEASE, KEY, TYPE, CLOSE, FRAME } kind;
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
  // The user asked the window to close (its close button). It stays asked until the screen is
  // opened again; asking again changes nothing.
  void RequestClose() {
    if (close_requested) return;
    close_requested = true;
    Tell({InputEvent::CLOSE, 0, 0, {}});
  }
  // Called by PresentFrame; only the observer hears of it.
  void FramePresented() { Tell({InputEvent::FRAME, 0, 0, {}}); }

  int ButtonHits(int button);
  int ButtonHeld(int button) const;
  int KeyHits(int code);
  int NextTypedChar();
  void ClearKeyboard();
  void ClearAll();

  int pointer_x = 0, pointer_y = 0;
  bool close_requested = false;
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

// Decodes UTF-8 into code points; each malformed byte becomes U+FFFD.
void DecodeUtf8(const std::string& text, std::deque<int>& out);

}  // namespace bevel
