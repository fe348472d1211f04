// Polled input: press counts since the last read, held buttons, pointer, typed characters.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/utf8.hpp"  // DecodeUtf8 and EncodeUtf8, declared here before

namespace bevel {

// Key codes (classic virtual-key numbers).
enum KeyCode : int {
  KEY_BACKSPACE = 8,
  KEY_TAB = 9,
  KEY_ENTER = 13,
  KEY_SHIFT = 16,
  KEY_CTRL = 17,
  KEY_ALT = 18,
  KEY_ESCAPE = 27,
  KEY_SPACE = 32,
  KEY_PAGE_UP = 33,
  KEY_PAGE_DOWN = 34,
  KEY_END = 35,
  KEY_HOME = 36,
  KEY_LEFT = 37,
  KEY_UP = 38,
  KEY_RIGHT = 39,
  KEY_DOWN = 40,
  KEY_DELETE = 46,
  KEY_F1 = 112,
  KEY_F12 = 123,
};

// Modifier keys held in a frame, as bits (Modifiers()).
enum Modifier : int { MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4 };

enum MouseButton : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };

// Game-controller buttons. Each acts as a key press (PadKey): the D-pad (and the left stick) as
// the arrows, A as Enter, B as Escape, the left shoulder as Shift+Tab, the right one as Tab.
enum PadButton : int { PAD_A, PAD_B, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_LB, PAD_RB };
constexpr int kPadButtons = PAD_RB + 1;

struct PadKey {
  int code = 0;       // 0 for a button that is not a PadButton
  int modifiers = 0;  // MOD_* bits held with it
};
PadKey PadKeyOf(int button);

// One event as it reaches the input state, or FRAME when a frame has been presented: what an
// observer sees to record a session. CLIPBOARD is the clipboard's text when the program read it
// (a = 0) or wrote it (a = 1).
struct InputEvent {
  enum Kind { MOVE, PRESS, RELEASE, KEY, TYPE, FRAME, WHEEL, CLIPBOARD, CLOSE, PAD, RESIZE } kind;
  // w, h for RESIZE; x, y for MOVE; button and MOD_* bits for PRESS/RELEASE and code and MOD_* bits
  // for KEY; steps for WHEEL; PadButton for PAD
  int a = 0, b = 0;
  std::string text;  // TYPE, CLIPBOARD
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
  // A mouse button going down or up; the MOD_* bits in `modifiers` count as held for the rest of
  // the frame, as a key's do. The observer is told every modifier held at that moment.
  void Press(int button, int modifiers = 0);
  void Release(int button, int modifiers = 0);
  // A key press with the modifiers held at that moment (MOD_* bits), which then count as held
  // for the rest of the frame. Backspace, Tab, Enter and Escape also arrive as typed characters.
  void Key(int code, int modifiers = 0);
  // A game-controller button press: the key press it acts as (PadKeyOf), told to the observer
  // as the button.
  void Pad(int button);
  // What the window system says is held now: a key going down or up, the modifier bits.
  void SetKeyHeld(int code, bool held);
  void SetModifiers(int modifiers);
  void KeyTyped(int code_point);
  void TypeUtf8(const std::string& text);
  // The user asked the window to close (its close button). It stays asked until the screen is
  // opened again; asking again changes nothing.
  void RequestClose() {
    if (close_requested) return;
    close_requested = true;
    Tell({InputEvent::CLOSE, 0, 0, {}});
  }
  // The user resized the window so that the canvas would be w × h pixels; PresentFrame takes it
  // (a later request replaces one not yet taken).
  void RequestResize(int w, int h) {
    resize_w = w;
    resize_h = h;
    Tell({InputEvent::RESIZE, w, h, {}});
  }
  // Wheel steps: positive towards the user (scrolling down), negative away.
  void Wheel(int steps);
  // Called by PresentFrame; the next frame starts with only what is still held.
  void FramePresented();

  // The in-memory clipboard (the headless backend's; the window backend has the system's).
  const std::string& Clipboard() const { return clipboard_; }
  void SetClipboard(std::string utf8) { clipboard_ = std::move(utf8); }
  // Tells the observer what the program read from or wrote to the clipboard.
  void ClipboardUsed(const std::string& utf8, bool written) {
    Tell({InputEvent::CLIPBOARD, written ? 1 : 0, 0, utf8});
  }

  int ButtonHits(int button);
  int ButtonHeld(int button) const;
  int KeyHits(int code);
  // Non-zero while the key is held in this frame (pressed in it, or still down).
  int KeyHeld(int code) const;
  int Modifiers() const;  // MOD_* bits held in this frame
  int WheelHits();
  int NextTypedChar();
  void ClearKeyboard();
  void ClearAll();

  int pointer_x = 0, pointer_y = 0;
  bool close_requested = false;
  int resize_w = 0, resize_h = 0;  // a canvas size asked for by resizing the window; 0: none
  InputObserver observer;          // optional; sees the events above as they arrive

 private:
  void PressKey(int code, int modifiers);
  void Tell(const InputEvent& e) {
    if (observer) observer(e);
  }
  std::array<int, kButtons> button_hits_{};
  std::array<int, kButtons> button_held_{};
  std::array<int, kKeys> key_hits_{};
  std::array<unsigned char, kKeys> key_down_{};   // held, as the window system says
  std::array<unsigned char, kKeys> key_frame_{};  // pressed during this frame
  int modifiers_down_ = 0;                        // held, as the window system says
  int modifiers_frame_ = 0;                       // held at some moment of this frame
  int wheel_ = 0;
  std::deque<int> typed_;
  std::string clipboard_;
};

}  // namespace bevel
