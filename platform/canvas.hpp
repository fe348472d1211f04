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

// One image of a run drawn by Canvas::DrawImages: frame 0 of `image` at (x, y).
struct TImagePlace {
  const TImage* image;
  float x, y;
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
  // For writing: the whole buffer counts as drawn and changed, and the frame as not repeatable,
  // so write only before the next Clear, drawing call or UpdateCopy.
  uint32_t* Pixels() {
    Settle();
    MarkAllDrawn();
    replay_ = Replay::OFF;
    return pixels_.data();
  }
  uint32_t Pixel(int x, int y) const;  // 0 outside the buffer

  // Back to the state after opening: white, alpha 1, solid blend, full viewport, scale 1.
  void ResetState();
  // Fills the buffer with one colour. The fill happens when the pixels are next read or drawn
  // into (see Settle); an image that covers the whole buffer is drawn over the colour at once.
  // A frame (from one Clear to the next) that repeats the frame before it draw for draw, in the
  // same drawing state and with images of the same pixels, is not drawn again: the buffer
  // already holds it.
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
  // Copies the buffer's pixels at (x, y) into frame 0 of the image, opaque; pixels outside the
  // buffer become opaque black.
  void Capture(TImage& image, int x, int y) const;

  // Brings `copy` up to date with the pixels and returns whether any of its pixels changed.
  // Only the parts written since the last call are compared and copied, so an unchanged frame
  // costs little; a copy of another size is replaced whole. Meant for one copy per canvas (the
  // frame on the screen) that nothing else writes.
  bool UpdateCopy(std::vector<uint32_t>& copy) const;

 private:
  // What a draw depends on besides its arguments. Only 4-byte fields, so that two states can be
  // compared as bytes.
  struct DrawState {
    TColor color;
    int alpha255 = 255;  // the alpha as 0..255
    int blend = SOLIDBLEND;
    TRect viewport;
    TScale scale;
  };
  enum DrawKind : int { RECT, LINE, IMAGE };
  // One draw of the recorded frame.
  struct Command {
    struct Key {
      DrawKind kind;
      DrawState state;
      float v[4];  // RECT x, y, w, h; LINE x1, y1, x2, y2; IMAGE x, y
      int iw, ih;  // IMAGE: its size
    } key;
    size_t at;  // IMAGE: where its pixels start in record_pixels_
  };
  // OFF: the buffer is not known to hold the recorded frame. RECORDING: each draw is drawn and
  // added to the record. REPEATING: the frame so far repeats the first `matched_` draws of the
  // record, which the buffer holds whole; nothing is drawn until a draw differs or the pixels
  // are read.
  enum class Replay { OFF, RECORDING, REPEATING };

  struct Ink;
  struct ImageRows;
  static Ink InkOf(const DrawState& s);
  static bool ChooseImageRows(const DrawState& s, uint32_t background, ImageRows& rows);
  // Carries out a pending Clear everywhere, and the draws of a frame that stopped repeating.
  void Settle() const {
    if (replay_ == Replay::REPEATING && matched_ != record_.size()) StopRepeating();
    if (clear_pending_ || tiles_pending_) SettleAll();
  }
  void SettleAll() const;
  // A pending Clear in another colour fills the buffer; in the colour it already has, the tiles
  // drawn since turn pending, to be filled when they are next drawn into or read.
  void StartClear() const;
  // Before writing [x0, x1) × [y0, y1), a non-empty range within the buffer: fills its pending
  // tiles and flags its tiles drawn. `covers`: every pixel of the range will be written without
  // being read, so pending tiles wholly inside it need no fill.
  void PrepareToDraw(int x0, int y0, int x1, int y1, bool covers) const;
  void FillPendingTiles(int x0, int y0, int x1, int y1, bool covers) const;
  void MarkAllDrawn() const;
  // Calls f(x0, x1, y0, y1) with the pixels of each run of side-by-side tiles flagged `take`,
  // then sets their flags to (flags & keep) | give.
  template <class F>
  void TakeTileRuns(uint8_t take, uint8_t keep, uint8_t give, F f) const;

  // True when the draw repeats the recorded frame and need not be drawn; otherwise records it.
  bool Repeats(DrawKind kind, float a, float b, float c, float d, const uint32_t* pixels = nullptr,
               int iw = 0, int ih = 0);
  void Record(const Command::Key& key, const uint32_t* pixels) const;
  // Draws the repeated part of the frame after all, and records from there on.
  void StopRepeating() const;

  void DrawRectNow(const DrawState& s, float x, float y, float w, float h) const;
  void DrawLineNow(const DrawState& s, float x1, float y1, float x2, float y2) const;
  void DrawPixelsNow(const DrawState& s, const uint32_t* src, int iw, int ih, float x,
                     float y) const;
  // The tiles [x0, x1] × [y0, y1] (tile columns and rows) that a run of draws last prepared and
  // that nothing since can have made pending again: preparing them again would change nothing.
  struct PreparedTiles {
    int x0 = 1, y0 = 1, x1 = 0, y1 = 0;  // none
  };
  // Image pixel (i, j) at (ix + i, iy + j).
  void DrawPixelsAt(const ImageRows& rows, const DrawState& s, const uint32_t* src, int iw, int ih,
                    int ix, int iy, PreparedTiles* prepared) const;
  void DrawImageOverClear(const ImageRows& rows, const uint32_t* src, ptrdiff_t src_pitch) const;
  void DrawImageScaled(const DrawState& s, const uint32_t* src, int iw, int ih, float x, float y,
                       const ImageRows& rows) const;
  uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

  int width_, height_;
  // What drawing leaves for later is carried out when the pixels are read, by const readers; so
  // the buffer and all that describes it are mutable. The drawing state is not.
  mutable std::vector<uint32_t> pixels_;
  mutable bool clear_pending_ = false;
  mutable uint32_t clear_argb_ = 0xFF000000;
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
  // The frame drawn since the last Clear (in record_clear_), with copies of its images' pixels.
  // A frame of more than kRecordDraws draws, or whose images hold more than kRecordPixels pixels
  // in all, is not recorded (nor is drawing that no Clear ends, past those limits).
  static constexpr size_t kRecordDraws = size_t{1} << 16;
  static constexpr size_t kRecordPixels = size_t{1} << 21;
  // Recording costs a little on every draw, so a screen that changes frame after frame is
  // recorded only on the first change and then every kRecordEvery-th frame: often enough to
  // find it still again soon after it stops changing.
  static constexpr int kRecordEvery = 32;
  bool RecordsChangedFrame() const { return changed_frames_ <= 1; }
  mutable int changed_frames_ = 0;  // frames in a row, up to kRecordEvery, that did not repeat
  mutable Replay replay_ = Replay::OFF;
  mutable size_t matched_ = 0;
  mutable std::vector<Command> record_;
  mutable std::vector<uint32_t> record_pixels_;
  uint32_t record_clear_ = 0;
  DrawState state_;
  float alpha_ = 1;
  // Scratch for scaled images, kept so that drawing does not allocate once they have grown.
  mutable std::vector<int> columns_;    // source column of each destination column
  mutable std::vector<uint32_t> line_;  // one row of source pixels in destination columns
};

}  // namespace bevel
