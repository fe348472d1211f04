// Image view: a picture scaled by a whole factor or to fit, optionally framed; a click reports
// the picture's pixel under the pointer.
#pragma once

#include <string>

#include "gui/gui_handler.hpp"
#include "platform/canvas.hpp"
#include "platform/image.hpp"

namespace bevel {

class TImageView : public TWidget {
 public:
  static constexpr int FIT = 0;  // `scale` that fits the whole picture in the widget

  // Shows frame 0 of `image` (none: an empty view) at `scale` FIT, centred, without a frame.
  static std::shared_ptr<TImageView> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                            TImagePtr image, TCallback callback);
  // Reports the picture pixel under the pointer; a click beside the picture reports nothing.
  void HandleClick() override;
  // A click reports the pixel under the pointer, so Enter and Space do not stand for one.
  int HandleNavKey(int) override { return NAV_UNUSED; }
  void Draw() override;
  // Its size when made; it may shrink to a quarter of that.
  TSize2 MinimumSize() const override;

  // The picture pixel shown at screen point (px, py); false beside the picture or with none.
  bool ImagePixelAt(int px, int py, int& ix, int& iy) const;

  TImagePtr image;  // shared with the caller; none shows nothing
  int frame = 0;    // a frame the image does not have shows nothing
  int scale = FIT;  // 1, 2, 3…: each picture pixel that many screen pixels; FIT (or below)
  int framed = 0;   // non-zero: a sunken 2-pixel frame around a grey face, the picture inside
  int pixel_x = -1, pixel_y = -1;  // the picture pixel of the last click that hit it

 private:
  struct Placement {
    TRect area;               // where the picture may be drawn, screen pixels
    float left = 0, top = 0;  // the picture's top left
    float factor = 0;         // screen pixels per picture pixel; 0 when nothing is shown
  };
  Placement Place() const;
};

}  // namespace bevel
