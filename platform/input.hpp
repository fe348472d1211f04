// Polled input: press counts since the last read, held buttons, pointer, typed characters.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/touch.hpp"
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

// One input event, as a backend pushes it into the input state (InputState::Push) and as an
// observer sees it arrive, or FRAME when a frame has been presented: what an observer sees to
// record a session. A host program that owns its window turns its own events into these.
struct InputEvent {
  enum Kind : int {
    MOVE,
    PRESS,
    RELEASE,
    KEY,
    TYPE,
    FRAME,
    WHEEL,
    CLIPBOARD,
    CLOSE,
    PAD,
    RESIZE,
    TOUCH_DOWN,
    TOUCH_MOVE,
    TOUCH_UP
  } kind;
  // x, y for MOVE and TOUCH_* (screen pixels); button and MOD_* bits for PRESS/RELEASE; code and
  // MOD_* bits for KEY; steps for WHEEL; PadButton for PAD; ClipboardUse for CLIPBOARD; the
  // canvas's w, h for RESIZE
  int a = 0, b = 0;
  std::string text;  // TYPE (UTF-8), CLIPBOARD

  static InputEvent Move(int x, int y) { return {MOVE, x, y, {}}; }
  static InputEvent Press(int button, int modifiers = 0) { return {PRESS, button, modifiers, {}}; }
  static InputEvent Release(int button, int modifiers = 0) {
    return {RELEASE, button, modifiers, {}};
  }
  static InputEvent Key(int code, int modifiers = 0) { return {KEY, code, modifiers, {}}; }
  static InputEvent Type(std::string utf8) { return {TYPE, 0, 0, std::move(utf8)}; }
  static InputEvent Wheel(int steps) { return {WHEEL, steps, 0, {}}; }
  static InputEvent Pad(int button) { return {PAD, button, 0, {}}; }
  // Text another program put on the clipboard (the in-memory one, where the backend has no
  // system clipboard).
  static InputEvent ClipboardOffer(std::string utf8);
  static InputEvent Close() { return {CLOSE, 0, 0, {}}; }
  static InputEvent Resize(int w, int h) { return {RESIZE, w, h, {}}; }
  // A finger touching, moving on or leaving a touch screen (platform/touch.hpp says what it
  // does).
  static InputEvent Touch(Kind phase, int x, int y) { return {phase, x, y, {}}; }
};

// CLIPBOARD events: what the program read or wrote (told to observers), or text offered to it.
enum ClipboardUse : int { CLIPBOARD_READ = 0, CLIPBOARD_WRITTEN = 1, CLIPBOARD_OFFERED = 2 };

inline InputEvent InputEvent::ClipboardOffer(std::string utf8) {
  return {CLIPBOARD, CLIPBOARD_OFFERED, 0, std::move(utf8)};
}

using InputObserver = std::function<void(const InputEvent&)>;

// What the backends write into and the input queries read from.
//
// Events are applied in the order they happened. A frame reads its input in one go (keys, then
// clicks, then one typed character), so two events whose order that reading would lose do not
// go into the same frame: the later one and those after it wait for the next frame. For
// example, typing "ab", Left, "X" within one frame:
//
//   frame N     'a' and 'b' are typed (the handler takes one typed character a frame)
//   frame N+1   'b' is taken; Left waits, because typed characters are still unread
//   frame N+2   Left, then 'X'
//
// Events that are safe together (a click, a key and its typed character, a key repeating, text)
// still arrive in one frame, as before.
class InputState {
 public:
  static constexpr int kButtons = 4;  // 1..3 used
  static constexpr int kKeys = 256;
  // Events waiting for a later frame, typed characters not yet read included; more are
  // refused (a host pasting megabytes as typed text, say).
  static constexpr size_t kMaxPending = size_t{1} << 16;
  // Steps a single wheel event may carry.
  static constexpr int kMaxWheelSteps = 1000;

  // Takes one event: applied now, or kept for a later frame to keep the order. FRAME is not
  // input (PresentFrame ends frames) and is ignored; so are events while the input state has no
  // screen size (no screen open), unknown buttons, keys and pad buttons. Pointer positions are
  // clamped to one screen size beyond each edge; wheel steps to ±kMaxWheelSteps.
  void Push(const InputEvent& e);
  // The size of the screen events are for; 0×0 (no screen) refuses every event.
  void SetScreenSize(int w, int h);
  // Events kept for later frames.
  size_t Pending() const { return pending_.size() - pending_head_; }

  // Shorthands for Push.
  void MoveTo(int x, int y) { Push(InputEvent::Move(x, y)); }
  // A mouse button going down or up; the MOD_* bits in `modifiers` count as held for the rest of
  // the frame, as a key's do. The observer is told every modifier held at that moment.
  void Press(int button, int modifiers = 0) { Push(InputEvent::Press(button, modifiers)); }
  void Release(int button, int modifiers = 0) { Push(InputEvent::Release(button, modifiers)); }
  // A key press with the modifiers held at that moment (MOD_* bits), which then count as held
  // for the rest of the frame. Backspace, Tab, Enter and Escape also arrive as typed characters.
  void Key(int code, int modifiers = 0) { Push(InputEvent::Key(code, modifiers)); }
  // A game-controller button press: the key press it acts as (PadKeyOf), told to the observer
  // as the button.
  void Pad(int button) { Push(InputEvent::Pad(button)); }
  // What the window system says is held now: a key going down or up, the modifier bits.
  void SetKeyHeld(int code, bool held);
  void SetModifiers(int modifiers);
  void KeyTyped(int code_point);
  void TypeUtf8(const std::string& text) { Push(InputEvent::Type(text)); }
  // The user asked the window to close (its close button). It stays asked until the screen is
  // opened again; asking again changes nothing.
  void RequestClose() { Push(InputEvent::Close()); }
  // The user resized the window so that the canvas would be w × h pixels; PresentFrame takes it
  // (a later request replaces one not yet taken).
  void RequestResize(int w, int h) { Push(InputEvent::Resize(w, h)); }
  // Wheel steps: positive towards the user (scrolling down), negative away.
  void Wheel(int steps) { Push(InputEvent::Wheel(steps)); }
  // Called by PresentFrame; the next frame starts with only what is still held, and takes the
  // events kept for it.
  void FramePresented();

  // Touch: what a finger dragged this frame, and whether frames must keep coming for a finger
  // held still to become a long press.
  const TouchDrag& TouchDragged() const { return touch_.Drag(); }
  bool AwaitsLongPress() const { return touch_.AwaitsLongPress(); }
  // The left mouse button acts as a finger (to try a touch screen with a mouse): its press,
  // the pointer's moves while it is held, and its release arrive as TOUCH_* events.
  void SetMouseAsTouch(bool on) { mouse_as_touch_ = on; }

  // The in-memory clipboard (the headless backend's; the window backend has the system's).
  const std::string& Clipboard() const { return clipboard_; }
  void SetClipboard(std::string utf8) { clipboard_ = std::move(utf8); }
  // Tells the observer what the program read from or wrote to the clipboard.
  void ClipboardUsed(const std::string& utf8, bool written) {
    Tell({InputEvent::CLIPBOARD, written ? CLIPBOARD_WRITTEN : CLIPBOARD_READ, 0, utf8});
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
  // What the events applied in this frame so far were, to tell whether the next may join them.
  struct Step {
    bool pressed = false, released = false, typed = false, wheeled = false, keyed = false;
    bool dragged = false;    // the pointer moved while a button was held
    bool repressed = false;  // the press came after a release in this frame
    int button = 0, key = 0, modifiers = 0;
  };
  bool Valid(const InputEvent& e) const;
  void Enqueue(InputEvent e);
  bool JoinsStep(const InputEvent& e) const;
  void Apply(const InputEvent& e);
  void PressKey(int code, int modifiers);
  void ApplyTouch(const InputEvent& e);
  void Click(int button);
  InputEvent AsTouch(const InputEvent& e);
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
  bool typed_read_ = false;  // NextTypedChar was called in this frame
  std::string clipboard_;
  int screen_w_ = 0, screen_h_ = 0;
  Step step_;
  // Events kept for later frames, oldest at pending_head_; typed text one character each.
  // Reused from frame to frame, so that a steady stream of events allocates nothing.
  std::vector<InputEvent> pending_;
  size_t pending_head_ = 0;
  std::deque<int> decoded_;  // scratch for typed text
  TouchGestures touch_;
  bool mouse_as_touch_ = false;
  bool mouse_finger_ = false;      // the left button is down, acting as a finger
  int mouse_x_ = 0, mouse_y_ = 0;  // where the last move pushed put the pointer
};

}  // namespace bevel
