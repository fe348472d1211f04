// The software renderer: every backend shows the pixels drawn here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas_state.hpp"
#include "platform/frame_recorder.hpp"
#include "platform/image.hpp"
#include "platform/tile_map.hpp"

namespace bevel {

// One image of a run drawn by Canvas::DrawImages: frame 0 of `image` at (x, y).
struct TImagePlace {
  const TImage* image;
  float x, y;
  // 0, or what the caller knows of the image: each of its pixels is either fully transparent
  // (alpha 0) or exactly this opaque colour, as a font's glyphs are (see StencilInk). Blended at
  // alpha 1 such an image is a stencil, drawn without reading or blending its pixels.
  uint32_t ink = 0;
};

// The bytes of one row of a glyph's stencil mask: its width in pixels, padded to a multiple of 8.
constexpr size_t StencilMaskPitch(int width) { return (static_cast<size_t>(width) + 7) / 8 * 8; }
// The bytes of the stencil mask of width × height pixels (0 for an empty one).
constexpr size_t StencilMaskSize(int width, int height) {
  return width <= 0 || height <= 0 ? 0 : StencilMaskPitch(width) * static_cast<size_t>(height);
}
// Writes the stencil mask of width × height pixels to mask[0, StencilMaskSize): a byte a pixel,
// row after row, 0xFF where the pixel's alpha is 128 or more and 0 elsewhere and in each row's
// padding (see StencilMaskPitch).
void MakeStencilMask(const uint32_t* pixels, int width, int height, uint8_t* mask);

// A line of glyphs that are stencils of one ink and one height, each as wide as its advance, so
// that they lie side by side: glyph glyphs[i] has the pixels pixels[g] (widths[g] × height,
// row-major) and the mask masks[g] that MakeStencilMask makes of them, and the first one's top
// left is (x, y). The masks are what is drawn; the pixels are what a recorded frame keeps. How a
// font draws a line of plain text.
struct TStencilLine {
  const uint32_t* const* pixels;
  const uint8_t* const* masks;
  const int32_t* widths;
  int height;
  uint32_t ink;  // as TImagePlace::ink, not 0
  const uint32_t* glyphs;
  size_t count;
  // The sum of the glyphs' widths, which the caller has at hand: the line's box. A glyph that
  // would end past it is not drawn.
  int64_t width;
  int x, y;
};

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

// An ARGB8888 back buffer with a drawing state (colour, alpha, blend mode, clip, scale).
//
// Pixel rules:
// - rectangles cover the pixels whose centres lie inside [x, x+w) × [y, y+h);
// - lines are one pixel wide with both end points included;
// - the colour multiplies each source channel: c = (src·col + 127) / 255; the alpha multiplies
//   the source alpha;
// - blend ALPHABLEND: dst = (src·a + dst·(255 − a) + 127) / 255; any other mode writes the
//   source colour as it is;
// - everything is clipped to the viewport, which is itself clipped to the buffer.
// The buffer holds premultiplied colour: blends treat the alpha channel as a colour channel
// whose source value is 255, so a buffer cleared opaque (the default) stays opaque, and one
// cleared to a transparent colour gets the coverage of what is drawn over it. Solid writes
// and rectangles without blending are opaque.
class Canvas {
 public:
  Canvas(int w, int h);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels as drawn so far; the pointer is good until the next Clear or drawing call. With
  // the frame recorder on, call Flush first (see SetFrameRecorder).
  const uint32_t* Pixels() const {
    Settle();
    return pixels_.data();
  }
  // For writing: the whole buffer counts as drawn and changed, and the recorder forgets the frame
  // it holds, so write only before the next Clear, drawing call or UpdateCopy. Read through a
  // const Canvas& (or Pixel) where nothing is written.
  uint32_t* Pixels() {
    Flush();
    MarkAllDrawn();
    recorder_.Forget();
    return pixels_.data();
  }
  uint32_t Pixel(int x, int y) const;  // 0 outside the buffer

  // Back to the state after opening: white, alpha 1, solid blend, full viewport, scale 1.
  void ResetState();
  // Fills the buffer with one colour. The fill happens when the pixels are next read or drawn
  // into; an image that covers the whole buffer is drawn over the colour at once.
  void Clear(uint32_t argb = 0xFF000000);

  void SetColor(int r, int g, int b);
  TColor CurrentColor() const { return state_.color; }
  void SetAlpha(float a);
  float CurrentAlpha() const { return alpha_; }
  void SetBlend(int mode) { state_.blend = mode; }
  int CurrentBlend() const { return state_.blend; }
  void SetViewport(int x, int y, int w, int h);
  TRect CurrentViewport() const { return state_.viewport; }
  void SetScale(float sx, float sy);
  TScale CurrentScale() const { return state_.scale; }

  void DrawRect(float x, float y, float w, float h);
  void DrawLine(float x1, float y1, float x2, float y2);
  void DrawImage(const TImage& image, float x, float y, int frame);
  // Draws each place in turn exactly as DrawImage(*image, x, y, 0) would, with what depends only
  // on the drawing state worked out once: how text draws its glyphs.
  void DrawImages(const TImagePlace* places, size_t count);
  // Draws the line as DrawImages would draw its glyphs with their inks, and returns true; or
  // returns false and draws nothing where that takes more than this does (the line is not wholly
  // inside the viewport, or not drawn at alpha 1 with blending, or scaled, or the frame may
  // repeat the recorded one and is compared glyph by glyph): the caller then draws the glyphs
  // with DrawImages. A frame being recorded records the glyphs as DrawImages would.
  bool DrawStencilLine(const TStencilLine& line);
  // Copies the buffer's pixels at (x, y) into frame 0 of the image, opaque; pixels outside the
  // buffer become opaque black.
  void Capture(TImage& image, int x, int y) const;

  // The frame recorder, off unless switched on: a frame (from one Clear to the next) that repeats
  // the frame before it draw for draw, in the same drawing state and with images of the same
  // pixels, is then not drawn again, since the buffer already holds it. While a frame repeats the
  // last one, the buffer holds the whole of the last; so with the recorder on, readers of the
  // pixels (Pixel, Pixels, Capture, UpdateCopy) see the frame drawn so far only after Flush.
  // Switching it on or off forgets what it recorded.
  void SetFrameRecorder(bool on);
  bool FrameRecorderOn() const { return recorder_.On(); }
  // Brings the buffer up to date with the draws of the frame so far (draws that repeated the last
  // frame and were skipped, when the frame stopped short of it). Cheap when there is nothing to
  // do; the screen flushes before it presents a frame or lets its pixels be read.
  void Flush();

  // Brings `copy` up to date with the pixels and returns whether any of its pixels changed.
  // Only the parts written since the last call are compared and copied, so an unchanged frame
  // costs little; a copy of another size is replaced whole. Meant for one copy per canvas (the
  // frame on the screen) that nothing else writes.
  bool UpdateCopy(std::vector<uint32_t>& copy) const { return UpdateCopy(copy, nullptr); }
  // As above, and sets `changed` (when given) to rectangles covering the pixels that changed:
  // those a backend showing the copy needs to send again.
  bool UpdateCopy(std::vector<uint32_t>& copy, std::vector<TRect>* changed) const;

 private:
  using Draw = FrameRecorder::Draw;

  struct Ink;
  struct ImageRows;
  class StencilRun;
  static Ink InkOf(const DrawState& s);
  static bool ChooseImageRows(const DrawState& s, uint32_t background, ImageRows& rows);
  // Carries out a pending Clear everywhere. Only fills in the clear colour: it never draws.
  void Settle() const {
    if (clear_pending_ || tiles_.AnyPending()) SettleAll();
  }
  void SettleAll() const;
  // A pending Clear in another colour fills the buffer; in the colour it already has, the tiles
  // drawn since turn pending, to be filled when they are next drawn into or read.
  void StartClear() const;
  // Before writing [x0, x1) × [y0, y1), a non-empty range within the buffer: fills its pending
  // tiles and flags its tiles drawn. `covers`: every pixel of the range will be written without
  // being read, so pending tiles wholly inside it need no fill.
  void PrepareToDraw(int x0, int y0, int x1, int y1, bool covers);
  void FillRect(int x0, int x1, int y0, int y1, uint32_t argb) const;
  // Whether every pixel of [x0, x1) × [y0, y1), a non-empty range within the buffer, holds the
  // clean colour once pending fills are done. Carries out a pending Clear.
  bool HoldsCleanColour(int x0, int y0, int x1, int y1) const;
  // Before a line of stencils is written over its box: true when the box holds the clean colour,
  // which the line then writes whole, background included (its tiles are not filled first);
  // false when the box was prepared for stencils that keep the pixels they do not cover.
  bool PrepareStencilBox(int x0, int y0, int x1, int y1);
  void RecordStencilLine(const TStencilLine& line);
  void MarkAllDrawn();

  // True when the draw repeats the recorded frame and need not be drawn; otherwise records it.
  bool Repeats(FrameRecorder::DrawKind kind, float a, float b, float c, float d,
               const uint32_t* pixels = nullptr, int iw = 0, int ih = 0);
  // Draws the part of the frame that repeated the last one after all, on a clear buffer.
  void StopRepeating();
  void Play(const Draw& d, const uint32_t* pixels);

  void DrawRectNow(const DrawState& s, float x, float y, float w, float h);
  void DrawLineNow(const DrawState& s, float x1, float y1, float x2, float y2);
  void DrawStraightLine(const DrawState& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  void DrawPixelsNow(const DrawState& s, const uint32_t* src, int iw, int ih, float x, float y);
  // The tiles [x0, x1] × [y0, y1] (tile columns and rows) that a run of draws last prepared and
  // that nothing since can have made pending again: preparing them again would change nothing.
  struct PreparedTiles {
    int x0 = 1, y0 = 1, x1 = 0, y1 = 0;  // none
  };
  // Image pixel (i, j) at (ix + i, iy + j).
  void DrawPixelsAt(const ImageRows& rows, const DrawState& s, const uint32_t* src, int iw, int ih,
                    int ix, int iy, PreparedTiles* prepared);
  void DrawImageOverClear(const ImageRows& rows, const uint32_t* src, ptrdiff_t src_pitch);
  void DrawImageScaled(const DrawState& s, const uint32_t* src, int iw, int ih, float x, float y,
                       const ImageRows& rows);
  uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

  int width_, height_;
  // A Clear is carried out when the pixels are next read, by const readers: so the buffer and
  // what describes its pending fills are mutable. Nothing else is.
  mutable std::vector<uint32_t> pixels_;
  mutable bool clear_pending_ = false;
  mutable uint32_t clear_argb_ = 0xFF000000;
  mutable uint32_t clean_argb_ = 0xFF000000;  // the colour of the last full fill (see TileMap)
  mutable TileMap tiles_;
  FrameRecorder recorder_;
  DrawState state_;
  float alpha_ = 1;
  // Scratch for scaled images, kept so that drawing does not allocate once they have grown.
  std::vector<int> columns_;                    // source column of each destination column
  std::vector<uint32_t> line_;                  // one row of source pixels in destination columns
  std::vector<rows::StencilJob> stencil_jobs_;  // the stencil runs' (see StencilRun)
};

}  // namespace bevel
