// The small value types of drawing: rectangles, colours, scales, the state a draw depends on, and
// the stencil jobs the row loops take.
#pragma once

#include <cstdint>

namespace bevel {

struct TRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TRect&) const = default;
};

struct TColor {
  int r = 255, g = 255, b = 255;
  bool operator==(const TColor&) const = default;
};

struct TScale {
  float x = 1, y = 1;
};

enum BlendMode : int { SOLIDBLEND = 1, ALPHABLEND = 3 };

// What a canvas draw depends on besides its arguments. Only 4-byte fields, so that two states can
// be compared as bytes.
struct DrawState {
  TColor color;
  int alpha255 = 255;  // the alpha as 0..255
  int blend = SOLIDBLEND;
  TRect viewport;
  TScale scale;
};

namespace rows {

// One image drawn as a stencil: `rows` rows of n pixels (n > 0) from src, whose rows are
// src_pitch pixels apart, to dst.
struct StencilJob {
  uint32_t* dst;
  const uint32_t* src;
  int src_pitch;
  int n;
  int rows;
};

}  // namespace rows
}  // namespace bevel
