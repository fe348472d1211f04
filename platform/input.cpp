#include "platform/input.hpp"

namespace bevel {
namespace {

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

}  // namespace

void InputState::Press(int button, int modifiers) {
  if (!ValidButton(button)) return;
  ++button_hits_[button];
  button_held_[button] = 1;
  modifiers_frame_ |= modifiers & kModifierBits;
  Tell({InputEvent::PRESS, button, Modifiers(), {}});
}

void InputState::Release(int button, int modifiers) {
  if (!ValidButton(button)) return;
  button_held_[button] = 0;
  modifiers_frame_ |= modifiers & kModifierBits;
  Tell({InputEvent::RELEASE, button, Modifiers(), {}});
}

void InputState::Key(int code, int modifiers) {
  if (!ValidKey(code)) return;
  PressKey(code, modifiers);
  Tell({InputEvent::KEY, code, modifiers & kModifierBits, {}});
}

void InputState::Pad(int button) {
  const PadKey key = PadKeyOf(button);
  if (key.code == 0) return;
  PressKey(key.code, key.modifiers);
  Tell({InputEvent::PAD, button, 0, {}});
}

void InputState::PressKey(int code, int modifiers) {
  ++key_hits_[code];
  key_frame_[code] = 1;
  modifiers &= kModifierBits;
  modifiers_frame_ |= modifiers;
  if (code == KEY_BACKSPACE || code == KEY_TAB || code == KEY_ENTER || code == KEY_ESCAPE)
    typed_.push_back(code);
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

void InputState::Wheel(int steps) {
  if (steps == 0) return;
  wheel_ += steps;
  Tell({InputEvent::WHEEL, steps, 0, {}});
}

void InputState::FramePresented() {
  key_frame_.fill(0);
  modifiers_frame_ = modifiers_down_;
  Tell({InputEvent::FRAME, 0, 0, {}});
}

void InputState::KeyTyped(int code_point) {
  if (code_point > 0) typed_.push_back(code_point);
}

void InputState::TypeUtf8(const std::string& text) {
  DecodeUtf8(text, typed_);
  Tell({InputEvent::TYPE, 0, 0, text});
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
  resize_w = resize_h = 0;
}

}  // namespace bevel
