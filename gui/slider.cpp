#include "gui/slider.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {}  // namespace

std::shared_ptr<TSlider> TSlider::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                         TCallback callback) {
  auto slider = std::make_shared<TSlider>();
  slider->Init(HAS_CLICK | HAS_DRAG);
  slider->x = x;
  slider->y = y;
  slider->w = w;
  slider->h = h;
  slider->vertical = h > w ? 1 : 0;
  slider->callback = std::move(callback);
  handler.Register(slider);
  return slider;
}

double TSlider::Clamp(double v) const {
  if (!(maxval >= minval) || std::isnan(v)) return minval;
  if (integer) v = std::round(v);
  // Rounding may step just past a limit that is not whole itself.
  return std::clamp(v, minval, maxval);
}

void TSlider::SetValue(double new_value) { value = Clamp(new_value); }

int TSlider::GetInt() const {
  const double v = std::round(Clamp(value));
  if (v <= INT_MIN) return INT_MIN;
  if (v >= INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

void TSlider::MoveTo(double v) {
  const double before = value;
  value = Clamp(v);
  if (value != before) Report();
}

// value + delta may overflow to an infinity; Clamp brings it back to the limit.
void TSlider::StepBy(double delta) {
  if (std::isnan(delta) || delta == 0) return;
  MoveTo(Clamp(value) + delta);
}

int TSlider::TrackLength() const { return std::max(0, (vertical ? h : w) - kThumb); }

// Fractions are taken of halves, so that a range as wide as -DBL_MAX..DBL_MAX stays finite.
int TSlider::ThumbOffset() const {
  const double span = maxval / 2 - minval / 2;
  if (!(span > 0)) return 0;
  const double fraction = std::clamp((Clamp(value) / 2 - minval / 2) / span, 0.0, 1.0);
  return static_cast<int>(std::lround(fraction * TrackLength()));
}

double TSlider::ValueAtOffset(double offset) const {
  const int length = TrackLength();
  if (length == 0) return minval;
  const double fraction = std::clamp(offset / length, 0.0, 1.0);
  return minval * (1 - fraction) + maxval * fraction;
}

int TSlider::PointerAlong() const { return vertical ? y + h - 1 - PointerY() : PointerX() - x; }

// Frame N: press. On the thumb it is grabbed at the pointer's place in it; frames N+1.. while
// held put the thumb under the pointer at that place. On the track it moves one page.
void TSlider::HandleClick() {
  const int along = PointerAlong(), thumb = ThumbOffset();
  grab_ = -1;
  if (along >= thumb && along < thumb + kThumb)
    grab_ = along - thumb;
  else
    StepBy(along < thumb ? -page : page);
}

void TSlider::HandleDrag(int, int) {
  if (grab_ < 0) return;
  MoveTo(ValueAtOffset(PointerAlong() - grab_));
}

int TSlider::HandleNavKey(int code) {
  switch (code) {
    case KEY_LEFT:
    case KEY_DOWN:
      StepBy(-step);
      break;
    case KEY_RIGHT:
    case KEY_UP:
      StepBy(step);
      break;
    case KEY_PAGE_DOWN:
      StepBy(-page);
      break;
    case KEY_PAGE_UP:
      StepBy(page);
      break;
    case KEY_HOME:
      MoveTo(minval);
      break;
    case KEY_END:
      MoveTo(maxval);
      break;
    default:
      return NAV_UNUSED;
  }
  return NAV_USED;
}

void TSlider::Draw() {
  // The wheel away from the user raises the value, one step a notch.
  if (mouse_over && enabled)
    if (const int steps = WheelHits(); steps != 0) StepBy(-steps * step);
  const int thumb = ThumbOffset();
  if (vertical) {
    Draw3DBox(x + w / 2 - 2, y, 4, h, 1, 1);
    DrawTicks();
    Draw3DBox(x, y + h - thumb - kThumb, w, kThumb, 0, 1);
  } else {
    Draw3DBox(x, y + h / 2 - 2, w, 4, 1, 1);
    DrawTicks();
    Draw3DBox(x + thumb, y, kThumb, h, 0, 1);
  }
  if (!show_value) return;
  if (vertical)
    DrawRoleText(LabelText(), x, y + h + 2, ROLE_TEXT);
  else
    DrawRoleText(LabelText(), x + w + 4, y + (h - GuiMaxHeight()) / 2, ROLE_TEXT);
}

// Two-pixel marks at the thumb's centre for each of the `ticks` + 1 equally spaced values.
void TSlider::DrawTicks() const {
  if (ticks <= 0) return;
  const int length = TrackLength(), marks = std::min(ticks, std::max(1, length / 2));
  UseRole(ROLE_BOX);
  for (int i = 0; i <= marks; ++i) {
    const int at = static_cast<int>(int64_t{i} * length / marks) + kThumb / 2;
    if (vertical)
      FillRect(x + w - 2, y + h - 1 - at, 2, 1);
    else
      FillRect(x + at, y + h - 2, 1, 2);
  }
}

// Remade only when the value changes, so a steady frame writes no new string.
const std::string& TSlider::LabelText() {
  const double shown = Clamp(value);
  if (!has_label_ || shown != label_value_) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, integer ? "%.0f" : "%g", shown);
    label_ = buffer;
    label_value_ = shown;
    has_label_ = true;
  }
  return label_;
}

}  // namespace bevel
