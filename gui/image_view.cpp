/*
 * Works out where a picture lies inside its widget and uses that one placement both to draw it and
 * to turn a click back into a picture pixel, so the two agree. The placement is computed afresh on
 * each use, so a changed size, scale or image needs no extra call. A factor of 0 stops drawing and
 * hit testing alike.
 */
#include "gui/image_view.hpp"

#include <algorithm>
#include <cmath>

#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {

std::shared_ptr<TImageView> TImageView::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                               TImagePtr image, TCallback callback) {
  auto view = std::make_shared<TImageView>();
  view->Init(HAS_CLICK);
  view->x = x;
  view->y = y;
  view->w = w;
  view->h = h;
  view->image = std::move(image);
  view->callback = std::move(callback);
  handler.Register(view);
  return view;
}

// Centred in the area inside the frame; a picture larger than the area is cut at its edges.
TImageView::Placement TImageView::Place() const {
  Placement p;
  const int inset = framed ? 2 : 0;
  p.area = {x + inset, y + inset, w - 2 * inset, h - 2 * inset};
  if (!image || !image->FramePixels(frame) || image->Width() <= 0 || image->Height() <= 0 ||
      p.area.w <= 0 || p.area.h <= 0)
    return p;
  const float iw = static_cast<float>(image->Width()), ih = static_cast<float>(image->Height());
  // A 50x50 picture in a 200x100 area fits at min(4, 2) = 2 and starts (200 - 100) / 2 = 50 pixels
  // from the area's left edge.
  p.factor = scale > 0
                 ? static_cast<float>(scale)
                 : std::min(static_cast<float>(p.area.w) / iw, static_cast<float>(p.area.h) / ih);
  p.left =
      std::floor(static_cast<float>(p.area.x) + (static_cast<float>(p.area.w) - iw * p.factor) / 2);
  p.top =
      std::floor(static_cast<float>(p.area.y) + (static_cast<float>(p.area.h) - ih * p.factor) / 2);
  return p;
}

// The pixel whose centre mapping the canvas uses when it draws the picture scaled.
bool TImageView::ImagePixelAt(int px, int py, int& ix, int& iy) const {
  const Placement p = Place();
  if (p.factor <= 0) return false;
  const TRect& a = p.area;
  if (px < a.x || py < a.y || px >= a.x + a.w || py >= a.y + a.h) return false;
  // With left 10 and factor 2, px 13 gives floor(3.5 / 2) = 1. Floor matters left of the picture:
  // px 9 gives -1 and is refused, where a plain cast would give 0.
  const double fx = std::floor((px + 0.5 - p.left) / p.factor);
  const double fy = std::floor((py + 0.5 - p.top) / p.factor);
  if (fx < 0 || fy < 0 || fx >= image->Width() || fy >= image->Height()) return false;
  ix = static_cast<int>(fx);
  iy = static_cast<int>(fy);
  return true;
}

TSize2 TImageView::MinimumSize() const {
  const TSize2 made = PreferredSize();
  return {made.w / 4, made.h / 4};
}

void TImageView::HandleClick() {
  int ix = 0, iy = 0;
  if (!ImagePixelAt(PointerX(), PointerY(), ix, iy)) return;
  pixel_x = ix;
  pixel_y = iy;
  Report();
}

void TImageView::Draw() {
  if (framed) Draw3DBox(x, y, w, h, 1, 2);
  const Placement p = Place();
  if (p.factor <= 0) return;
  // The scale outlives this call, so the caller's is put back after drawing.
  const TScale saved_scale = CurrentScale();
  TClip clip(p.area);
  SetScale(p.factor, p.factor);
  UseRole(ROLE_IMAGE);
  DrawImageAt(image, p.left, p.top, frame);
  SetScale(saved_scale.x, saved_scale.y);
}

}  // namespace bevel
