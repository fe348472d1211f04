#include "platform/dom_input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/utf8.hpp"

namespace bevel {
namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

// The DOM's key names (and, for Enter on the keypad, code names) of bevel's named keys.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", KEY_BACKSPACE},
    {"Tab", KEY_TAB},
    {"Enter", KEY_ENTER},
    {"NumpadEnter", KEY_ENTER},
    {"Shift", KEY_SHIFT},
    {"Control", KEY_CTRL},
    {"Alt", KEY_ALT},
    {"Escape", KEY_ESCAPE},
    {" ", KEY_SPACE},
    {"Space", KEY_SPACE},
    {"PageUp", KEY_PAGE_UP},
    {"PageDown", KEY_PAGE_DOWN},
    {"End", KEY_END},
    {"Home", KEY_HOME},
    {"ArrowLeft", KEY_LEFT},
    {"ArrowUp", KEY_UP},
    {"ArrowRight", KEY_RIGHT},
    {"ArrowDown", KEY_DOWN},
    {"Delete", KEY_DELETE},
};

// A letter or digit key: "a", "Z", "7".
int KeyCodeOfCharacter(std::string_view key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

// "F1" to "F12".
int KeyCodeOfFunctionKey(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 ? KEY_F1 + n - 1 : 0;
}

// A key's code alone: "KeyA", "Digit7", "ShiftLeft" and the names above.
int KeyCodeOfPhysicalKey(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key")) return KeyCodeOfCharacter(code.substr(3));
  if (code.size() == 6 && code.starts_with("Digit")) return KeyCodeOfCharacter(code.substr(5));
  for (std::string_view side : {"Left", "Right"}) {
    if (!code.ends_with(side)) continue;
    const std::string_view base = code.substr(0, code.size() - side.size());
    if (base == "Shift") return KEY_SHIFT;
    if (base == "Control") return KEY_CTRL;
    if (base == "Alt") return KEY_ALT;
  }
  return 0;
}

int ButtonOfDom(int button) {
  switch (button) {
    case 0:
      return MOUSE_LEFT;
    case 1:
      return MOUSE_MIDDLE;
    case 2:
      return MOUSE_RIGHT;
    default:
      return 0;
  }
}

}  // namespace

int KeyCodeOfDom(std::string_view key, std::string_view code) {
  for (const NamedKey& named : kNamedKeys)
    if (key == named.name) return named.code;
  if (int c = KeyCodeOfCharacter(key)) return c;
  if (int c = KeyCodeOfFunctionKey(key)) return c;
  for (const NamedKey& named : kNamedKeys)
    if (code == named.name) return named.code;
  return KeyCodeOfPhysicalKey(code);
}

std::string TextOfDomKey(std::string_view key, int modifiers) {
  if (key.empty() || (modifiers & MOD_CTRL)) return {};
  const size_t length = Utf8CharLength(key, 0);
  if (length != key.size()) return {};  // a name such as "Enter", not one character
  const int cp = Utf8CharCode(key, 0, length);
  if (cp < 32 || cp == 127) return {};
  return std::string(key);
}

int DomInput::CanvasPixel(double at, double shown, int size) {
  if (size <= 0) return 0;
  if (!(shown > 0) || !std::isfinite(at)) return 0;
  const double pixel = std::floor(at * size / shown);
  return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(size - 1)));
}

// A wheel notch comes as one event of about 50 to 120 pixels (or 3 lines): it is one step
// whatever its size, so that scrolling goes as far in every browser. Smaller movements (a
// touchpad's) add up to a step every kWheelStepPixels.
int DomInput::WheelSteps(double delta, int delta_mode) {
  if (!std::isfinite(delta)) return 0;
  double pixels = delta;
  if (delta_mode == 1) pixels = delta * kWheelStepPixels / kWheelStepLines;
  if (delta_mode == 2) pixels = delta * kWheelStepPixels;
  pixels = std::clamp(pixels, -1e9, 1e9);
  if (std::fabs(pixels) >= kWheelStepPixels / 2) {
    wheel_rest_ = 0;
    const int steps = static_cast<int>(std::lround(std::fabs(pixels) / kWheelStepPixels));
    return (pixels < 0 ? -1 : 1) * std::max(1, steps);
  }
  wheel_rest_ += pixels;
  const int steps = static_cast<int>(wheel_rest_ / kWheelStepPixels);
  wheel_rest_ -= steps * kWheelStepPixels;
  return steps;
}

void DomInput::KeyDown(const DomEvent& e, InputState& input) {
  if (const int code = KeyCodeOfDom(e.key, e.code)) {
    input.SetKeyHeld(code, true);
    if (std::find(held_.begin(), held_.end(), code) == held_.end()) held_.push_back(code);
    input.Key(code, e.modifiers);
  }
  const std::string text = TextOfDomKey(e.key, e.modifiers);
  if (!text.empty()) input.TypeUtf8(text);
}

void DomInput::ReleaseKeys(InputState& input) {
  for (int code : held_) input.SetKeyHeld(code, false);
  held_.clear();
}

// Mouse events carry where they happened, so the pointer is there before a button goes down or
// up, as with a window's events. The page hands over only the first finger of a touch.
void DomInput::Apply(const DomEvent& e, InputState& input) {
  switch (e.kind) {
    case DomEvent::POINTER_MOVE:
      input.MoveTo(CanvasX(e), CanvasY(e));
      break;
    case DomEvent::BUTTON_DOWN:
    case DomEvent::BUTTON_UP:
      if (const int button = ButtonOfDom(e.button)) {
        input.MoveTo(CanvasX(e), CanvasY(e));
        if (e.kind == DomEvent::BUTTON_DOWN)
          input.Press(button, e.modifiers);
        else
          input.Release(button, e.modifiers);
      }
      break;
    case DomEvent::TOUCH_START:
    case DomEvent::TOUCH_MOVE:
    case DomEvent::TOUCH_END: {
      const InputEvent::Kind phase = e.kind == DomEvent::TOUCH_START  ? InputEvent::TOUCH_DOWN
                                     : e.kind == DomEvent::TOUCH_MOVE ? InputEvent::TOUCH_MOVE
                                                                      : InputEvent::TOUCH_UP;
      input.Push(InputEvent::Touch(phase, CanvasX(e), CanvasY(e)));
      break;
    }
    case DomEvent::KEY_DOWN:
      KeyDown(e, input);
      break;
    case DomEvent::KEY_UP:
      if (const int code = KeyCodeOfDom(e.key, e.code)) {
        input.SetKeyHeld(code, false);
        held_.erase(std::remove(held_.begin(), held_.end(), code), held_.end());
      }
      break;
    case DomEvent::WHEEL:
      if (const int steps = WheelSteps(e.delta, e.delta_mode)) input.Wheel(steps);
      break;
    case DomEvent::PASTE:
      input.Push(InputEvent::ClipboardOffer(e.key));
      break;
    case DomEvent::FOCUS_LOST:
      ReleaseKeys(input);
      break;
    default:
      break;
  }
  if (e.kind != DomEvent::PASTE)
    input.SetModifiers(e.kind == DomEvent::FOCUS_LOST ? 0 : e.modifiers);
}

}  // namespace bevel
