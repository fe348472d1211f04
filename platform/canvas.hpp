// The software renderer: every backend shows the pixels drawn here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.hpp"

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

// An opaque ARGB8888 back buffer with a drawing state (colour, alpha, blend mode, clip, scale).
//
// Pixel rules:
// - rectangles cover the pixels whose centres lie inside [x, x+w) × [y, y+h);
// - lines are one pixel wide with both end points included;
// - the colour multiplies each source channel: c = (src·col + 127) / 255; the alpha multiplies
//   the source alpha;
// - blend ALPHABLEND: dst = (src·a + dst·(255 − a) + 127) / 255; any other mode writes the
//   source colour as it is;
// - everything is clipped to the viewport, which is itself clipped to the buffer.
class Canvas {
 public:
  Canvas(int w, int h);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint32_t* Pixels() { return pixels_.data(); }
  uint32_t Pixel(int x, int y) const;  // 0 outside the buffer

  // Back to the state after opening: white, alpha 1, solid blend, full viewport, scale 1.
  void ResetState();
  void Clear(uint32_t argb = 0xFF000000);

  void SetColor(int r, int g, int b);
  TColor CurrentColor() const { return color_; }
  void SetAlpha(float a);
  float CurrentAlpha() const { return alpha_; }
  void SetBlend(int mode) { blend_ = mode; }
  int CurrentBlend() const { return blend_; }
  void SetViewport(int x, int y, int w, int h);
  TRect CurrentViewport() const { return viewport_; }
  void SetScale(float sx, float sy);
  TScale CurrentScale() const { return scale_; }

  void DrawRect(float x, float y, float w, float h);
  void DrawLine(float x1, float y1, float x2, float y2);
  void DrawImage(const TImage& image, float x, float y, int frame);
  // Copies the buffer's pixels at (x, y) into frame 0 of the image, opaque; pixels outside the
  // buffer become opaque black.
  void Capture(TImage& image, int x, int y) const;

 private:
  void FillSpan(int x0, int x1, int y);  // [x0, x1) of row y in the current colour and alpha
  void PlotClipped(int x, int y);
  void BlitRow(const uint32_t* src, int count, uint32_t* dst) const;

  int width_, height_;
  std::vector<uint32_t> pixels_;
  TColor color_;
  float alpha_ = 1;
  int alpha255_ = 255;  // alpha_ as 0..255
  int blend_ = SOLIDBLEND;
  TRect viewport_;
  TScale scale_;
};

}  // namespace bevel
