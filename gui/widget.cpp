#include "gui/widget.hpp"

#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

void Line(int x1, int y1, int x2, int y2) {
  DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
           static_cast<float>(y2));
}

}  // namespace

void TWidget::HandleKey(int) {}

void TWidget::MouseEnter() {
  if (displayed && enabled) mouse_over = 1;
}

void TWidget::MouseLeave() { mouse_over = 0; }
void TWidget::HandleClick() {}
void TWidget::HandleDrag(int, int) {}

int TWidget::HandleNavKey(int code) {
  if ((code != KEY_ENTER && code != KEY_SPACE) || !(consumes & HAS_CLICK)) return NAV_UNUSED;
  HandleClick();
  return NAV_CLICKED;
}

void TWidget::DrawBox(int x, int y, int w, int h) {
  Line(x, y, x + w - 1, y);
  Line(x + w - 1, y, x + w - 1, y + h - 1);
  Line(x + w - 1, y + h - 1, x, y + h - 1);
  Line(x, y + h - 1, x, y);
}

void TWidget::FillRect(int x, int y, int w, int h) {
  DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(h));
}

void TWidget::Draw3DBox(int x, int y, int w, int h, int sunken, int bevel) {
  DrawBevelBox(x, y, w, h, sunken, bevel, ROLE_FACE);
}

}  // namespace bevel
