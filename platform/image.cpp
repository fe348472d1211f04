/*
 * Creates frame-based pixel images and gives bounds-checked access to them. NewImage is where
 * sizes are checked, and LoadPngImage goes through it too before copying the decoded pixels in.
 * Lock hands out a TPixmap that points into the image without owning it, so the image must outlive
 * the view.
 */
#include "platform/image.hpp"

#include <algorithm>

#include "platform/png.hpp"

namespace bevel {

TImage::TImage(int w, int h, int frame_count, int flags)
    : width_(w),
      height_(h),
      flags_(flags),
      frames_(frame_count, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0)) {}

TImagePtr NewImage(int w, int h, int frames, int flags) {
  if (w < 0 || h < 0 || frames < 1 || frames > 1024) return nullptr;
  // Checking one frame first keeps the second product small: at most 2^26 pixels times 1024
  // frames, well inside 64 bits. The limit also covers all frames together.
  if (int64_t{w} * h > kMaxImagePixels || int64_t{w} * h * frames > kMaxImagePixels) return nullptr;
  return std::make_shared<TImage>(w, h, frames, flags == -1 ? 0 : flags);
}

TPixmap Lock(const TImagePtr& image, int frame) {
  if (!image) return {};
  uint32_t* pixels = image->FramePixels(frame);
  if (!pixels) return {};
  return {pixels, image->Width(), image->Height(), image->Width()};
}

void WritePixel(const TPixmap& pixmap, int x, int y, uint32_t argb) {
  // An empty pixmap has width 0, so this test also keeps its null pointer from being used.
  if (x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return;
  pixmap.pixels[static_cast<size_t>(y) * pixmap.pitch + x] = argb;
}

uint32_t ReadPixel(const TPixmap& pixmap, int x, int y) {
  if (x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return 0;
  return pixmap.pixels[static_cast<size_t>(y) * pixmap.pitch + x];
}

TImagePtr LoadPngImage(const std::string& path, std::string* error) {
  std::vector<uint32_t> argb;
  int w = 0, h = 0;
  if (!ReadPng(path, argb, w, h, error)) return nullptr;
  TImagePtr image = NewImage(w, h, 1, 0);
  if (!image) {
    if (error) *error = path + ": the picture is too large";
    return nullptr;
  }
  std::copy(argb.begin(), argb.end(), image->FramePixels(0));
  return image;
}

uint32_t StencilInk(const TImage& image) {
  const uint32_t* p = image.FramePixels(0);
  const size_t n = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height());
  if (!p || n == 0) return 0;
  uint32_t ink = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t alpha = p[i] >> 24;
    if (alpha == 0) continue;
    // Zero can mean no ink seen yet, because an opaque pixel is never 0.
    if (alpha != 0xFF || (ink != 0 && p[i] != ink)) return 0;
    ink = p[i];
  }
  return ink != 0 ? ink : 0xFF000000u;
}

}  // namespace bevel
