// Images with frames of ARGB8888 pixels, as drawn by the canvas and filled by the font loader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bevel {

// A writable view of one frame's pixels (0xAARRGGBB). Shares the frame with its image.
struct TPixmap {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next
};

class TImage {
 public:
  TImage(int w, int h, int frame_count, int flags);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Frames() const { return static_cast<int>(frames_.size()); }
  int Flags() const { return flags_; }
  // Row-major pixels of one frame, or nullptr for a frame that does not exist.
  uint32_t* FramePixels(int frame) {
    return frame >= 0 && frame < Frames() ? frames_[frame].data() : nullptr;
  }
  const uint32_t* FramePixels(int frame) const {
    return frame >= 0 && frame < Frames() ? frames_[frame].data() : nullptr;
  }

 private:
  int width_;
  int height_;
  int flags_;
  std::vector<std::vector<uint32_t>> frames_;
};

using TImagePtr = std::shared_ptr<TImage>;

// Largest image we agree to make, in pixels per frame; larger requests give none.
constexpr int64_t kMaxImagePixels = int64_t{1} << 26;

// A blank (all 0x00000000) image, or none when a size is negative, the frame count is below 1
// or the image would be unreasonably large. Zero-sized images are allowed. Flags -1 = default.
TImagePtr NewImage(int w, int h, int frames, int flags);
// The pixels of one frame; an empty pixmap for none or a frame that does not exist.
TPixmap Lock(const TImagePtr& image, int frame);
// Writes one pixel; coordinates outside the pixmap are ignored.
void WritePixel(const TPixmap& pixmap, int x, int y, uint32_t argb);
uint32_t ReadPixel(const TPixmap& pixmap, int x, int y);

// The colour of an image that is a stencil: frame 0's pixels each either fully transparent
// (alpha 0) or exactly that one opaque colour; 0xFF000000 for one whose pixels are all
// transparent. 0 for any other image, and for one with no pixels.
uint32_t StencilInk(const TImage& image);

// A one-frame image of a PNG file, or none with `error` filled when it cannot be read or is
// larger than NewImage makes.
TImagePtr LoadPngImage(const std::string& path, std::string* error = nullptr);

}  // namespace bevel
