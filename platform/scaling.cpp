#include "platform/scaling.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/screen.hpp"

namespace bevel {

CanvasPlacement PlaceCanvas(int mode, int cw, int ch, int ow, int oh) {
  CanvasPlacement place;
  if (cw <= 0 || ch <= 0 || ow <= 0 || oh <= 0) return place;
  const int whole = std::min(ow / cw, oh / ch);
  // The fitted size, rounded down in the dimension that does not fill the output.
  if (int64_t{ow} * ch <= int64_t{oh} * cw) {
    place.w = ow;
    place.h = static_cast<int>(int64_t{ow} * ch / cw);
  } else {
    place.w = static_cast<int>(int64_t{oh} * cw / ch);
    place.h = oh;
  }
  place.w = std::max(place.w, 1);
  place.h = std::max(place.h, 1);
  const bool fits_whole = whole >= 1 && place.w == whole * cw && place.h == whole * ch;
  if (mode == SCALE_INTEGER && whole >= 1) {
    place.w = whole * cw;
    place.h = whole * ch;
  } else if (mode != SCALE_FIT && !fits_whole) {
    place.sharp_factor = whole + 1;
  }
  place.x = (ow - place.w) / 2;
  place.y = (oh - place.h) / 2;
  return place;
}

int CanvasPixelAt(int p, int points, int pixels, int at, int extent, int size) {
  if (points <= 0 || extent <= 0 || size <= 0) return 0;
  // The centre of the output pixel under the pointer: (p + 1/2) · pixels / points, less `at`,
  // times size / extent; in whole numbers, over a common denominator.
  const int64_t numerator =
      ((2 * int64_t{p} + 1) * pixels - 2 * int64_t{at} * points) * int64_t{size};
  const int64_t denominator = 2 * int64_t{points} * extent;
  if (numerator < 0) return 0;
  return static_cast<int>(std::min<int64_t>(numerator / denominator, size - 1));
}

}  // namespace bevel
