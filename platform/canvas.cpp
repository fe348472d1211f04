#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bevel {
namespace {

// Coordinates are kept within ±2^28 so that line arithmetic fits 64 bits; nothing that far out
// can reach a buffer anyway.
constexpr double kCoordLimit = 268435456.0;

inline uint32_t Div255(uint32_t v) { return (v + 127) / 255; }

inline uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Blends one colour channel: (src·a + dst·(255 − a) + 127) / 255.
inline uint32_t BlendChannel(uint32_t src, uint32_t dst, uint32_t a) {
  return Div255(src * a + dst * (255 - a));
}

inline uint32_t BlendPixel(uint32_t src_rgb, uint32_t dst, uint32_t a) {
  uint32_t r = BlendChannel(Channel(src_rgb, 16), Channel(dst, 16), a);
  uint32_t g = BlendChannel(Channel(src_rgb, 8), Channel(dst, 8), a);
  uint32_t b = BlendChannel(Channel(src_rgb, 0), Channel(dst, 0), a);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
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

Canvas::Canvas(int w, int h)
    : width_(std::max(w, 0)),
      height_(std::max(h, 0)),
      pixels_(static_cast<size_t>(width_) * height_, 0xFF000000u) {
  ResetState();
}

uint32_t Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::ResetState() {
  color_ = TColor{};
  SetAlpha(1);
  blend_ = SOLIDBLEND;
  viewport_ = {0, 0, width_, height_};
  scale_ = TScale{};
}

void Canvas::Clear(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

void Canvas::SetColor(int r, int g, int b) {
  color_ = {std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
}

void Canvas::SetAlpha(float a) {
  if (!(a > 0)) a = 0;  // NaN draws nothing
  if (a > 1) a = 1;
  alpha_ = a;
  alpha255_ = static_cast<int>(std::lround(a * 255.0f));
}

void Canvas::SetViewport(int x, int y, int w, int h) {
  int64_t x0 = std::clamp<int64_t>(x, 0, width_);
  int64_t y0 = std::clamp<int64_t>(y, 0, height_);
  int64_t x1 = std::clamp<int64_t>(int64_t{x} + std::max(w, 0), 0, width_);
  int64_t y1 = std::clamp<int64_t>(int64_t{y} + std::max(h, 0), 0, height_);
  viewport_ = {static_cast<int>(x0), static_cast<int>(y0),
               static_cast<int>(std::max(x1 - x0, int64_t{0})),
               static_cast<int>(std::max(y1 - y0, int64_t{0}))};
}

void Canvas::SetScale(float sx, float sy) { scale_ = {sx, sy}; }

void Canvas::FillSpan(int x0, int x1, int y) {
  uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
  uint32_t rgb = (uint32_t(color_.r) << 16) | (uint32_t(color_.g) << 8) | uint32_t(color_.b);
  if (blend_ != ALPHABLEND || alpha255_ == 255) {
    std::fill(row + x0, row + x1, 0xFF000000u | rgb);
    return;
  }
  if (alpha255_ == 0) return;
  const uint32_t a = alpha255_;
  for (int x = x0; x < x1; ++x) row[x] = BlendPixel(rgb, row[x], a);
}

void Canvas::PlotClipped(int x, int y) {
  if (x < viewport_.x || y < viewport_.y || x >= viewport_.x + viewport_.w ||
      y >= viewport_.y + viewport_.h)
    return;
  FillSpan(x, x + 1, y);
}

void Canvas::DrawRect(float x, float y, float w, float h) {
  int x0, x1, y0, y1;
  if (!CoveredRange(x, w, viewport_.x, viewport_.x + viewport_.w, x0, x1)) return;
  if (!CoveredRange(y, h, viewport_.y, viewport_.y + viewport_.h, y0, y1)) return;
  for (int row = y0; row < y1; ++row) FillSpan(x0, x1, row);
}

// Pixel t of a line (t = 0..n along the major axis, n = the larger of |dx|, |dy|) lies at
// major = start + t, minor = start + floor((2·t·|dminor| + n) / (2·n)): the minor coordinate
// rounded to nearest. Both end points are included. Clipping solves for the range of t that
// stays inside the viewport before any pixel is stepped, so far-off lines cost nothing.
void Canvas::DrawLine(float fx1, float fy1, float fx2, float fy2) {
  const double c[4] = {fx1, fy1, fx2, fy2};
  for (double v : c)
    if (!std::isfinite(v)) return;
  auto to_int = [](double v) {
    return static_cast<int64_t>(std::floor(std::clamp(v, -kCoordLimit, kCoordLimit)));
  };
  int64_t x1 = to_int(fx1), y1 = to_int(fy1), x2 = to_int(fx2), y2 = to_int(fy2);
  if (viewport_.w <= 0 || viewport_.h <= 0) return;

  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  int64_t major0 = x_major ? x1 : y1, major1 = x_major ? x2 : y2;
  int64_t minor0 = x_major ? y1 : x1, minor1 = x_major ? y2 : x2;
  int64_t vmaj_lo = x_major ? viewport_.x : viewport_.y;
  int64_t vmaj_hi = vmaj_lo + (x_major ? viewport_.w : viewport_.h) - 1;
  int64_t vmin_lo = x_major ? viewport_.y : viewport_.x;
  int64_t vmin_hi = vmin_lo + (x_major ? viewport_.h : viewport_.w) - 1;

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
  if (n == 0 || d == 0) {
    if (m_lo > 0 || m_hi < 0) return;
  } else {
    // m(t) >= m_lo  <=>  2·t·d + n >= 2·n·m_lo
    t0 = std::max(t0, CeilDiv(2 * n * m_lo - n, 2 * d));
    // m(t) <= m_hi  <=>  2·t·d + n < 2·n·(m_hi + 1)
    t1 = std::min(t1, CeilDiv(2 * n * (m_hi + 1) - n, 2 * d) - 1);
  }
  if (t0 > t1) return;

  const int64_t den = 2 * std::max<int64_t>(n, 1);
  int64_t num = 2 * t0 * d + n;
  int64_t m = FloorDiv(num, den);
  int64_t rem = num - m * den;
  for (int64_t t = t0; t <= t1; ++t) {
    int64_t major = major0 + smaj * t;
    int64_t minor = minor0 + smin * m;
    if (x_major)
      FillSpan(static_cast<int>(major), static_cast<int>(major) + 1, static_cast<int>(minor));
    else
      FillSpan(static_cast<int>(minor), static_cast<int>(minor) + 1, static_cast<int>(major));
    rem += 2 * d;
    if (rem >= den) {
      rem -= den;
      ++m;
    }
  }
}

// Draws `count` source pixels onto `dst` with the current colour, alpha and blend mode.
void Canvas::BlitRow(const uint32_t* src, int count, uint32_t* dst) const {
  const uint32_t cr = color_.r, cg = color_.g, cb = color_.b;
  const bool white = cr == 255 && cg == 255 && cb == 255;
  const uint32_t ga = alpha255_;
  const bool alpha = blend_ == ALPHABLEND;
  for (int i = 0; i < count; ++i) {
    uint32_t s = src[i];
    uint32_t r = Channel(s, 16), g = Channel(s, 8), b = Channel(s, 0);
    if (!white) {
      r = Div255(r * cr);
      g = Div255(g * cg);
      b = Div255(b * cb);
    }
    uint32_t rgb = (r << 16) | (g << 8) | b;
    if (!alpha) {
      dst[i] = 0xFF000000u | rgb;
      continue;
    }
    uint32_t a = Div255((s >> 24) * ga);
    if (a == 0) continue;
    dst[i] = a == 255 ? 0xFF000000u | rgb : BlendPixel(rgb, dst[i], a);
  }
}

void Canvas::DrawImage(const TImage& image, float x, float y, int frame) {
  const uint32_t* src = image.FramePixels(frame);
  if (!src || image.Width() <= 0 || image.Height() <= 0) return;
  const double sx = scale_.x, sy = scale_.y;
  if (!(sx > 0) || !(sy > 0)) return;
  int x0, x1, y0, y1;
  if (!CoveredRange(x, image.Width() * sx, viewport_.x, viewport_.x + viewport_.w, x0, x1)) return;
  if (!CoveredRange(y, image.Height() * sy, viewport_.y, viewport_.y + viewport_.h, y0, y1)) return;
  const int iw = image.Width(), ih = image.Height();
  const bool unscaled = sx == 1 && sy == 1 && x == std::floor(x) && y == std::floor(y);
  if (unscaled) {
    const int ox = static_cast<int>(x), oy = static_cast<int>(y);
    for (int row = y0; row < y1; ++row)
      BlitRow(src + static_cast<size_t>(row - oy) * iw + (x0 - ox), x1 - x0,
              pixels_.data() + static_cast<size_t>(row) * width_ + x0);
    return;
  }
  std::vector<uint32_t> line(x1 - x0);
  for (int row = y0; row < y1; ++row) {
    int src_y = std::clamp(static_cast<int>(std::floor((row + 0.5 - y) / sy)), 0, ih - 1);
    const uint32_t* src_row = src + static_cast<size_t>(src_y) * iw;
    for (int col = x0; col < x1; ++col) {
      int src_x = std::clamp(static_cast<int>(std::floor((col + 0.5 - x) / sx)), 0, iw - 1);
      line[col - x0] = src_row[src_x];
    }
    BlitRow(line.data(), x1 - x0, pixels_.data() + static_cast<size_t>(row) * width_ + x0);
  }
}

void Canvas::Capture(TImage& image, int x, int y) const {
  uint32_t* dst = image.FramePixels(0);
  if (!dst) return;
  for (int row = 0; row < image.Height(); ++row) {
    for (int col = 0; col < image.Width(); ++col) {
      int64_t bx = int64_t{x} + col, by = int64_t{y} + row;
      bool inside = bx >= 0 && by >= 0 && bx < width_ && by < height_;
      dst[static_cast<size_t>(row) * image.Width() + col] =
          inside ? (pixels_[static_cast<size_t>(by) * width_ + bx] | 0xFF000000u) : 0xFF000000u;
    }
  }
}

}  // namespace bevel
