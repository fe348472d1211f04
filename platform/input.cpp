#include "platform/input.hpp"

#include "platform/input_order.hpp"

#include <algorithm>
#include <cstdint>

namespace bevel {
namespace {

int order_set = -1;              // SetInputInOrder: 0 or 1; -1 while the backend decides
bool order_for_backend = false;  // SetInputInOrderForBackend

bool ValidButton(int button) { return button >= 0 && button < InputState::kButtons; }
bool ValidKey(int code) { return code >= 0 && code < InputState::kKeys; }

constexpr int kModifierBits = MOD_SHIFT | MOD_CTRL | MOD_ALT;

// The modifier bit a modifier key stands for; 0 for other keys.
int ModifierOfKey(int code) {
  return code == KEY_SHIFT  ? MOD_SHIFT
         : code == KEY_CTRL ? MOD_CTRL
         : code == KEY_ALT  ? MOD_ALT
                            : 0;
}

// Typing keys arrive as typed characters as well.
bool TypesCharacter(int code) {
  return code == KEY_BACKSPACE || code == KEY_TAB || code == KEY_ENTER || code == KEY_ESCAPE;
}

// The key a KEY or PAD event presses, with its modifiers.
PadKey KeyOf(const InputEvent& e) {
  return e.kind == InputEvent::PAD ? PadKeyOf(e.a) : PadKey{e.a, e.b & kModifierBits};
}

bool IsTouch(InputEvent::Kind kind) {
  return kind == InputEvent::TOUCH_DOWN || kind == InputEvent::TOUCH_MOVE ||
         kind == InputEvent::TOUCH_UP;
}

}  // namespace

void SetInputInOrder(bool on) { order_set = on ? 1 : 0; }
void FollowBackendInputOrder() { order_set = -1; }
bool InputInOrder() { return order_set < 0 ? order_for_backend : order_set == 1; }
void SetInputInOrderForBackend(bool on) { order_for_backend = on; }

void InputState::SetScreenSize(int w, int h) {
  screen_w_ = std::max(w, 0);
  screen_h_ = std::max(h, 0);
}

bool InputState::Valid(const InputEvent& e) const {
  if (screen_w_ == 0 || screen_h_ == 0) return false;
  switch (e.kind) {
    case InputEvent::PRESS:
    case InputEvent::RELEASE:
      return ValidButton(e.a);
    case InputEvent::KEY:
      return ValidKey(e.a);
    case InputEvent::PAD:
      return PadKeyOf(e.a).code != 0;
    case InputEvent::WHEEL:
      return e.a != 0;
    case InputEvent::CLIPBOARD:
      return e.a == CLIPBOARD_OFFERED;
    case InputEvent::RESIZE:
      return e.a > 0 && e.b > 0;
    case InputEvent::FRAME:
      return false;
    default:
      return true;
  }
}

void InputState::Push(const InputEvent& pushed) {
  if (!Valid(pushed)) return;
  const InputEvent e = mouse_as_touch_ ? AsTouch(pushed) : pushed;
  if (e.kind == InputEvent::MOVE || IsTouch(e.kind)) {
    // Beyond the screen is kept beyond it, but near enough that pointer arithmetic cannot
    // overflow.
    const int x = static_cast<int>(std::clamp<int64_t>(e.a, -screen_w_, 2 * int64_t{screen_w_}));
    const int y = static_cast<int>(std::clamp<int64_t>(e.b, -screen_h_, 2 * int64_t{screen_h_}));
    return Enqueue({e.kind, x, y, {}});
  }
  if (e.kind == InputEvent::WHEEL)
    return Enqueue(InputEvent::Wheel(std::clamp(e.a, -kMaxWheelSteps, kMaxWheelSteps)));
  if (e.kind != InputEvent::TYPE) return Enqueue(e);
  // One event per character, so that a frame can take some of a text and leave the rest.
  // No more than the bound can take is decoded: a character is at least one byte.
  const size_t room = kMaxPending - std::min(kMaxPending, Pending() + typed_.size());
  decoded_.clear();
  if (e.text.size() <= room)
    DecodeUtf8(e.text, decoded_);
  else
    DecodeUtf8(std::string_view(e.text).substr(0, room), decoded_);
  for (int cp : decoded_) Enqueue({InputEvent::TYPE, cp, 0, {}});
}

// Applied at once when nothing waits and it joins this frame's events; kept otherwise. Typed
// characters not yet read count towards the bound, as they wait too.
void InputState::Enqueue(InputEvent e) {
  if (Pending() + typed_.size() >= kMaxPending) return;
  if (Pending() == 0 && JoinsStep(e)) return Apply(e);
  // Only the last of several pointer moves in a row matters.
  if (e.kind == InputEvent::MOVE && Pending() > 0 && pending_.back().kind == InputEvent::MOVE) {
    pending_.back() = e;
    return;
  }
  pending_.push_back(std::move(e));
}

// Whether the event may be applied in this frame after those applied so far without its order
// among them being lost. The frame reads keys first (while widgets draw), then the press (a
// click), then one typed character; the pointer's position holds for the whole frame.
bool InputState::JoinsStep(const InputEvent& e) const {
  if (!InputInOrder()) return true;
  const Step& s = step_;
  switch (e.kind) {
    case InputEvent::MOVE:
    case InputEvent::TOUCH_DOWN:
    case InputEvent::TOUCH_MOVE:
      // A press right after a release of this frame continues a drag rather than clicking, so
      // where it happened does not matter.
      return (!s.pressed || s.repressed) && !s.wheeled;
    case InputEvent::TOUCH_UP:  // may click where the finger is
      return !s.pressed && !s.typed && !s.wheeled;
    case InputEvent::PRESS:
      return !s.pressed && !s.typed && !s.wheeled;
    case InputEvent::RELEASE:
      // A drag's last motion is delivered in a frame that still holds the button.
      return !s.released && !s.typed && !s.wheeled && !s.dragged && (!s.pressed || e.a == s.button);
    case InputEvent::KEY:
    case InputEvent::PAD: {
      const PadKey key = KeyOf(e);
      return !s.pressed && !s.typed &&
             (!s.keyed || (key.code == s.key && key.modifiers == s.modifiers));
    }
    case InputEvent::WHEEL:
      return !s.pressed && !s.released;
    case InputEvent::CLIPBOARD:
      return !s.keyed;  // a paste in this frame reads the clipboard as it was
    default:
      return true;  // TYPE (taken after keys and clicks), CLOSE, RESIZE
  }
}

void InputState::Apply(const InputEvent& e) {
  Step& s = step_;
  switch (e.kind) {
    case InputEvent::MOVE:
      pointer_x = e.a;
      pointer_y = e.b;
      for (int held : button_held_) s.dragged = s.dragged || held != 0;
      return Tell(e);
    case InputEvent::PRESS:
      ++button_hits_[e.a];
      button_held_[e.a] = 1;
      modifiers_frame_ |= e.b & kModifierBits;
      s.repressed = s.released;
      s.pressed = true;
      s.button = e.a;
      return Tell({InputEvent::PRESS, e.a, Modifiers(), {}});
    case InputEvent::RELEASE:
      button_held_[e.a] = 0;
      modifiers_frame_ |= e.b & kModifierBits;
      s.released = true;
      return Tell({InputEvent::RELEASE, e.a, Modifiers(), {}});
    case InputEvent::KEY:
    case InputEvent::PAD: {
      const PadKey key = KeyOf(e);
      PressKey(key.code, key.modifiers);
      s.keyed = true;
      s.key = key.code;
      s.modifiers = key.modifiers;
      s.typed = s.typed || TypesCharacter(key.code);
      return Tell(e.kind == InputEvent::KEY ? InputEvent::Key(key.code, key.modifiers) : e);
    }
    case InputEvent::TYPE:
      typed_.push_back(e.a);
      s.typed = true;
      return Tell(InputEvent::Type(EncodeUtf8(e.a)));
    case InputEvent::WHEEL:
      wheel_ = static_cast<int>(std::clamp<int64_t>(int64_t{wheel_} + e.a, -(1 << 30), 1 << 30));
      s.wheeled = true;
      return Tell(e);
    case InputEvent::CLIPBOARD:
      clipboard_ = e.text;
      return;
    case InputEvent::CLOSE:
      if (close_requested) return;
      close_requested = true;
      return Tell(e);
    case InputEvent::RESIZE:
      resize_w = e.a;
      resize_h = e.b;
      return Tell(e);
    case InputEvent::TOUCH_DOWN:
    case InputEvent::TOUCH_MOVE:
    case InputEvent::TOUCH_UP:
      return ApplyTouch(e);
    case InputEvent::FRAME:
      return;
  }
}

// The finger is where the pointer is; a tap clicks there. The clicks a finger makes are not told
// to the observer, who sees the touch events that make them.
void InputState::ApplyTouch(const InputEvent& e) {
  pointer_x = e.a;
  pointer_y = e.b;
  if (e.kind == InputEvent::TOUCH_DOWN) touch_.Down(e.a, e.b);
  if (e.kind == InputEvent::TOUCH_MOVE) touch_.Move(e.a, e.b);
  if (e.kind == InputEvent::TOUCH_UP && touch_.Up(e.a, e.b) == TouchGestures::CLICK)
    Click(MOUSE_LEFT);
  Tell(e);
}

// A press and release in one frame.
void InputState::Click(int button) {
  ++button_hits_[button];
  step_.pressed = step_.released = true;
  step_.button = button;
}

// With the mouse acting as a finger: the left button and the moves it drags, as they are
// pushed (the moves before a press may still wait for a later frame).
InputEvent InputState::AsTouch(const InputEvent& e) {
  if (e.kind == InputEvent::MOVE) {
    mouse_x_ = e.a;
    mouse_y_ = e.b;
    return mouse_finger_ ? InputEvent::Touch(InputEvent::TOUCH_MOVE, e.a, e.b) : e;
  }
  const bool left =
      (e.kind == InputEvent::PRESS || e.kind == InputEvent::RELEASE) && e.a == MOUSE_LEFT;
  if (!left) return e;
  mouse_finger_ = e.kind == InputEvent::PRESS;
  return InputEvent::Touch(mouse_finger_ ? InputEvent::TOUCH_DOWN : InputEvent::TOUCH_UP, mouse_x_,
                           mouse_y_);
}

void InputState::PressKey(int code, int modifiers) {
  ++key_hits_[code];
  key_frame_[code] = 1;
  modifiers &= kModifierBits;
  modifiers_frame_ |= modifiers;
  if (TypesCharacter(code)) typed_.push_back(code);
}

PadKey PadKeyOf(int button) {
  switch (button) {
    case PAD_A:
      return {KEY_ENTER, 0};
    case PAD_B:
      return {KEY_ESCAPE, 0};
    case PAD_UP:
      return {KEY_UP, 0};
    case PAD_DOWN:
      return {KEY_DOWN, 0};
    case PAD_LEFT:
      return {KEY_LEFT, 0};
    case PAD_RIGHT:
      return {KEY_RIGHT, 0};
    case PAD_LB:
      return {KEY_TAB, MOD_SHIFT};
    case PAD_RB:
      return {KEY_TAB, 0};
    default:
      return {};
  }
}

void InputState::SetKeyHeld(int code, bool held) {
  if (ValidKey(code)) key_down_[code] = held ? 1 : 0;
}

void InputState::SetModifiers(int modifiers) {
  modifiers_down_ = modifiers & kModifierBits;
  modifiers_frame_ |= modifiers_down_;
}

// A frame whose typed characters were being read but are not all taken yet takes no new key,
// click or pointer move before them: only more typed text.
void InputState::FramePresented() {
  key_frame_.fill(0);
  modifiers_frame_ = modifiers_down_;
  Tell({InputEvent::FRAME, 0, 0, {}});
  step_ = Step{};
  step_.typed = typed_read_ && !typed_.empty();
  typed_read_ = false;
  if (touch_.FramePassed() == TouchGestures::RIGHT_CLICK) Click(MOUSE_RIGHT);
  while (Pending() > 0 && JoinsStep(pending_[pending_head_])) Apply(pending_[pending_head_++]);
  if (Pending() == 0) {
    pending_.clear();
    pending_head_ = 0;
  }
}

void InputState::KeyTyped(int code_point) {
  if (code_point > 0) typed_.push_back(code_point);
}

int InputState::ButtonHits(int button) {
  if (!ValidButton(button)) return 0;
  int hits = button_hits_[button];
  button_hits_[button] = 0;
  return hits;
}

int InputState::ButtonHeld(int button) const {
  return ValidButton(button) ? button_held_[button] : 0;
}

int InputState::KeyHits(int code) {
  if (!ValidKey(code)) return 0;
  int hits = key_hits_[code];
  key_hits_[code] = 0;
  return hits;
}

int InputState::KeyHeld(int code) const {
  if (!ValidKey(code)) return 0;
  if (key_down_[code] || key_frame_[code]) return 1;
  return (Modifiers() & ModifierOfKey(code)) ? 1 : 0;
}

int InputState::Modifiers() const {
  int held = modifiers_frame_;
  for (int code : {KEY_SHIFT, KEY_CTRL, KEY_ALT})
    if (key_down_[code] || key_frame_[code]) held |= ModifierOfKey(code);
  return held;
}

int InputState::WheelHits() {
  int steps = wheel_;
  wheel_ = 0;
  return steps;
}

int InputState::NextTypedChar() {
  typed_read_ = true;
  if (typed_.empty()) return 0;
  int ch = typed_.front();
  typed_.pop_front();
  return ch;
}

void InputState::ClearKeyboard() {
  key_hits_.fill(0);
  typed_.clear();
}

void InputState::ClearAll() {
  ClearKeyboard();
  key_down_.fill(0);
  key_frame_.fill(0);
  modifiers_down_ = modifiers_frame_ = 0;
  wheel_ = 0;
  clipboard_.clear();
  button_hits_.fill(0);
  button_held_.fill(0);
  pointer_x = pointer_y = 0;
  close_requested = false;
  typed_read_ = false;
  step_ = Step{};
  pending_.clear();
  pending_head_ = 0;
  resize_w = resize_h = 0;
  touch_.Clear();
  mouse_finger_ = false;
  mouse_x_ = mouse_y_ = 0;
}

}  // namespace bevel
