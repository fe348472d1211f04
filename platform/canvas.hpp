// The software renderer: every backend shows the pixels drawn here.
#pragma once

#include <cstddef>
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

// (v + 127) / 255 without dividing, the rounding of every colour product and blend: exact for
// 0 ≤ v ≤ 65408 (v + 127 fits 16 bits), which covers every v the pixel rules make (at most
// 255·255). Why: with t = v + 127, 0x8081·255 = 2^23 + 127, so t·0x8081 / 2^23 = t/255 + e with
// e = t·127 / (255·2^23) < 0.004; the fraction of t/255 is at most 254/255, so adding e never
// reaches the next integer and the floors agree. The row loops use the same identity on 16-bit
// lanes ((t · 0x8081) >> 16 is one high-half multiply, then >> 7); the tests check every v.
constexpr uint32_t DivideBy255(uint32_t v) { return ((v + 127) * 0x8081u) >> 23; }

// The vector loops that write the canvas's rows: AVX2 where the processor has it, SSE2
// otherwise. Both give the same pixels; tests and benchmarks switch to compare them.
enum class RowLoops { SSE2, AVX2 };
// False (and no change) when the processor cannot run the requested loops.
bool UseRowLoops(RowLoops loops);
RowLoops CurrentRowLoops();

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
// Every pixel written is opaque, so the buffer stays opaque (the blend loops rely on it).
class Canvas {
 public:
  Canvas(int w, int h);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels as drawn so far; the pointer is good until the next Clear or drawing call.
  const uint32_t* Pixels() const {
    Settle();
    return pixels_.data();
  }
  // For writing: the whole buffer counts as drawn and changed, so write only before the next
  // Clear, drawing call or UpdateCopy.
  uint32_t* Pixels() {
    Settle();
    MarkAllDrawn();
    return pixels_.data();
  }
  uint32_t Pixel(int x, int y) const;  // 0 outside the buffer

  // Back to the state after opening: white, alpha 1, solid blend, full viewport, scale 1.
  void ResetState();
  // Fills the buffer with one colour. The fill happens when the pixels are next read or drawn
  // into (see Settle); an image that covers the whole buffer is drawn over the colour at once.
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

  // Brings `copy` up to date with the pixels and returns whether any of its pixels changed.
  // Only the parts written since the last call are compared and copied, so an unchanged frame
  // costs little; a copy of another size is replaced whole. Meant for one copy per canvas (the
  // frame on the screen) that nothing else writes.
  bool UpdateCopy(std::vector<uint32_t>& copy) const;

 private:
  struct Ink;
  struct ImageRows;
  Ink CurrentInk() const;
  bool ChooseImageRows(ImageRows& rows) const;
  // Carries out a pending Clear everywhere.
  void Settle() const {
    if (clear_pending_ || tiles_pending_) SettleAll();
  }
  void SettleAll() const;
  // A pending Clear in another colour fills the buffer; in the colour it already has, the tiles
  // drawn since turn pending, to be filled when they are next drawn into or read.
  void StartClear() const;
  // Before writing [x0, x1) × [y0, y1), a non-empty range within the buffer: fills its pending
  // tiles and flags its tiles drawn. `covers`: every pixel of the range will be written without
  // being read, so pending tiles wholly inside it need no fill.
  void PrepareToDraw(int x0, int y0, int x1, int y1, bool covers);
  void FillPendingTiles(int x0, int y0, int x1, int y1, bool covers) const;
  void MarkAllDrawn() const;
  // Calls f(x0, x1, y0, y1) with the pixels of each run of side-by-side tiles flagged `take`,
  // then sets their flags to (flags & keep) | give.
  template <class F>
  void TakeTileRuns(uint8_t take, uint8_t keep, uint8_t give, F f) const;
  void DrawImageOverClear(const ImageRows& rows, const uint32_t* src, ptrdiff_t src_pitch);
  void DrawImageScaled(const uint32_t* src, int iw, int ih, float x, float y,
                       const ImageRows& rows);
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }

  int width_, height_;
  // Mutable so that reading a buffer with a pending clear can carry the clear out.
  mutable std::vector<uint32_t> pixels_;
  mutable bool clear_pending_ = false;
  uint32_t clear_argb_ = 0xFF000000;
  // The buffer in tiles of kTileW × kTileH pixels (smaller at the right and bottom edges), each
  // with flags: DRAWN when it may hold pixels other than clean_argb_; PENDING when it is drawn
  // and a Clear in clean_argb_ waits to fill it; CHANGED when it may have been written since the
  // last UpdateCopy. A Clear then refills only the drawn tiles, and only those not wholly
  // covered by an opaque rectangle first, and UpdateCopy looks only at the changed ones: an
  // idle frame of a mostly empty screen touches a small part of the buffer.
  static constexpr int kTileW = 32, kTileH = 8;
  enum TileFlags : uint8_t { DRAWN = 1, CHANGED = 2, PENDING = 4 };
  int tiles_x_, tiles_y_;
  mutable std::vector<uint8_t> tiles_;
  mutable bool tiles_pending_ = false;  // some tile is PENDING
  mutable uint32_t clean_argb_ = 0xFF000000;
  TColor color_;
  float alpha_ = 1;
  int alpha255_ = 255;  // alpha_ as 0..255
  int blend_ = SOLIDBLEND;
  TRect viewport_;
  TScale scale_;
  // Scratch for scaled images, kept so that drawing does not allocate once they have grown.
  std::vector<int> columns_;    // source column of each destination column
  std::vector<uint32_t> line_;  // one row of source pixels in destination columns
};

}  // namespace bevel
