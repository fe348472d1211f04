#include "gui/spinner.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// Steps are summed in a wider type so that an int spinner near INT_MAX or INT_MIN clamps to
// its bound instead of overflowing.
template <class T>
using Wide = std::conditional_t<std::is_integral_v<T>, int64_t, T>;

}  // namespace

template <class T>
void TNumber<T>::Setup(int left, int top, TCallback report) {
  Init(HAS_CLICK);
  x = left;
  y = top;
  w = 2 * GuiMaxHeight() + 8;
  h = GuiMaxHeight() + 2;
  value = 0;
  change = 10;
  maxval = 100;
  minval = 0;
  callback = std::move(report);
}

template <class T>
void TNumber<T>::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  const int arrows = 2 * GuiMaxHeight() + 8;
  TWidget::SetBounds(new_x, new_y, std::min(arrows, new_w), new_h);
  text_room = std::max(0, new_w - w);
}

template <class T>
TSize2 TNumber<T>::PreferredSize() const {
  const int longest =
      std::is_same_v<T, int> ? 11 : 24;  // "-2147483648", "-1.0000000000000000e+308"
  return {2 * GuiMaxHeight() + 8 + 2 + longest * GuiMaxWidth(), GuiMaxHeight() + 2};
}

// The left half (pointer left of x + w / 2) raises, the right half lowers; each direction
// applies only its own bound. A negative change steps the other way, so the step then also
// stops at the bound it moves toward: the value never passes either bound nor wraps.
template <class T>
void TNumber<T>::HandleClick() {
  Step(PointerX() < x + w / 2 ? 1 : -1);
}

template <class T>
int TNumber<T>::HandleNavKey(int code) {
  if (code == KEY_RIGHT || code == KEY_UP)
    Step(1);
  else if (code == KEY_LEFT || code == KEY_DOWN)
    Step(-1);
  else
    return NAV_UNUSED;
  return NAV_USED;
}

template <class T>
void TNumber<T>::Step(int direction) {
  const T before = value;
  const bool raise = direction > 0;
  Wide<T> next = raise ? std::min<Wide<T>>(Wide<T>{value} + change, maxval)
                       : std::max<Wide<T>>(Wide<T>{value} - change, minval);
  if (change < 0) next = raise ? std::max<Wide<T>>(next, minval) : std::min<Wide<T>>(next, maxval);
  value = static_cast<T>(next);
  if (value != before) Report();
}

template <class T>
void TNumber<T>::Draw() {
  const int half = w / 2;
  if (mouse_over) {
    const bool left = PointerX() < x + half;
    UseRole(left ? ROLE_FIELD_HOVER : ROLE_FIELD);
    FillRect(x, y, half, h);
    UseRole(left ? ROLE_FIELD : ROLE_FIELD_HOVER);
    FillRect(x + half, y, half, h);
  } else {
    UseRole(ROLE_FIELD);
    FillRect(x, y, w, h);
  }
  Draw3DBox(x + 2, y + 2, h - 4, h - 4, 0, 1);
  Draw3DBox(x + w - h, y + 2, h - 4, h - 4, 0, 1);
  DrawRoleText(ShownText(), x + w + 2, y + 1, ROLE_TEXT);
}

// Compared bit for bit, so that -0.0 and 0.0 (which print differently) are told apart.
template <class T>
const std::string& TNumber<T>::ShownText() {
  const TFloatFormat format = TextFormat();
  if (!has_shown_ || std::memcmp(&shown_value_, &value, sizeof(T)) != 0 ||
      !(shown_format_ == format)) {
    shown_text_ = ValueText();
    shown_value_ = value;
    shown_format_ = format;
    has_shown_ = true;
  }
  return shown_text_;
}

template class TNumber<double>;
template class TNumber<int>;

std::shared_ptr<TNumberDouble> TNumberDouble::Create(TGUIHandler& handler, int x, int y,
                                                     TCallback callback) {
  auto spinner = std::make_shared<TNumberDouble>();
  spinner->Setup(x, y, std::move(callback));
  handler.Register(spinner);
  return spinner;
}

std::string TNumberDouble::ValueText() const { return FormatFloat(value, format); }

std::shared_ptr<TNumberInt> TNumberInt::Create(TGUIHandler& handler, int x, int y,
                                               TCallback callback) {
  auto spinner = std::make_shared<TNumberInt>();
  spinner->Setup(x, y, std::move(callback));
  handler.Register(spinner);
  return spinner;
}

std::string TNumberInt::ValueText() const { return std::to_string(value); }

}  // namespace bevel
