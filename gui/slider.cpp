#include "gui/slider.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// How the slider writes `v`.
std::string FormatValue(double v, int integer) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, integer ? "%.0f" : "%g", v);
  return buffer;
}

}  // namespace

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

void TSlider::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  value_w = value_h = 0;
  if (!show_value) return TWidget::SetBounds(new_x, new_y, new_w, new_h);
  if (vertical) {
    const int track_w = made_size.w >= 0 ? std::min(made_size.w, new_w) : new_w;
    const int track_h = std::max(0, new_h - GuiMaxHeight() - 2);
    TWidget::SetBounds(new_x, new_y, track_w, track_h);
  } else {
    TWidget::SetBounds(new_x, new_y, std::max(0, new_w - ValueWidth() - 4), new_h);
  }
  value_w = new_w - w;
  value_h = new_h - h;
}

TSize2 TSlider::PreferredSize() const {
  const TSize2 made = TWidget::PreferredSize();
  if (!show_value) return made;
  if (vertical) return {std::max(made.w, ValueWidth()), made.h + GuiMaxHeight() + 2};
  return {made.w + ValueWidth() + 4, std::max(made.h, GuiMaxHeight())};
}

int TSlider::ValueWidth() const {
  ValueMeasure& m = value_measure_;
  if (m.integer == integer && m.minval == minval && m.maxval == maxval && m.step == step &&
      m.font == gui_font.get())
    return m.width;
  int widest = std::max(GuiTextWidth(FormatValue(Clamp(minval), integer)),
                        GuiTextWidth(FormatValue(Clamp(maxval), integer)));
  if (!integer)  // a step short of either end may take more digits
    widest = std::max({widest, GuiTextWidth(FormatValue(Clamp(minval + step), 0)),
                       GuiTextWidth(FormatValue(Clamp(maxval - step), 0))});
  m = {minval, maxval, step, integer, gui_font.get(), widest};
  return widest;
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
    label_ = FormatValue(shown, integer);
    label_value_ = shown;
    has_label_ = true;
  }
  return label_;
}

}  // namespace bevel
