#include "platform/canvas.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/canvas_rows.hpp"
#include "platform/same_bytes.hpp"

namespace bevel {
namespace rows {
namespace {

// SSE2, which every x86-64 processor has: four pixels per step.
struct Sse2 {
  using V = __m128i;
  static constexpr int kPixels = 4;

  static V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void Store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  // The first n pixels, 0 < n < kPixels; the other lanes load as zero and are not stored.
  static V LoadPartial(const uint32_t* p, int n) {
    const V first = _mm_cvtsi32_si128(static_cast<int>(p[0]));
    if (n == 1) return first;
    const V two = _mm_unpacklo_epi32(first, _mm_cvtsi32_si128(static_cast<int>(p[1])));
    if (n == 2) return two;
    return _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(p[2])));
  }
  // The first n pixels, 0 < n ≤ kPixels, the others loaded as zero.
  using Lanes = int;
  static Lanes FirstLanes(int n) { return n; }
  static V LoadLanes(const uint32_t* p, Lanes n) {
    return n == kPixels ? Load(p) : LoadPartial(p, n);
  }
  static void StorePartial(uint32_t* p, V v, int n) {
    p[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
    if (n > 1) p[1] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 4)));
    if (n > 2) p[2] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
  }
  static V Splat32(uint32_t x) { return _mm_set1_epi32(static_cast<int>(x)); }
  static V Splat16(uint32_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
  // Bytes of the low / high two pixels as 16-bit lanes, and back (saturating, lanes ≤ 255).
  static V WidenLo(V v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
  static V WidenHi(V v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
  static V Narrow(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
  static V Add(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
  static V Mul(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  // DivideBy255 per 16-bit lane: ((v + 127) · 0x8081) >> 23 as a high-half multiply and >> 7.
  static V Div255(V v) {
    const V t = _mm_add_epi16(v, _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
  }
  // Each pixel's alpha lane copied to its four lanes.
  static V AlphaLanes(V w) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, 0xFF), 0xFF); }
  // True when every pixel's alpha is 0 or 255: (alpha + 1) & 0xFE is 0 for those two only.
  static bool AlphaAllOrNothing(V p) {
    const V t = _mm_and_si128(_mm_add_epi32(_mm_srli_epi32(p, 24), _mm_set1_epi32(1)),
                              _mm_set1_epi32(0xFE));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(t, _mm_setzero_si128())) == 0xFFFF;
  }
  // Per pixel: a where p's alpha is 128 or more, else b.
  static V ChooseByAlpha(V p, V a, V b) {
    const V m = _mm_srai_epi32(p, 31);
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
  }
  // Four bytes of a stencil mask, each copied to the four bytes of its lane.
  static V LoadMask(const uint8_t* p) {
    int32_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    const V x = _mm_cvtsi32_si128(bytes);
    const V pairs = _mm_unpacklo_epi8(x, x);
    return _mm_unpacklo_epi16(pairs, pairs);
  }
  // Stores v's pixels where src's alpha is 128 or more, of the first n; the others keep dst.
  static void StoreWhereOpaque(uint32_t* p, V v, V src, int n) {
    if (n == kPixels)
      Store(p, ChooseByAlpha(src, v, Load(p)));
    else
      StorePartial(p, ChooseByAlpha(src, v, LoadPartial(p, n)), n);
  }
  static uint32_t AndLanes(V v) {
    uint32_t x[4];
    std::memcpy(x, &v, sizeof x);
    return x[0] & x[1] & x[2] & x[3];
  }
};

constexpr RowKernels kSse2Kernels = MakeKernels<Sse2>();

}  // namespace

const RowKernels& Sse2Kernels() { return kSse2Kernels; }

}  // namespace rows

namespace {

// The browser build has no AVX2 loops (BEVEL_NO_AVX2): its SSE2 loops run on WebAssembly's
// 128-bit vectors.
bool HasAvx2() {
#if defined(BEVEL_NO_AVX2)
  return false;
#else
  return __builtin_cpu_supports("avx2");
#endif
}

const rows::RowKernels& BestKernels() {
#if defined(BEVEL_NO_AVX2)
  return rows::Sse2Kernels();
#else
  return HasAvx2() ? rows::Avx2Kernels() : rows::Sse2Kernels();
#endif
}

const rows::RowKernels* active_kernels = nullptr;  // chosen on first use

const rows::RowKernels*& ActiveKernels() {
  if (!active_kernels) active_kernels = &BestKernels();
  return active_kernels;
}

inline const rows::RowKernels& Kernels() { return *ActiveKernels(); }

// Coordinates are kept within ±2^28 so that line arithmetic fits 64 bits; nothing that far out
// can reach a buffer anyway.
constexpr double kCoordLimit = 268435456.0;

// Rows shorter than this skip the opacity check: it would cost more than it saves.
constexpr int kOpaqueCheckMin = 16;

// Blends one opaque pixel of colour rgb over dst: (src·a + dst·(255 − a) + 127) / 255 per
// channel, the alpha channel included (as 255 in the source).
inline uint32_t BlendPixel(uint32_t rgb, uint32_t dst, uint32_t a) {
  uint32_t out = 0;
  rgb |= 0xFF000000u;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t s = (rgb >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    out |= DivideBy255(s * a + d * (255 - a)) << shift;
  }
  return out;
}

// floor(v) for |v| ≤ 2^28 without a library call.
inline int64_t FloorSmall(double v) {
  const int64_t i = static_cast<int64_t>(v);  // rounds toward zero
  return static_cast<double>(i) > v ? i - 1 : i;
}

// True, with the value in `out`, when v is a whole number that int arithmetic can carry.
inline bool WholeNumber(float v, int& out) {
  if (!(v >= -1073741824.0f && v <= 1073741824.0f)) return false;
  out = static_cast<int>(v);
  return static_cast<float>(out) == v;
}

// The pixel columns [first, last) whose centres lie in [start, start + length), clamped to
// [lo, hi). Returns false when that is empty or the numbers are not finite.
bool CoveredRange(double start, double length, int lo, int hi, int& first, int& last) {
  if (!(length > 0) || !std::isfinite(start) || !std::isfinite(length)) return false;
  double a = std::ceil(start - 0.5);
  double b = std::ceil(start + length - 0.5);
  a = std::max(a, static_cast<double>(lo));
  b = std::min(b, static_cast<double>(hi));
  if (!(a < b)) return false;
  first = static_cast<int>(a);
  last = static_cast<int>(b);
  return true;
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }  // b > 0

}  // namespace

bool UseRowLoops(RowLoops loops) {
  if (loops == RowLoops::AVX2) {
    if (!HasAvx2()) return false;
    ActiveKernels() = &BestKernels();
  } else {
    ActiveKernels() = &rows::Sse2Kernels();
  }
  return true;
}

RowLoops CurrentRowLoops() {
  return ActiveKernels() == &rows::Sse2Kernels() ? RowLoops::SSE2 : RowLoops::AVX2;
}

// How rectangles and lines write a pixel in the current colour, alpha and blend mode.
struct Canvas::Ink {
  enum Kind { NONE, FILL, BLEND } kind;
  uint32_t argb;  // the current colour, opaque
  uint32_t a;     // BLEND: the alpha, 1..254

  uint32_t Apply(uint32_t dst) const { return kind == FILL ? argb : BlendPixel(argb, dst, a); }

  void Span(uint32_t* dst, int n) const {
    if (kind == FILL)
      Kernels().fill(dst, n, argb);
    else if (kind == BLEND)
      Kernels().blend_color(dst, n, argb & 0xFFFFFF, a);
  }
};

// How one image draw writes its rows, chosen once per draw.
struct Canvas::ImageRows {
  rows::ImageRowsFn any_row;     // right for every row
  rows::ImageRowsFn opaque_row;  // right, and cheaper, for rows whose pixels are all opaque
  bool opaque_copies;            // opaque_row writes the source as it is: a plain copy
  bool blends;                   // any_row reads the pixels it draws over
  // opaque_row as it is drawn over a pending clear (params.background); none when opaque_row
  // does not read what it draws over.
  rows::ImageRowsFn opaque_over_clear_row;
  rows::RowParams params;

  // Draws `count` rows of n pixels; pitches in pixels.
  void Draw(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src, ptrdiff_t src_pitch, int n,
            int count) const {
    if (opaque_row == any_row || n < kOpaqueCheckMin) {
      any_row(dst, dst_pitch, src, src_pitch, n, count, params);
      return;
    }
    for (int row = 0; row < count; ++row, dst += dst_pitch, src += src_pitch) {
      if (!Kernels().opaque(src, n))
        any_row(dst, 0, src, 0, n, 1, params);
      else if (opaque_copies)
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
      else
        opaque_row(dst, 0, src, 0, n, 1, params);
    }
  }
};

Canvas::Canvas(int w, int h)
    : width_(std::max(w, 0)),
      height_(std::max(h, 0)),
      pixels_(static_cast<size_t>(width_) * height_, 0xFF000000u),
      tiles_(width_, height_),
      stencil_jobs_(256) {  // a long line of glyphs: runs allocate only for longer ones
  ResetState();
}

uint32_t Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  Settle();
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::ResetState() {
  state_.color = TColor{};
  SetAlpha(1);
  state_.blend = SOLIDBLEND;
  state_.viewport = {0, 0, width_, height_};
  state_.scale = TScale{};
}

void Canvas::Clear(uint32_t argb) {
  if (recorder_.BeginFrame(argb)) return;  // the buffer holds a frame this one may repeat
  clear_pending_ = true;
  clear_argb_ = argb;
}

void Canvas::SetFrameRecorder(bool on) {
  Flush();
  recorder_.SetOn(on);
}

void Canvas::Flush() {
  if (recorder_.PartlyRepeated()) StopRepeating();
  Settle();
}

bool Canvas::Repeats(FrameRecorder::DrawKind kind, float a, float b, float c, float d,
                     const uint32_t* pixels, int iw, int ih) {
  if (!recorder_.Active()) return false;
  const Draw draw{kind, state_, {a, b, c, d}, iw, ih};
  if (recorder_.Repeats(draw, pixels)) return true;
  if (recorder_.PartlyRepeated()) StopRepeating();
  recorder_.Add(draw, pixels);
  return false;
}

void Canvas::StopRepeating() {
  const bool partly = recorder_.PartlyRepeated();
  const size_t repeated = recorder_.StopRepeating();
  if (!partly) return;  // the buffer holds exactly the frame so far
  // It holds the whole recorded frame, of which this one repeated the first draws: clear and
  // draw those again.
  clear_pending_ = true;
  clear_argb_ = recorder_.ClearColour();
  for (size_t i = 0; i < repeated; ++i) Play(recorder_.DrawAt(i), recorder_.PixelsAt(i));
}

void Canvas::Play(const Draw& d, const uint32_t* pixels) {
  if (d.kind == FrameRecorder::RECT)
    DrawRectNow(d.state, d.v[0], d.v[1], d.v[2], d.v[3]);
  else if (d.kind == FrameRecorder::LINE)
    DrawLineNow(d.state, d.v[0], d.v[1], d.v[2], d.v[3]);
  else
    DrawPixelsNow(d.state, pixels, d.iw, d.ih, d.v[0], d.v[1]);
}

void Canvas::StartClear() const {
  clear_pending_ = false;
  if (clear_argb_ == clean_argb_) {
    tiles_.PendDrawn();
    return;
  }
  FillRect(0, width_, 0, height_, clear_argb_);
  clean_argb_ = clear_argb_;
  tiles_.MarkAll(TileMap::CHANGED);
}

void Canvas::FillRect(int x0, int x1, int y0, int y1, uint32_t argb) const {
  Kernels().fill_rows(pixels_.data() + static_cast<size_t>(y0) * width_ + x0, width_, x1 - x0,
                      y1 - y0, argb);
}

void Canvas::SettleAll() const {
  if (clear_pending_) StartClear();
  tiles_.TakeAllPending(
      [this](int x0, int x1, int y0, int y1) { FillRect(x0, x1, y0, y1, clean_argb_); });
}

void Canvas::PrepareToDraw(int x0, int y0, int x1, int y1, bool covers) {
  if (clear_pending_) StartClear();
  if (!tiles_.AnyPending()) return tiles_.MarkDrawn(x0, y0, x1, y1);
  tiles_.Prepare(x0, y0, x1, y1, covers, [this](int px0, int px1, int py0, int py1) {
    FillRect(px0, px1, py0, py1, clean_argb_);
  });
}

bool Canvas::PrepareStencilBox(int x0, int y0, int x1, int y1) {
  const bool clean = HoldsCleanColour(x0, y0, x1, y1);
  PrepareToDraw(x0, y0, x1, y1, clean);
  return clean;
}

bool Canvas::HoldsCleanColour(int x0, int y0, int x1, int y1) const {
  if (clear_pending_) StartClear();
  return tiles_.AllClean(x0, y0, x1, y1);
}

void Canvas::MarkAllDrawn() { tiles_.MarkAll(TileMap::DRAWN | TileMap::CHANGED); }

namespace {

// Adds a changed rectangle, joined to one just above it of the same columns: the rows of a
// changed widget come as one rectangle, not one per row of tiles.
void AddChanged(std::vector<TRect>& changed, TRect r) {
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
    if (it->y + it->h < r.y - 64) break;  // runs come row by row: nothing further up touches
    if (it->x == r.x && it->w == r.w && it->y + it->h == r.y) {
      it->h += r.h;
      return;
    }
  }
  changed.push_back(r);
}

}  // namespace

bool Canvas::UpdateCopy(std::vector<uint32_t>& copy, std::vector<TRect>* changed) const {
  Settle();
  if (changed) changed->clear();
  if (copy.size() != pixels_.size()) {
    copy = pixels_;
    tiles_.TakeRuns(TileMap::CHANGED, static_cast<uint8_t>(~TileMap::CHANGED), 0,
                    [](int, int, int, int) {});
    if (changed && width_ > 0 && height_ > 0) changed->push_back({0, 0, width_, height_});
    return true;
  }
  bool any = false;
  tiles_.TakeRuns(TileMap::CHANGED, static_cast<uint8_t>(~TileMap::CHANGED), 0,
                  [&](int x0, int x1, int y0, int y1) {
                    const size_t n = static_cast<size_t>(x1 - x0);
                    int first = -1, last = -1;
                    for (int y = y0; y < y1; ++y) {
                      const size_t at = static_cast<size_t>(y) * width_ + x0;
                      if (SameBytes(copy.data() + at, pixels_.data() + at, n * 4)) continue;
                      std::memcpy(copy.data() + at, pixels_.data() + at, n * sizeof(uint32_t));
                      if (first < 0) first = y;
                      last = y;
                    }
                    if (first < 0) return;
                    any = true;
                    if (changed) AddChanged(*changed, {x0, first, x1 - x0, last - first + 1});
                  });
  return any;
}

void Canvas::SetColor(int r, int g, int b) {
  state_.color = {std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
}

void Canvas::SetAlpha(float a) {
  if (!(a > 0)) a = 0;  // NaN draws nothing
  if (a > 1) a = 1;
  alpha_ = a;
  state_.alpha255 = static_cast<int>(std::lround(a * 255.0f));
}

void Canvas::SetViewport(int x, int y, int w, int h) {
  int64_t x0 = std::clamp<int64_t>(x, 0, width_);
  int64_t y0 = std::clamp<int64_t>(y, 0, height_);
  int64_t x1 = std::clamp<int64_t>(int64_t{x} + std::max(w, 0), 0, width_);
  int64_t y1 = std::clamp<int64_t>(int64_t{y} + std::max(h, 0), 0, height_);
  state_.viewport = {static_cast<int>(x0), static_cast<int>(y0),
                     static_cast<int>(std::max(x1 - x0, int64_t{0})),
                     static_cast<int>(std::max(y1 - y0, int64_t{0}))};
}

void Canvas::SetScale(float sx, float sy) { state_.scale = {sx, sy}; }

Canvas::Ink Canvas::InkOf(const DrawState& s) {
  const uint32_t argb =
      0xFF000000u | (uint32_t(s.color.r) << 16) | (uint32_t(s.color.g) << 8) | uint32_t(s.color.b);
  if (s.blend != ALPHABLEND || s.alpha255 == 255) return {Ink::FILL, argb, 255};
  if (s.alpha255 == 0) return {Ink::NONE, argb, 0};
  return {Ink::BLEND, argb, static_cast<uint32_t>(s.alpha255)};
}

void Canvas::DrawRect(float x, float y, float w, float h) {
  if (!Repeats(FrameRecorder::RECT, x, y, w, h)) DrawRectNow(state_, x, y, w, h);
}

void Canvas::DrawRectNow(const DrawState& s, float x, float y, float w, float h) {
  int x0, x1, y0, y1;
  if (!CoveredRange(x, w, s.viewport.x, s.viewport.x + s.viewport.w, x0, x1)) return;
  if (!CoveredRange(y, h, s.viewport.y, s.viewport.y + s.viewport.h, y0, y1)) return;
  const Ink ink = InkOf(s);
  if (ink.kind == Ink::NONE) return;
  if (clear_pending_ && x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_) {
    // The whole buffer is still one colour waiting to be filled in: drawn over, it is another.
    clear_argb_ = ink.Apply(clear_argb_);
    return;
  }
  PrepareToDraw(x0, y0, x1, y1, ink.kind == Ink::FILL);
  if (ink.kind == Ink::FILL)
    Kernels().fill_rows(Row(y0) + x0, width_, x1 - x0, y1 - y0, ink.argb);
  else
    for (int row = y0; row < y1; ++row) ink.Span(Row(row) + x0, x1 - x0);
}

// Pixel t of a line (t = 0..n along the major axis, n = the larger of |dx|, |dy|) lies at
// major = start + t, minor = start + floor((2·t·|dminor| + n) / (2·n)): the minor coordinate
// rounded to nearest. Both end points are included. Clipping solves for the range of t that
// stays inside the viewport before any pixel is stepped, so far-off lines cost nothing.
void Canvas::DrawLine(float x1, float y1, float x2, float y2) {
  if (!Repeats(FrameRecorder::LINE, x1, y1, x2, y2)) DrawLineNow(state_, x1, y1, x2, y2);
}

void Canvas::DrawLineNow(const DrawState& s, float fx1, float fy1, float fx2, float fy2) {
  const double c[4] = {fx1, fy1, fx2, fy2};
  for (double v : c)
    if (!std::isfinite(v)) return;
  auto to_int = [](double v) { return FloorSmall(std::clamp(v, -kCoordLimit, kCoordLimit)); };
  int64_t x1 = to_int(fx1), y1 = to_int(fy1), x2 = to_int(fx2), y2 = to_int(fy2);
  if (s.viewport.w <= 0 || s.viewport.h <= 0) return;
  if (x1 == x2 || y1 == y2) return DrawStraightLine(s, x1, y1, x2, y2);

  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  int64_t major0 = x_major ? x1 : y1, major1 = x_major ? x2 : y2;
  int64_t minor0 = x_major ? y1 : x1, minor1 = x_major ? y2 : x2;
  int64_t vmaj_lo = x_major ? s.viewport.x : s.viewport.y;
  int64_t vmaj_hi = vmaj_lo + (x_major ? s.viewport.w : s.viewport.h) - 1;
  int64_t vmin_lo = x_major ? s.viewport.y : s.viewport.x;
  int64_t vmin_hi = vmin_lo + (x_major ? s.viewport.h : s.viewport.w) - 1;

  const int64_t n = std::llabs(major1 - major0);
  const int64_t d = std::llabs(minor1 - minor0);
  const int64_t smaj = major1 >= major0 ? 1 : -1;
  const int64_t smin = minor1 >= minor0 ? 1 : -1;

  // Range of t allowed by the major axis.
  int64_t t0 = 0, t1 = n;
  int64_t a_lo = smaj > 0 ? vmaj_lo - major0 : major0 - vmaj_hi;
  int64_t a_hi = smaj > 0 ? vmaj_hi - major0 : major0 - vmaj_lo;
  t0 = std::max(t0, a_lo);
  t1 = std::min(t1, a_hi);
  // Range of the minor offset m(t), which never decreases with t.
  int64_t m_lo = smin > 0 ? vmin_lo - minor0 : minor0 - vmin_hi;
  int64_t m_hi = smin > 0 ? vmin_hi - minor0 : minor0 - vmin_lo;
  // Slanted, so n >= d >= 1:
  // m(t) >= m_lo  <=>  2·t·d + n >= 2·n·m_lo
  t0 = std::max(t0, CeilDiv(2 * n * m_lo - n, 2 * d));
  // m(t) <= m_hi  <=>  2·t·d + n < 2·n·(m_hi + 1)
  t1 = std::min(t1, CeilDiv(2 * n * (m_hi + 1) - n, 2 * d) - 1);
  if (t0 > t1) return;

  const Ink ink = InkOf(s);
  if (ink.kind == Ink::NONE) return;
  // Every pixel of the line lies between its end points on both axes.
  const int64_t vx0 = s.viewport.x, vy0 = s.viewport.y;
  const int64_t vx1 = vx0 + s.viewport.w, vy1 = vy0 + s.viewport.h;
  PrepareToDraw(static_cast<int>(std::max(std::min(x1, x2), vx0)),
                static_cast<int>(std::max(std::min(y1, y2), vy0)),
                static_cast<int>(std::min(std::max(x1, x2) + 1, vx1)),
                static_cast<int>(std::min(std::max(y1, y2) + 1, vy1)), false);
  const int64_t den = 2 * n;
  int64_t num = 2 * t0 * d + n;
  int64_t m = FloorDiv(num, den);
  int64_t rem = num - m * den;
  for (int64_t t = t0; t <= t1; ++t) {
    const int64_t major = major0 + smaj * t;
    const int64_t minor = minor0 + smin * m;
    const int64_t x = x_major ? major : minor, y = x_major ? minor : major;
    uint32_t& pixel = Row(static_cast<int>(y))[x];
    pixel = ink.Apply(pixel);
    rem += 2 * d;
    if (rem >= den) {
      rem -= den;
      ++m;
    }
  }
}

// A horizontal or vertical line (or one pixel): the rectangle of its pixels, clipped.
void Canvas::DrawStraightLine(const DrawState& s, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t vx0 = s.viewport.x, vy0 = s.viewport.y;
  const int64_t vx1 = vx0 + s.viewport.w, vy1 = vy0 + s.viewport.h;
  const int x0 = static_cast<int>(std::max(std::min(x1, x2), vx0));
  const int y0 = static_cast<int>(std::max(std::min(y1, y2), vy0));
  const int xe = static_cast<int>(std::min(std::max(x1, x2) + 1, vx1));
  const int ye = static_cast<int>(std::min(std::max(y1, y2) + 1, vy1));
  if (x0 >= xe || y0 >= ye) return;
  const Ink ink = InkOf(s);
  if (ink.kind == Ink::NONE) return;
  PrepareToDraw(x0, y0, xe, ye, ink.kind == Ink::FILL);
  if (ink.kind == Ink::FILL)
    return Kernels().fill_rows(Row(y0) + x0, width_, xe - x0, ye - y0, ink.argb);
  if (ye - y0 == 1) return ink.Span(Row(y0) + x0, xe - x0);
  // A blended vertical line: pixel by pixel, cheaper than a row loop's partial vector a pixel.
  uint32_t* pixel = Row(y0) + x0;
  for (int y = y0; y < ye; ++y, pixel += width_) *pixel = ink.Apply(*pixel);
}

bool Canvas::ChooseImageRows(const DrawState& s, uint32_t background, ImageRows& rows) {
  const rows::RowKernels& k = Kernels();
  const int modulate = s.color == TColor{255, 255, 255} ? 0 : 1;
  rows.params.color =
      (uint32_t(s.color.r) << 16) | (uint32_t(s.color.g) << 8) | uint32_t(s.color.b);
  rows.params.alpha = static_cast<uint32_t>(s.alpha255);
  rows.params.background = background;
  rows.opaque_copies = false;
  rows.blends = s.blend == ALPHABLEND;
  rows.opaque_over_clear_row = nullptr;
  if (s.blend != ALPHABLEND) {
    rows.any_row = rows.opaque_row = k.image[modulate][rows::kNoBlend];
    return true;
  }
  if (s.alpha255 == 0) return false;  // every pixel's a is 0: nothing changes
  rows.any_row = k.image[modulate][s.alpha255 == 255 ? rows::kSourceAlpha : rows::kScaledAlpha];
  // An opaque source pixel has a = alpha, the same for the whole row.
  rows.opaque_row = k.image[modulate][s.alpha255 == 255 ? rows::kNoBlend : rows::kUniform];
  rows.opaque_copies = !modulate && s.alpha255 == 255;
  if (s.alpha255 != 255)
    rows.opaque_over_clear_row = k.image[modulate][rows::kUniformOverBackground];
  return true;
}

// An image covering the whole buffer over a pending clear: no row is filled only to be drawn
// over. The message box backdrop (Cls, then the captured screen at half alpha) takes this path.
void Canvas::DrawImageOverClear(const ImageRows& rows, const uint32_t* src, ptrdiff_t src_pitch) {
  clear_pending_ = false;
  MarkAllDrawn();
  const bool check = rows.opaque_row != rows.any_row && width_ >= kOpaqueCheckMin;
  for (int y = 0; y < height_; ++y, src += src_pitch) {
    uint32_t* dst = Row(y);
    if (check && Kernels().opaque(src, width_)) {
      // Each of these writes every pixel without reading it.
      if (rows.opaque_over_clear_row)
        rows.opaque_over_clear_row(dst, 0, src, 0, width_, 1, rows.params);
      else if (rows.opaque_copies)
        std::memcpy(dst, src, static_cast<size_t>(width_) * 4);
      else
        rows.opaque_row(dst, 0, src, 0, width_, 1, rows.params);
      continue;
    }
    if (rows.blends) Kernels().fill(dst, width_, clear_argb_);
    rows.any_row(dst, 0, src, 0, width_, 1, rows.params);
  }
}

void Canvas::DrawImage(const TImage& image, float x, float y, int frame) {
  const uint32_t* src = image.FramePixels(frame);
  const int iw = image.Width(), ih = image.Height();
  if (!src || iw <= 0 || ih <= 0) return;
  if (!Repeats(FrameRecorder::IMAGE, x, y, 0, 0, src, iw, ih))
    DrawPixelsNow(state_, src, iw, ih, x, y);
}

void Canvas::DrawPixelsNow(const DrawState& s, const uint32_t* src, int iw, int ih, float x,
                           float y) {
  ImageRows rows;
  if (!ChooseImageRows(s, clear_argb_, rows)) return;
  int ix, iy;
  if (s.scale.x == 1 && s.scale.y == 1 && WholeNumber(x, ix) && WholeNumber(y, iy))
    DrawPixelsAt(rows, s, src, iw, ih, ix, iy, nullptr);
  else
    DrawImageScaled(s, src, iw, ih, x, y, rows);
}

namespace {

// An opaque ink as drawn in colour c: (ink·c + 127) / 255 per channel, as images are modulated.
uint32_t InkInColor(uint32_t ink, TColor c) {
  auto channel = [ink](int shift, int k) {
    return DivideBy255(((ink >> shift) & 0xFF) * static_cast<uint32_t>(k)) << shift;
  };
  return 0xFF000000u | channel(16, c.r) | channel(8, c.g) | channel(0, c.b);
}

}  // namespace

// Images drawn as stencils in one ink (see TImagePlace::ink), as a line of text is: clipped as
// they come, then their tiles prepared together and their rows written by one kernel call.
class Canvas::StencilRun {
 public:
  explicit StencilRun(Canvas& canvas)
      : canvas_(canvas),
        view_(canvas.state_.viewport),
        jobs_(canvas.stencil_jobs_.data()),
        room_(canvas.stencil_jobs_.size()) {}

  // Adds the image's pixels src (iw × ih) with its top left at (ix, iy), to be drawn in argb.
  // Every member is read before the job is written, which could otherwise alias them.
  void Add(const uint32_t* src, int iw, int ih, int ix, int iy, uint32_t argb) {
    const int x0 = std::max(ix, view_.x), y0 = std::max(iy, view_.y);
    const int x1 = static_cast<int>(std::min<int64_t>(int64_t{ix} + iw, view_.x + view_.w));
    const int y1 = static_cast<int>(std::min<int64_t>(int64_t{iy} + ih, view_.y + view_.h));
    if (x0 >= x1 || y0 >= y1) return;
    if (count_ > 0 && argb != argb_) Draw();
    if (count_ == room_) Grow();
    if (count_ == 0) {
      argb_ = argb;
      box_ = {x0, y0, x1, y1};
      side_by_side_ = true;
    } else if (side_by_side_ && x0 == box_.x1 && y0 == box_.y0 && y1 == box_.y1) {
      box_.x1 = x1;  // a line of text, mostly
    } else {
      if (side_by_side_) area_ = int64_t{box_.x1 - box_.x0} * (box_.y1 - box_.y0);
      side_by_side_ = false;
      area_ += int64_t{x1 - x0} * (y1 - y0);
      box_ = {std::min(box_.x0, x0), std::min(box_.y0, y0), std::max(box_.x1, x1),
              std::max(box_.y1, y1)};
    }
    const size_t skip = static_cast<size_t>(y0 - iy) * iw + (x0 - ix);
    jobs_[count_++] = {canvas_.Row(y0) + x0, src + skip, iw, x1 - x0, y1 - y0};
  }

  void Draw() {
    if (count_ == 0) return;
    const rows::RowKernels& k = Kernels();
    if (side_by_side_) {  // a line of text: its box prepared whole, written whole when clean
      if (canvas_.PrepareStencilBox(box_.x0, box_.y0, box_.x1, box_.y1))
        k.stencils_over(jobs_, count_, canvas_.width_, argb_, canvas_.clean_argb_);
      else
        k.stencils(jobs_, count_, canvas_.width_, argb_);
    } else if (int64_t{box_.x1 - box_.x0} * (box_.y1 - box_.y0) <= 2 * area_) {
      // Images that fill most of their box: preparing it whole is one call.
      canvas_.PrepareToDraw(box_.x0, box_.y0, box_.x1, box_.y1, false);
      k.stencils(jobs_, count_, canvas_.width_, argb_);
    } else {
      for (const rows::StencilJob* job = jobs_; job != jobs_ + count_; ++job) {
        const size_t at = static_cast<size_t>(job->dst - canvas_.pixels_.data());
        const int x0 = static_cast<int>(at % canvas_.width_);
        const int y0 = static_cast<int>(at / canvas_.width_);
        canvas_.PrepareToDraw(x0, y0, x0 + job->n, y0 + job->rows, false);
      }
      k.stencils(jobs_, count_, canvas_.width_, argb_);
    }
    count_ = 0;
  }

 private:
  struct Box {
    int x0, y0, x1, y1;
  };
  // The canvas keeps the jobs, so that a run does not allocate once they have grown.
  void Grow() {
    std::vector<rows::StencilJob>& kept = canvas_.stencil_jobs_;
    kept.resize(std::max<size_t>(64, 2 * kept.size()));
    jobs_ = kept.data();
    room_ = kept.size();
  }

  Canvas& canvas_;
  const TRect view_;
  rows::StencilJob* jobs_;
  size_t room_;
  size_t count_ = 0;
  uint32_t argb_ = 0;
  Box box_{};
  bool side_by_side_ = false;  // each image starts where the last ended, all of the same rows
  int64_t area_ = 0;           // the images' pixels, once they are not side by side
};

void Canvas::DrawImages(const TImagePlace* places, size_t count) {
  ImageRows rows;
  const bool draws = ChooseImageRows(state_, clear_argb_, rows);
  const bool unscaled = state_.scale.x == 1 && state_.scale.y == 1;
  // At alpha 1 a stencil's opaque pixels are written in its ink and the others kept.
  const bool stencils = draws && state_.blend == ALPHABLEND && state_.alpha255 == 255;
  StencilRun run(*this);
  uint32_t ink = 0, ink_argb = 0;  // the last ink seen and how it draws in the colour
  PreparedTiles prepared;
  for (const TImagePlace* place = places; place != places + count; ++place) {
    const uint32_t* src = place->image->FramePixels(0);
    const int iw = place->image->Width(), ih = place->image->Height();
    if (!src || iw <= 0 || ih <= 0) continue;
    if (recorder_.Active()) {
      if (Repeats(FrameRecorder::IMAGE, place->x, place->y, 0, 0, src, iw, ih)) continue;
      prepared = {};  // a frame that stopped repeating is cleared and drawn again
    }
    if (!draws) continue;
    int ix, iy;
    const bool at_pixel = unscaled && WholeNumber(place->x, ix) && WholeNumber(place->y, iy);
    if (at_pixel && stencils && place->ink != 0) {
      if (place->ink != ink) {
        ink = place->ink;
        ink_argb = InkInColor(ink, state_.color);
      }
      run.Add(src, iw, ih, ix, iy, ink_argb);
      continue;
    }
    run.Draw();  // images overlap in the order given
    rows.params.background = clear_argb_;
    if (at_pixel)
      DrawPixelsAt(rows, state_, src, iw, ih, ix, iy, &prepared);
    else
      DrawImageScaled(state_, src, iw, ih, place->x, place->y, rows);
  }
  run.Draw();
}

void MakeStencilMask(const uint32_t* pixels, int width, int height, uint8_t* mask) {
  const size_t pitch = StencilMaskPitch(width);
  for (int y = 0; y < height; ++y, mask += pitch) {
    for (int x = 0; x < width; ++x) mask[x] = *pixels++ >> 31 ? 0xFF : 0;
    std::fill(mask + width, mask + pitch, 0);
  }
}

bool Canvas::DrawStencilLine(const TStencilLine& line) {
  const DrawState& s = state_;
  // A frame that may repeat the record compares its glyphs one by one, as DrawImages does.
  if ((recorder_.Active() && !recorder_.Recording()) || s.blend != ALPHABLEND ||
      s.alpha255 != 255 || s.scale.x != 1 || s.scale.y != 1)
    return false;
  const int64_t width = line.width;
  const TRect& v = s.viewport;
  if (line.x < v.x || line.y < v.y || line.x + width > int64_t{v.x} + v.w ||
      int64_t{line.y} + line.height > int64_t{v.y} + v.h)
    return false;
  if (recorder_.Recording()) RecordStencilLine(line);
  if (width <= 0 || line.height <= 0) return true;
  const rows::StencilLine glyphs{line.masks, line.widths, line.glyphs,
                                 line.count, line.height, width};
  const int x0 = line.x, y0 = line.y, x1 = static_cast<int>(line.x + width),
            y1 = line.y + line.height;
  const uint32_t argb = InkInColor(line.ink, s.color);
  if (PrepareStencilBox(x0, y0, x1, y1))
    Kernels().stencil_line_over(Row(y0) + x0, width_, glyphs, argb, clean_argb_);
  else
    Kernels().stencil_line(Row(y0) + x0, width_, glyphs, argb, 0);
  return true;
}

// Each glyph goes into the record as DrawImages would add its image.
void Canvas::RecordStencilLine(const TStencilLine& line) {
  int64_t x = line.x;
  for (size_t i = 0; i < line.count; ++i) {
    const uint32_t g = line.glyphs[i];
    const int n = line.widths[g];
    if (x + n > line.x + line.width) return;  // as the row loops stop
    if (n > 0 && line.height > 0)
      recorder_.Add({FrameRecorder::IMAGE,
                     state_,
                     {static_cast<float>(x), static_cast<float>(line.y), 0, 0},
                     n,
                     line.height},
                    line.pixels[g]);
    x += n;
  }
}

void Canvas::DrawPixelsAt(const ImageRows& rows, const DrawState& s, const uint32_t* src, int iw,
                          int ih, int ix, int iy, PreparedTiles* prepared) {
  const int x0 = std::max(ix, s.viewport.x), y0 = std::max(iy, s.viewport.y);
  const int x1 = static_cast<int>(std::min<int64_t>(int64_t{ix} + iw, s.viewport.x + s.viewport.w));
  const int y1 = static_cast<int>(std::min<int64_t>(int64_t{iy} + ih, s.viewport.y + s.viewport.h));
  if (x0 >= x1 || y0 >= y1) return;
  if (clear_pending_ && x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_) {
    DrawImageOverClear(rows, src + static_cast<size_t>(-iy) * iw - ix, iw);
    return;
  }
  constexpr int kTileW = TileMap::kTileW, kTileH = TileMap::kTileH;
  const PreparedTiles tiles{x0 / kTileW, y0 / kTileH, (x1 - 1) / kTileW, (y1 - 1) / kTileH};
  if (!prepared || tiles.x0 < prepared->x0 || tiles.y0 < prepared->y0 || tiles.x1 > prepared->x1 ||
      tiles.y1 > prepared->y1) {
    PrepareToDraw(x0, y0, x1, y1, false);
    if (prepared) *prepared = tiles;
  }
  rows.Draw(Row(y0) + x0, width_, src + static_cast<size_t>(y0 - iy) * iw + (x0 - ix), iw, x1 - x0,
            y1 - y0);
}

// Nearest neighbour: each destination pixel shows the source pixel under its centre.
void Canvas::DrawImageScaled(const DrawState& s, const uint32_t* src, int iw, int ih, float x,
                             float y, const ImageRows& rows) {
  const double sx = s.scale.x, sy = s.scale.y;
  if (!(sx > 0) || !(sy > 0)) return;
  int x0, x1, y0, y1;
  if (!CoveredRange(x, iw * sx, s.viewport.x, s.viewport.x + s.viewport.w, x0, x1)) return;
  if (!CoveredRange(y, ih * sy, s.viewport.y, s.viewport.y + s.viewport.h, y0, y1)) return;
  auto source_index = [](int dst, float origin, double scale, int size) {
    const double v = std::floor((dst + 0.5 - origin) / scale);
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size - 1)));
  };
  PrepareToDraw(x0, y0, x1, y1, false);
  const int n = x1 - x0;
  columns_.resize(n);
  bool contiguous = true;  // columns_[i] == columns_[0] + i: rows can be read in place
  for (int i = 0; i < n; ++i) {
    columns_[i] = source_index(x0 + i, x, sx, iw);
    contiguous = contiguous && columns_[i] == columns_[0] + i;
  }
  if (!contiguous) line_.resize(n);
  int gathered = -1;  // the source row now in line_
  for (int row = y0; row < y1; ++row) {
    const int src_y = source_index(row, y, sy, ih);
    const uint32_t* src_row = src + static_cast<size_t>(src_y) * iw;
    if (contiguous) {
      rows.Draw(Row(row) + x0, 0, src_row + columns_[0], 0, n, 1);
      continue;
    }
    if (src_y != gathered) {
      for (int i = 0; i < n; ++i) line_[i] = src_row[columns_[i]];
      gathered = src_y;
    }
    rows.Draw(Row(row) + x0, 0, line_.data(), 0, n, 1);
  }
}

void Canvas::Capture(TImage& image, int x, int y) const {
  uint32_t* dst = image.FramePixels(0);
  if (!dst) return;
  Settle();
  const rows::RowKernels& k = Kernels();
  const int iw = image.Width(), ih = image.Height();
  // Image columns [c0, c1) lie over the buffer; everything else is black.
  const int c0 = static_cast<int>(std::clamp<int64_t>(-int64_t{x}, 0, iw));
  const int c1 = static_cast<int>(std::clamp<int64_t>(int64_t{width_} - x, c0, iw));
  for (int row = 0; row < ih; ++row) {
    uint32_t* out = dst + static_cast<size_t>(row) * iw;
    const int64_t by = int64_t{y} + row;
    if (by < 0 || by >= height_) {
      k.fill(out, iw, 0xFF000000u);
      continue;
    }
    k.fill(out, c0, 0xFF000000u);
    if (c0 < c1) {
      const uint32_t* in = pixels_.data() + static_cast<size_t>(by) * width_ + (x + c0);
      k.image[0][rows::kNoBlend](out + c0, 0, in, 0, c1 - c0, 1, rows::RowParams{});  // opaque
    }
    k.fill(out + c1, iw - c1, 0xFF000000u);
  }
}

}  // namespace bevel
