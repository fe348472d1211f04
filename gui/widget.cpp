/*
 * Carries the behaviour widgets share: clipping, the tree of parts, bounds, default input handling
 * and simple box drawing. Containers own their parts, while each part points back weakly, and the
 * upward walks for visibility, enabling and clipping follow those back links. Movement goes the
 * other way: SetBounds shifts the direct parts through their own SetBounds, which carries the
 * shift down the tree.
 */
#include "gui/widget.hpp"

#include <algorithm>
#include <climits>

#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

void Line(int x1, int y1, int x2, int y2) {
  DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
           static_cast<float>(y2));
}

}  // namespace

// Intersects the request with the current viewport, so nested clips can only narrow. With a
// viewport 100 wide from 0, asking for x 80, w 50 gives left 80, right min(130, 100) = 100, width
// 20. The sums are 64-bit because x + w may exceed int, and a disjoint request ends up with size
// 0.
TClip::TClip(int x, int y, int w, int h) {
  const TRect saved = CurrentViewport();
  sx = saved.x;
  sy = saved.y;
  sw = saved.w;
  sh = saved.h;
  const int64_t left = std::max<int64_t>(x, sx), top = std::max<int64_t>(y, sy);
  const int64_t right = std::min<int64_t>(int64_t{x} + std::max(w, 0), int64_t{sx} + sw);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + std::max(h, 0), int64_t{sy} + sh);
  SetViewport(static_cast<int>(left), static_cast<int>(top),
              static_cast<int>(std::max<int64_t>(0, right - left)),
              static_cast<int>(std::max<int64_t>(0, bottom - top)));
}

TClip::~TClip() { SetViewport(sx, sy, sw, sh); }

void TWidget::AddPart(const std::shared_ptr<TWidget>& part) {
  if (!part || part.get() == this) return;
  // Adding a part again to the same container moves it to the end of the list.
  if (auto previous = part->container_.lock()) previous->RemovePart(part);
  part->container_ = weak_from_this();
  parts_.push_back(part);
}

void TWidget::RemovePart(const std::shared_ptr<TWidget>& part) {
  const auto it = std::find(parts_.begin(), parts_.end(), part);
  if (it == parts_.end()) return;
  (*it)->container_.reset();
  parts_.erase(it);
}

// The walk ends at the first missing or destroyed container, which therefore hides nothing.
int TWidget::IsShown() const {
  if (!displayed) return 0;
  for (auto c = container_.lock(); c; c = c->container_.lock())
    if (!c->displayed) return 0;
  return 1;
}

int TWidget::IsEnabled() const {
  if (!enabled) return 0;
  for (auto c = container_.lock(); c; c = c->container_.lock())
    if (!c->enabled) return 0;
  return 1;
}

TRect TWidget::ClipFromContainers() const {
  int64_t left = INT_MIN, top = INT_MIN, right = INT_MAX, bottom = INT_MAX;
  for (auto c = container_.lock(); c; c = c->container_.lock()) {
    const TRect r = c->PartsClip();
    left = std::max<int64_t>(left, r.x);
    top = std::max<int64_t>(top, r.y);
    right = std::min<int64_t>(right, int64_t{r.x} + std::max(r.w, 0));
    bottom = std::min<int64_t>(bottom, int64_t{r.y} + std::max(r.h, 0));
  }
  return {static_cast<int>(left), static_cast<int>(top),
          static_cast<int>(std::clamp<int64_t>(right - left, 0, INT_MAX)),
          static_cast<int>(std::clamp<int64_t>(bottom - top, 0, INT_MAX))};
}

void TWidget::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  // Taken before x and y are overwritten; the parts need the difference.
  const int dx = new_x - x, dy = new_y - y;
  x = new_x;
  y = new_y;
  w = new_w;
  h = new_h;
  MoveParts(dx, dy);
}

void TWidget::MoveTo(int new_x, int new_y) {
  const TRect b = Bounds();
  SetBounds(new_x, new_y, b.w, b.h);
}

void TWidget::MoveParts(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (const auto& part : parts_) {
    const TRect b = part->Bounds();
    part->SetBounds(b.x + dx, b.y + dy, b.w, b.h);
  }
}

TSize2 TWidget::PreferredSize() const {
  // A negative width means the size was never recorded, so the present bounds stand in.
  if (made_size.w >= 0) return made_size;
  const TRect b = Bounds();
  return {b.w, b.h};
}

void TWidget::HandleKey(int) {}

void TWidget::MouseEnter() {
  if (IsShown() && IsEnabled()) mouse_over = 1;
}

// Clears without conditions, so a widget disabled under the pointer still loses its highlight.
void TWidget::MouseLeave() { mouse_over = 0; }
void TWidget::HandleClick() {}
void TWidget::HandleDrag(int, int) {}

int TWidget::HandleNavKey(int code) {
  if ((code != KEY_ENTER && code != KEY_SPACE) || !(consumes & HAS_CLICK)) return NAV_UNUSED;
  HandleClick();
  return NAV_CLICKED;
}

void TWidget::DrawBox(int x, int y, int w, int h) {
  // DrawLine includes both end points, hence the - 1: x 10, w 5 covers columns 10 to 14.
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
