#include "gui/scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "gui/navigation.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// Thumb length in pixels for `page` value units: at least 1, at most the bar. A zero range
// fills the bar; a length that is not a number (NaN arguments) gets the 1-pixel minimum.
int ThumbLength(double page, double stepsize, int length) {
  if (stepsize == 0) return length;
  double pixels = page / stepsize;
  if (!(pixels > 1)) pixels = 1;
  return static_cast<int>(std::min<double>(length, pixels));
}

}  // namespace

std::shared_ptr<TScrollbar> TScrollbar::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                               TCallback callback) {
  auto bar = std::make_shared<TScrollbar>();
  bar->Init(HAS_CLICK | HAS_DRAG);
  bar->x = x;
  bar->y = y;
  bar->w = w;
  bar->h = h;
  bar->horiz = w > h ? 1 : 0;
  bar->SetBar(0, 100, 10);
  bar->callback = std::move(callback);
  handler.Register(bar);
  return bar;
}

void TScrollbar::SetBar(double min_value, double max_value, double page_span) {
  minval = min_value;
  maxval = max_value;
  page = page_span;
  stepsize = (maxval - minval) / AxisLength();
  blocksize = ThumbLength(page, stepsize, AxisLength());
  bc = AxisStart();
}

// Moved only, the thumb moves with the bar, pixel for pixel; resized, it keeps its value.
void TScrollbar::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  const double value = GetValue();
  const int length = AxisLength(), offset = bc - AxisStart();
  TWidget::SetBounds(new_x, new_y, new_w, new_h);
  if (AxisLength() == length) {
    bc = AxisStart() + offset;
    return;
  }
  SetBar(minval, maxval, page);
  SetValue(value);
}

double TScrollbar::GetValue() const { return minval + (bc - AxisStart()) * stepsize; }

// Truncates toward the start, so GetValue may come back a little below `value`.
void TScrollbar::SetValue(double value) {
  bc = ClampedThumb(AxisStart() + (value - minval) / stepsize);
}

// Frame N: press over the bar. The handler clicks it (leading edge jumps to the pointer) and
// starts a drag. Frames N+1..: while held, the pointer's motion along the axis since the last
// frame moves the thumb, even with the pointer off the bar. First frame not held: drag ends.
void TScrollbar::HandleClick() { MoveThumb(horiz ? PointerX() : PointerY()); }

void TScrollbar::HandleDrag(int dx, int dy) {
  MoveThumb(static_cast<double>(bc) + (horiz ? dx : dy));
}

int TScrollbar::HandleNavKey(int code) {
  int pixels = 0;
  if (code == KEY_LEFT || code == KEY_UP) pixels = -1;
  if (code == KEY_RIGHT || code == KEY_DOWN) pixels = 1;
  if (code == KEY_PAGE_UP) pixels = -blocksize;
  if (code == KEY_PAGE_DOWN) pixels = blocksize;
  if (pixels == 0) return NAV_UNUSED;
  MoveThumb(static_cast<double>(bc) + pixels);
  return NAV_USED;
}

void TScrollbar::Draw() {
  UseRole(ROLE_FIELD);
  FillRect(x, y, w, h);
  if (horiz)
    Draw3DBox(bc, y, blocksize, h, 0, 1);
  else
    Draw3DBox(x, bc, w, blocksize, 0, 1);
}

// The leading edge nearest to `position` (screen pixels) that keeps the thumb on the bar.
// Clamped before converting, so that infinities and NaN (zero range, zero-length bar) never
// reach the int conversion; NaN goes to the start.
int TScrollbar::ClampedThumb(double position) const {
  const int start = AxisStart();
  if (std::isnan(position)) return start;
  const double far_end = start + AxisLength() - blocksize;
  return static_cast<int>(std::max<double>(start, std::min(far_end, position)));
}

void TScrollbar::MoveThumb(double position) {
  const double before = GetValue();
  bc = ClampedThumb(position);
  if (GetValue() != before) Report();
}

}  // namespace bevel
