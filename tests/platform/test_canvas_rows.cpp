// The canvas's vector row loops against the pixel rules written out one pixel at a time: every
// input of the blend and colour arithmetic, and random draws with random state, compared
// exactly, for each set of row loops the processor can run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.hpp"

namespace bevel {
namespace {

// ---- the pixel rules, one pixel at a time ----------------------------------------------------

uint32_t Ch(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }
uint32_t Rounded(uint32_t v) { return (v + 127) / 255; }  // the rules' rounding, by division

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

int Alpha255(const Canvas& c) { return static_cast<int>(std::lround(c.CurrentAlpha() * 255.0f)); }

// Writes source colour rgb (already multiplied by the colour) with source alpha sa at *dst.
void Put(const Canvas& c, uint32_t& dst, uint32_t rgb, uint32_t sa) {
  if (c.CurrentBlend() != ALPHABLEND) {
    dst = 0xFF000000u | rgb;
    return;
  }
  const uint32_t a = Rounded(sa * Alpha255(c));
  if (a == 0) return;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= Rounded(Ch(rgb, shift) * a + Ch(dst, shift) * (255 - a)) << shift;
  dst = out;
}

bool InViewport(const Canvas& c, int x, int y) {
  const TRect v = c.CurrentViewport();
  return x >= v.x && y >= v.y && x < v.x + v.w && y < v.y + v.h;
}

// A pixel is covered when its centre lies in [start, start + length).
bool Covers(double start, double length, int pixel) {
  return pixel + 0.5 >= start && pixel + 0.5 < start + length;
}

void RefRect(const Canvas& c, std::vector<uint32_t>& px, float x, float y, float w, float h) {
  const TColor col = c.CurrentColor();
  for (int j = 0; j < c.Height(); ++j)
    for (int i = 0; i < c.Width(); ++i)
      if (InViewport(c, i, j) && w > 0 && h > 0 && Covers(x, w, i) && Covers(y, h, j))
        Put(c, px[j * c.Width() + i], Rgb(col.r, col.g, col.b) & 0xFFFFFF, 255);
}

void RefLine(const Canvas& c, std::vector<uint32_t>& px, int x1, int y1, int x2, int y2) {
  const TColor col = c.CurrentColor();
  const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const int64_t m0 = x_major ? x1 : y1, m1 = x_major ? x2 : y2;
  const int64_t n0 = x_major ? y1 : x1, n1 = x_major ? y2 : x2;
  const int64_t n = std::abs(m1 - m0), d = std::abs(n1 - n0);
  for (int64_t t = 0; t <= n; ++t) {
    const int64_t major = m0 + (m1 >= m0 ? t : -t);
    const int64_t step = n == 0 ? 0 : (2 * t * d + n) / (2 * n);
    const int64_t minor = n0 + (n1 >= n0 ? step : -step);
    const int x = static_cast<int>(x_major ? major : minor);
    const int y = static_cast<int>(x_major ? minor : major);
    if (InViewport(c, x, y))
      Put(c, px[y * c.Width() + x], Rgb(col.r, col.g, col.b) & 0xFFFFFF, 255);
  }
}

void RefImage(const Canvas& c, std::vector<uint32_t>& px, const TImage& image, float x, float y,
              int frame) {
  const uint32_t* src = image.FramePixels(frame);
  const double sx = c.CurrentScale().x, sy = c.CurrentScale().y;
  if (!src || !(sx > 0) || !(sy > 0)) return;
  const TColor col = c.CurrentColor();
  for (int j = 0; j < c.Height(); ++j)
    for (int i = 0; i < c.Width(); ++i) {
      if (!InViewport(c, i, j) || !Covers(x, image.Width() * sx, i) ||
          !Covers(y, image.Height() * sy, j))
        continue;
      const int u =
          std::clamp(static_cast<int>(std::floor((i + 0.5 - x) / sx)), 0, image.Width() - 1);
      const int v =
          std::clamp(static_cast<int>(std::floor((j + 0.5 - y) / sy)), 0, image.Height() - 1);
      const uint32_t s = src[v * image.Width() + u];
      const uint32_t rgb = Rounded(Ch(s, 16) * col.r) << 16 | Rounded(Ch(s, 8) * col.g) << 8 |
                           Rounded(Ch(s, 0) * col.b);
      Put(c, px[j * c.Width() + i], rgb, s >> 24);
    }
}

std::vector<uint32_t> PixelsOf(const Canvas& c) {
  return std::vector<uint32_t>(c.Pixels(), c.Pixels() + c.Width() * c.Height());
}

// ---- the division identity -------------------------------------------------------------------

TEST(CanvasRows, DivideBy255IsExactForEveryValueItClaims) {
  for (uint32_t v = 0; v <= 65408; ++v) ASSERT_EQ(DivideBy255(v), (v + 127) / 255) << v;
}

// ---- every input of the arithmetic, per set of row loops --------------------------------------

class RowLoopsTest : public ::testing::TestWithParam<RowLoops> {
 protected:
  void SetUp() override {
    before_ = CurrentRowLoops();
    if (!UseRowLoops(GetParam())) GTEST_SKIP() << "the processor cannot run these row loops";
  }
  void TearDown() override { UseRowLoops(before_); }
  RowLoops before_ = RowLoops::SSE2;
};

// A 256×256 canvas where pixel (x, y) is (x, 255 − x, x), and an image where pixel (x, y) is
// (y, 255 − y, y): drawn at (0, 0), each channel meets every pair of source and destination.
Canvas Ramp() {
  Canvas c(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) c.Pixels()[y * 256 + x] = Rgb(x, 255 - x, x);
  return c;
}

TImage Ramp(uint32_t alpha) {
  TImage image(256, 256, 1, 0);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      image.FramePixels(0)[y * 256 + x] = alpha << 24 | (Rgb(y, 255 - y, y) & 0xFFFFFF);
  return image;
}

// The first pixel where `got` differs from want(i), or -1.
template <class Want>
int FirstDifference(const Canvas& got, Want want) {
  for (int i = 0; i < got.Width() * got.Height(); ++i)
    if (got.Pixels()[i] != want(i)) return i;
  return -1;
}

uint32_t Blended(uint32_t s, uint32_t d, uint32_t a) {
  return Rgb(Rounded(Ch(s, 16) * a + Ch(d, 16) * (255 - a)),
             Rounded(Ch(s, 8) * a + Ch(d, 8) * (255 - a)),
             Rounded(Ch(s, 0) * a + Ch(d, 0) * (255 - a)));
}

TEST_P(RowLoopsTest, ImageBlendsEveryPairAtEveryPixelAlpha) {
  const Canvas start = Ramp();
  for (uint32_t a = 0; a < 256; ++a) {
    const TImage image = Ramp(a);
    Canvas c = start;
    c.SetBlend(ALPHABLEND);
    c.DrawImage(image, 0, 0, 0);
    const int bad = FirstDifference(c, [&, src = image.FramePixels(0)](int i) {
      return Blended(src[i], start.Pixels()[i], a);
    });
    ASSERT_EQ(bad, -1) << "alpha " << a;
  }
}

// The effective alpha (source alpha · alpha + 127) / 255 for every pair: column x of the image
// has source alpha x.
TEST_P(RowLoopsTest, EverySourceAlphaTimesEveryGlobalAlpha) {
  const Canvas start = Ramp();
  TImage image = Ramp(0);
  uint32_t* src = image.FramePixels(0);
  for (int i = 0; i < 256 * 256; ++i) src[i] |= static_cast<uint32_t>(i % 256) << 24;
  for (int k = 0; k < 256; ++k) {
    Canvas c = start;
    c.SetBlend(ALPHABLEND);
    c.SetAlpha(k / 255.0f);
    c.DrawImage(image, 0, 0, 0);
    const int bad = FirstDifference(c, [&](int i) {
      return Blended(src[i], start.Pixels()[i], Rounded(static_cast<uint32_t>(i % 256) * k));
    });
    ASSERT_EQ(bad, -1) << "alpha " << k;
  }
}

TEST_P(RowLoopsTest, OpaqueImageBlendsEveryPairAtEveryGlobalAlpha) {
  const Canvas start = Ramp();
  const TImage image = Ramp(255);
  for (int k = 0; k < 256; ++k) {
    Canvas c = start;
    c.SetBlend(ALPHABLEND);
    c.SetAlpha(k / 255.0f);
    const uint32_t a = Alpha255(c);
    ASSERT_EQ(a, static_cast<uint32_t>(k));
    c.DrawImage(image, 0, 0, 0);
    const int bad = FirstDifference(c, [&, src = image.FramePixels(0)](int i) {
      return Blended(src[i], start.Pixels()[i], a);
    });
    ASSERT_EQ(bad, -1) << "alpha " << a;
  }
}

TEST_P(RowLoopsTest, RectBlendsEveryColourOverEveryValueAtEveryAlpha) {
  const Canvas start = Ramp();
  for (int k = 1; k < 255; ++k) {
    Canvas c = start;
    c.SetBlend(ALPHABLEND);
    c.SetAlpha(k / 255.0f);
    for (int y = 0; y < 256; ++y) {
      c.SetColor(y, 255 - y, y);
      c.DrawRect(0, y, 256, 1);
    }
    const int bad = FirstDifference(c, [&](int i) {
      return Blended(Rgb(i / 256, 255 - i / 256, i / 256), start.Pixels()[i], k);
    });
    ASSERT_EQ(bad, -1) << "alpha " << k;
  }
}

TEST_P(RowLoopsTest, ColourMultipliesEverySourceValueByEveryColourValue) {
  const TImage image = Ramp(255);
  for (int k = 0; k < 256; ++k) {
    Canvas c(256, 256);
    c.SetColor(k, 255 - k, k);
    c.DrawImage(image, 0, 0, 0);
    const int bad = FirstDifference(c, [&, src = image.FramePixels(0)](int i) {
      const uint32_t s = src[i];
      return Rgb(Rounded(Ch(s, 16) * k), Rounded(Ch(s, 8) * (255 - k)), Rounded(Ch(s, 0) * k));
    });
    ASSERT_EQ(bad, -1) << "colour " << k;
  }
}

// ---- random draws against the one-pixel-at-a-time rules ----------------------------------------

struct Random {
  std::mt19937 rng;
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  // Whole numbers most of the time, else eighths: exact in float and double alike.
  float Coord(int lo, int hi) { return Chance(60) ? Int(lo, hi) : Int(lo * 8, hi * 8) / 8.0f; }
};

TImage RandomImage(Random& r, int w, int h) {
  TImage image(w, h, r.Int(1, 2), 0);
  // opaque, glyph-like, any alpha, transparent, opaque rows, ink of one colour
  const int kind = r.Int(0, 5);
  const uint32_t ink = static_cast<uint32_t>(r.Int(0, 0xFFFFFF));
  for (int f = 0; f < image.Frames(); ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t alpha = 0;
        switch (kind) {
          case 0:
            alpha = 255;
            break;
          case 1:
            alpha = r.Chance(50) ? 255 : 0;
            break;
          case 2:
            alpha = r.Int(0, 255);
            break;
          case 3:
            alpha = 0;
            break;
          case 4:
            alpha = y % 2 ? 255 : r.Int(0, 255);
            break;
          case 5:
            alpha = r.Chance(50) ? 255 : 0;
            break;
        }
        uint32_t rgb = kind == 1 ? 0xFFFFFF : static_cast<uint32_t>(r.Int(0, 0xFFFFFF));
        if (kind == 5 && alpha == 255) rgb = ink;
        image.FramePixels(f)[y * w + x] = alpha << 24 | rgb;
      }
  return image;
}

TImage RandomImage(Random& r) {
  return RandomImage(r, r.Chance(30) ? r.Int(1, 9) : r.Int(1, 70), r.Int(1, 12));
}

void RandomState(Random& r, Canvas& c) {
  if (r.Chance(40))
    c.SetColor(255, 255, 255);
  else
    c.SetColor(r.Int(0, 255), r.Int(0, 255), r.Int(0, 255));
  const float alphas[] = {0.0f, 1.0f, 0.5f, 0.3f, r.Int(0, 1000) / 1000.0f};
  c.SetAlpha(alphas[r.Int(0, 4)]);
  const int blends[] = {ALPHABLEND, ALPHABLEND, SOLIDBLEND, 0, 2};
  c.SetBlend(blends[r.Int(0, 4)]);
  if (r.Chance(50))
    c.SetViewport(0, 0, c.Width(), c.Height());
  else
    c.SetViewport(r.Int(-10, c.Width()), r.Int(-10, c.Height()), r.Int(0, 80), r.Int(0, 60));
  const float scales[] = {1, 1, 1, 2, 3, 0.5f, 1.5f, 0.375f, r.Int(1, 32) / 8.0f, 0, -1};
  c.SetScale(scales[r.Int(0, 10)], r.Chance(70) ? c.CurrentScale().x : scales[r.Int(0, 10)]);
}

TEST_P(RowLoopsTest, RandomDrawsMatchThePixelRules) {
  Random r{std::mt19937(20240611)};
  for (int round = 0; round < 1000; ++round) {
    Canvas c(r.Int(1, 72), r.Int(1, 40));
    c.SetColor(r.Int(0, 255), r.Int(0, 255), r.Int(0, 255));
    c.DrawRect(0, 0, 100, 100);
    std::vector<uint32_t> want = PixelsOf(c);
    for (int op = 0; op < 12; ++op) {
      RandomState(r, c);
      std::string what;
      switch (r.Int(0, 6)) {
        case 0: {
          const float x = r.Coord(-20, 80), y = r.Coord(-20, 50);
          const float w = r.Coord(-2, 90), h = r.Coord(-2, 50);
          c.DrawRect(x, y, w, h);
          RefRect(c, want, x, y, w, h);
          what = "rect";
          break;
        }
        case 1: {
          const int x1 = r.Int(-20, 90), y1 = r.Int(-20, 50);
          const int x2 = r.Chance(20) ? x1 : r.Int(-20, 90);
          const int y2 = r.Chance(30) ? y1 : r.Int(-20, 50);
          c.DrawLine(x1, y1, x2, y2);
          RefLine(c, want, x1, y1, x2, y2);
          what = "line";
          break;
        }
        case 4: {
          const uint32_t argb = 0xFF000000u | static_cast<uint32_t>(r.Int(0, 0xFFFFFF));
          c.Clear(argb);
          std::fill(want.begin(), want.end(), argb);
          continue;  // reading the pixels now would carry the clear out before the next draw
        }
        case 5: {  // a rectangle or an image over the whole canvas (or all but its edge)
          const int dx = r.Int(-1, 2), dy = r.Int(-1, 2);
          if (r.Chance(40)) {
            const float w = c.Width() + dx + r.Int(-1, 2), h = c.Height() + dy + r.Int(-1, 2);
            c.DrawRect(-dx, -dy, w, h);
            RefRect(c, want, -dx, -dy, w, h);
            what = "cover rect";
            break;
          }
          const TImage image = RandomImage(r, std::max(1, c.Width() + dx + r.Int(-1, 2)),
                                           std::max(1, c.Height() + dy + r.Int(-1, 2)));
          if (r.Chance(50)) c.SetViewport(0, 0, c.Width(), c.Height());
          c.DrawImage(image, -dx, -dy, 0);
          RefImage(c, want, image, -dx, -dy, 0);
          what = "cover " + std::to_string(image.Width()) + "x" + std::to_string(image.Height());
          break;
        }
        case 6: {  // a run of images side by side, as text draws its glyphs
          std::vector<TImage> images;
          std::vector<TImagePlace> places;
          const int count = r.Int(1, 6);
          images.reserve(count);
          float x = r.Coord(-30, 75);
          const float y = r.Coord(-15, 42);
          for (int i = 0; i < count; ++i) {
            images.push_back(RandomImage(r));
            places.push_back({&images.back(), x, y});
            x += static_cast<float>(r.Int(-2, 10));
          }
          c.DrawImages(places.data(), places.size());
          for (const TImagePlace& place : places)
            RefImage(c, want, *place.image, place.x, place.y, 0);
          what = "run of " + std::to_string(count) + " images";
          break;
        }
        default: {
          const TImage image = RandomImage(r);
          const float x = r.Coord(-30, 75), y = r.Coord(-15, 42);
          const int frame = r.Int(0, 2);
          c.DrawImage(image, x, y, frame);
          RefImage(c, want, image, x, y, frame);
          what = "image " + std::to_string(image.Width()) + "x" + std::to_string(image.Height());
          break;
        }
      }
      ASSERT_EQ(PixelsOf(c), want) << "round " << round << " op " << op << ": " << what;
    }
  }
}

// A line of stencils narrower than a vector over clean tiles is written whole, background too, in
// vector-wide steps: none may reach past the line's last pixel, whether the line ends there or
// the viewport clips it.
TEST_P(RowLoopsTest, ALineOfStencilsWritesNothingPastItsEnd) {
  TImage glyph(3, 8, 1, 0);  // ink in its middle column
  for (int y = 0; y < 8; ++y) glyph.FramePixels(0)[y * 3 + 1] = 0xFFFFFFFFu;
  const struct {
    const char* what;
    int glyphs;
    int viewport_w;
  } cases[] = {{"ending at the red tile", 7, 128}, {"clipped by the viewport", 12, 64}};
  for (const auto& t : cases) {
    Canvas c(128, 8);
    c.SetColor(255, 0, 0);
    c.DrawRect(64, 0, 64, 8);
    c.SetColor(255, 255, 255);
    c.SetBlend(ALPHABLEND);
    c.SetViewport(0, 0, t.viewport_w, 8);
    std::vector<TImagePlace> line;
    for (int i = 0; i < t.glyphs; ++i)
      line.push_back({&glyph, static_cast<float>(43 + 3 * i), 0, 0xFFFFFFFFu});
    c.DrawImages(line.data(), line.size());
    for (int x = 0; x < 128; ++x) {
      uint32_t want = x >= 64 ? 0xFFFF0000u : 0xFF000000u;
      if (x >= 43 && x < 64 && (x - 43) % 3 == 1) want = 0xFFFFFFFFu;
      for (int y = 0; y < 8; ++y) ASSERT_EQ(c.Pixel(x, y), want) << t.what << " at " << x;
    }
  }
}

// A line whose stated width ends inside a glyph draws the glyphs before it and nothing past it,
// over a clean box (written whole) and over drawn pixels (kept where the glyphs are clear). The
// line ends two pixels before a red tile, which must stay red.
TEST_P(RowLoopsTest, AStencilLineStopsAtItsWidth) {
  TImage glyph(3, 8, 1, 0);  // ink in its first two columns
  for (int y = 0; y < 8; ++y)
    glyph.FramePixels(0)[y * 3] = glyph.FramePixels(0)[y * 3 + 1] = 0xFFFFFFFFu;
  const uint32_t* pixels[] = {glyph.FramePixels(0)};
  std::vector<uint8_t> mask(StencilMaskSize(3, 8));
  MakeStencilMask(pixels[0], 3, 8, mask.data());
  const uint8_t* masks[] = {mask.data()};
  const int32_t widths[] = {3};
  const uint32_t line[] = {0, 0, 0, 0, 0};
  for (bool over_red : {false, true}) {
    Canvas c(64, 8);
    c.SetColor(255, 0, 0);
    c.DrawRect(over_red ? 0 : 32, 0, 64, 8);
    c.SetColor(255, 255, 255);
    c.SetBlend(ALPHABLEND);
    ASSERT_TRUE(c.DrawStencilLine({pixels, masks, widths, 8, 0xFFFFFFFFu, line, 5, 10, 22, 0}));
    for (int x = 0; x < 64; ++x) {
      const bool ink = x >= 22 && x < 31 && (x - 22) % 3 != 2;
      const uint32_t back = over_red || x >= 32 ? 0xFFFF0000u : 0xFF000000u;
      for (int y = 0; y < 8; ++y)
        ASSERT_EQ(c.Pixel(x, y), ink ? 0xFFFFFFFFu : back)
            << "over red " << over_red << " at " << x;
    }
  }
}

TEST_P(RowLoopsTest, CaptureMatchesTheBufferWithBlackOutside) {
  Random r{std::mt19937(7)};
  for (int round = 0; round < 200; ++round) {
    Canvas c(r.Int(1, 40), r.Int(1, 30));
    for (int i = 0; i < c.Width() * c.Height(); ++i)
      c.Pixels()[i] = 0xFF000000u | static_cast<uint32_t>(r.Int(0, 0xFFFFFF));
    if (r.Chance(30)) c.Clear(0xFF000000u | static_cast<uint32_t>(r.Int(0, 0xFFFFFF)));
    const Canvas before = c;
    TImage image(r.Int(0, 50), r.Int(0, 35), 1, 0);
    const int x = r.Int(-60, 45), y = r.Int(-40, 35);
    c.Capture(image, x, y);
    for (int j = 0; j < image.Height(); ++j)
      for (int i = 0; i < image.Width(); ++i) {
        const uint32_t got = image.FramePixels(0)[j * image.Width() + i];
        const int bx = x + i, by = y + j;
        const bool inside = bx >= 0 && by >= 0 && bx < c.Width() && by < c.Height();
        ASSERT_EQ(got, inside ? before.Pixel(bx, by) : 0xFF000000u) << "round " << round;
      }
  }
}

// Clears refill only what was drawn since the last clear in the same colour, and UpdateCopy
// looks only at what was written since it last ran: both must agree with drawing everything.
TEST(CanvasChanges, RandomFramesKeepTheBufferAndItsCopyExact) {
  Random r{std::mt19937(1217)};
  for (int round = 0; round < 300; ++round) {
    Canvas c(r.Int(1, 300), r.Int(1, 90));
    const int w = c.Width(), h = c.Height();
    std::vector<uint32_t> want(static_cast<size_t>(w) * h, 0xFF000000u), copy;
    const uint32_t colours[] = {0xFF000000u, 0xFF000000u, 0xFF203040u};
    for (int op = 0; op < 40; ++op) {
      RandomState(r, c);
      std::string what;
      switch (r.Int(0, 6)) {
        case 0: {
          const float x = r.Coord(-20, w + 10), y = r.Coord(-20, h + 10);
          const float rw = r.Coord(-2, w / 2 + 10), rh = r.Coord(-2, h / 2 + 10);
          c.DrawRect(x, y, rw, rh);
          RefRect(c, want, x, y, rw, rh);
          what = "rect";
          break;
        }
        case 1: {
          const int x1 = r.Int(-20, w + 20), y1 = r.Int(-20, h + 20), x2 = r.Int(-20, w + 20);
          const int y2 = r.Chance(30) ? y1 : r.Int(-20, h + 20);
          c.DrawLine(x1, y1, x2, y2);
          RefLine(c, want, x1, y1, x2, y2);
          what = "line";
          break;
        }
        case 2: {  // small images, or ones that can cover whole tiles, or a run of small ones,
                   // some of them stencils that say so
          if (r.Chance(30)) {
            std::vector<TImage> images;
            std::vector<TImagePlace> places;
            const int count = r.Int(1, 40);
            images.reserve(count);
            float x = r.Coord(-30, w + 5), y = r.Coord(-15, h + 5);
            // A line of text: images of one height side by side, as a font's glyphs are.
            const bool line = r.Chance(40);
            const int line_height = r.Int(1, 12);
            for (int i = 0; i < count; ++i) {
              const int iw = r.Int(1, 9);
              images.push_back(RandomImage(r, iw, line ? line_height : r.Int(1, 12)));
              const uint32_t ink = r.Chance(line ? 95 : 70) ? StencilInk(images.back()) : 0;
              places.push_back({&images.back(), x, y, ink});
              if (line) {
                x += static_cast<float>(iw);
                continue;
              }
              x += static_cast<float>(r.Chance(80) ? r.Int(0, 9) : r.Int(-40, 40));
              if (r.Chance(20)) y += static_cast<float>(r.Int(-10, 10));
            }
            if (r.Chance(70)) c.SetScale(1, 1);
            c.DrawImages(places.data(), places.size());
            for (const TImagePlace& place : places)
              RefImage(c, want, *place.image, place.x, place.y, 0);
            ASSERT_EQ(PixelsOf(c), want) << "round " << round << " op " << op << ": run of images";
            continue;
          }
          const TImage image =
              r.Chance(50) ? RandomImage(r) : RandomImage(r, r.Int(30, 90), r.Int(8, 30));
          const float x = r.Coord(-30, w + 5), y = r.Coord(-15, h + 5);
          c.DrawImage(image, x, y, 0);
          RefImage(c, want, image, x, y, 0);
          what = "image";
          break;
        }
        case 3: {  // written directly
          const int i = r.Int(0, w * h - 1);
          const uint32_t argb = 0xFF000000u | static_cast<uint32_t>(r.Int(0, 0xFFFFFF));
          c.Pixels()[i] = want[i] = argb;
          what = "direct write";
          break;
        }
        case 4:
        case 5: {
          const uint32_t argb = colours[r.Int(0, 2)];
          c.Clear(argb);
          std::fill(want.begin(), want.end(), argb);
          what = "clear";
          break;
        }
        default: {
          const bool differs = copy != want;
          ASSERT_EQ(c.UpdateCopy(copy), differs) << "round " << round << " op " << op;
          ASSERT_EQ(copy, want) << "round " << round << " op " << op;
          continue;
        }
      }
      if (r.Chance(30)) {
        ASSERT_EQ(PixelsOf(c), want) << "round " << round << " op " << op << ": " << what;
      }
    }
  }
}

// After a clear, a tile drawn in the frame before holds old pixels until it is drawn into; a
// draw that reads what it covers must see the clear colour there.
TEST(CanvasChanges, DrawsOverAClearedTileSeeTheClearColour) {
  const TImage clear_image(32, 8, 1, 0);  // every pixel transparent
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    uint32_t want;
  } cases[] = {
      {"opaque rect", [](Canvas& c) { c.DrawRect(32, 8, 32, 8); }, 0xFFFFFFFFu},
      {"half-alpha rect",
       [](Canvas& c) {
         c.SetBlend(ALPHABLEND);
         c.SetAlpha(0.5f);
         c.DrawRect(32, 8, 32, 8);
       },
       0xFF808080u},
      {"transparent image",
       [&](Canvas& c) {
         c.SetBlend(ALPHABLEND);
         c.DrawImage(clear_image, 32, 8, 0);
       },
       0xFF000000u},
  };
  for (const Case& t : cases) {
    Canvas c(96, 24);
    c.SetColor(255, 0, 0);
    c.DrawRect(0, 0, 96, 24);
    c.Clear();
    c.SetColor(255, 255, 255);
    t.draw(c);
    EXPECT_EQ(c.Pixel(40, 10), t.want) << t.what;
    EXPECT_EQ(c.Pixel(10, 10), 0xFF000000u) << t.what;
  }
}

TEST(CanvasChanges, AnUnchangedFrameLeavesTheCopyAsItIs) {
  Canvas c(200, 100);
  std::vector<uint32_t> copy;
  auto frame = [&](float x) {
    c.Clear();
    c.SetColor(200, 0, 0);
    c.DrawRect(x, 10, 30, 20);
  };
  frame(10);
  EXPECT_TRUE(c.UpdateCopy(copy)) << "the first copy is made whole";
  frame(10);
  EXPECT_FALSE(c.UpdateCopy(copy));
  frame(150);  // moved to another tile: the old place is cleared, the new one drawn
  EXPECT_TRUE(c.UpdateCopy(copy));
  EXPECT_EQ(copy[15 * 200 + 15], 0xFF000000u);
  EXPECT_EQ(copy[15 * 200 + 155], 0xFFC80000u);
}

// ---- frames that repeat the one before ----------------------------------------------------------

// Glyphs for lines of stencils: one ink, one height, one wider than an AVX2 vector.
struct StencilGlyphs {
  std::vector<TImage> images;
  std::vector<const uint32_t*> pixels;
  std::vector<std::vector<uint8_t>> mask_bytes;
  std::vector<const uint8_t*> masks;
  std::vector<int32_t> widths;

  StencilGlyphs() {
    for (int w : {3, 5, 9}) {
      TImage& glyph = images.emplace_back(w, 6, 1, 0);
      for (int i = 0; i < w * 6; ++i)
        if ((i * 7 + w) % 3 != 0) glyph.FramePixels(0)[i] = 0xFFFFFFFFu;
    }
    for (TImage& glyph : images) {
      pixels.push_back(glyph.FramePixels(0));
      std::vector<uint8_t>& mask =
          mask_bytes.emplace_back(StencilMaskSize(glyph.Width(), glyph.Height()));
      MakeStencilMask(pixels.back(), glyph.Width(), glyph.Height(), mask.data());
      widths.push_back(glyph.Width());
    }
    for (const std::vector<uint8_t>& mask : mask_bytes) masks.push_back(mask.data());
  }
};

// One draw with the state it is drawn in, to play on two canvases alike.
struct FrameOp {
  int kind;  // 0 rect, 1 line, 2 image, 3 a line of stencil glyphs (`image` says which)
  TColor colour;
  float alpha;
  int blend;
  TRect viewport;
  TScale scale;
  float v[4];
  int image;

  void Play(Canvas& c, const std::vector<TImage>& images) const {
    c.SetColor(colour.r, colour.g, colour.b);
    c.SetAlpha(alpha);
    c.SetBlend(blend);
    c.SetViewport(viewport.x, viewport.y, viewport.w, viewport.h);
    c.SetScale(scale.x, scale.y);
    if (kind == 0)
      c.DrawRect(v[0], v[1], v[2], v[3]);
    else if (kind == 1)
      c.DrawLine(v[0], v[1], v[2], v[3]);
    else if (kind == 2)
      c.DrawImage(images[image], v[0], v[1], 0);
    else
      PlayStencilLine(c);
  }

  // As the font draws a line: whole when the canvas takes it, else glyph by glyph.
  void PlayStencilLine(Canvas& c) const {
    static const StencilGlyphs glyphs;
    std::vector<uint32_t> line;
    for (int i = 0; i < 2 + 2 * image; ++i) line.push_back(static_cast<uint32_t>((i + image) % 3));
    const int x = static_cast<int>(v[0]), y = static_cast<int>(v[1]);
    int64_t width = 0;
    for (uint32_t g : line) width += glyphs.widths[g];
    if (c.DrawStencilLine({glyphs.pixels.data(), glyphs.masks.data(), glyphs.widths.data(), 6,
                           0xFFFFFFFFu, line.data(), line.size(), width, x, y}))
      return;
    std::vector<TImagePlace> places;
    int at = x;
    for (uint32_t g : line) {
      places.push_back(
          {&glyphs.images[g], static_cast<float>(at), static_cast<float>(y), 0xFFFFFFFFu});
      at += glyphs.widths[g];
    }
    c.DrawImages(places.data(), places.size());
  }
};

FrameOp RandomFrameOp(Random& r, int w, int h, int images) {
  FrameOp op{};
  op.kind = r.Int(0, 3);
  op.colour = r.Chance(40) ? TColor{} : TColor{r.Int(0, 255), r.Int(0, 255), r.Int(0, 255)};
  const float alphas[] = {1.0f, 1.0f, 0.5f, 0.0f};
  op.alpha = alphas[r.Int(0, 3)];
  op.blend = r.Chance(60) ? ALPHABLEND : SOLIDBLEND;
  op.viewport = r.Chance(70) ? TRect{0, 0, w, h}
                             : TRect{r.Int(-5, w), r.Int(-5, h), r.Int(0, w), r.Int(0, h)};
  op.scale = r.Chance(80) ? TScale{} : TScale{1.5f, 2};
  const float x = r.Coord(-10, w), y = r.Coord(-10, h);
  op.v[0] = x, op.v[1] = y;
  op.v[2] = op.kind == 1 ? r.Int(-10, w + 10) : r.Coord(0, w / 2 + 5);
  op.v[3] = op.kind == 1 ? r.Int(-10, h + 10) : r.Coord(0, h / 2 + 5);
  op.image = r.Int(0, images - 1);
  return op;
}

// `replayed` has the frame recorder on and may skip drawing a frame that repeats the last; `drawn`
// has it off and draws every frame.
TEST(CanvasReplay, FramesThatRepeatOrChangeGiveTheSamePixelsAsDrawingEachOne) {
  Random r{std::mt19937(4242)};
  for (int round = 0; round < 200; ++round) {
    const int w = r.Int(1, 160), h = r.Int(1, 70);
    Canvas replayed(w, h), drawn(w, h);
    replayed.SetFrameRecorder(true);
    std::vector<TImage> images;
    for (int i = 0; i < 3; ++i) images.push_back(RandomImage(r));
    std::vector<FrameOp> ops;
    for (int i = r.Int(0, 12); i > 0; --i) ops.push_back(RandomFrameOp(r, w, h, 3));
    uint32_t clear = 0xFF000000u;
    std::vector<uint32_t> copy;
    // Calm rounds change at most every other frame; busy ones change every frame, long enough
    // for the canvas to stop recording them and take it up again.
    const bool busy = round % 2;
    for (int frame = 0; frame < 40; ++frame) {
      std::string change = "none";
      switch (frame == 0 ? 0 : busy ? r.Int(1, 7) : frame % 2 ? 0 : r.Int(0, 9)) {
        case 1:
          if (!ops.empty()) ops[r.Int(0, static_cast<int>(ops.size()) - 1)].v[0] += 1;
          change = "moved";
          break;
        case 2:
          if (!ops.empty()) ops[r.Int(0, static_cast<int>(ops.size()) - 1)].colour.g ^= 0x55;
          change = "recoloured";
          break;
        case 3:
          if (!ops.empty()) ops.pop_back();
          change = "fewer";
          break;
        case 4:
          ops.push_back(RandomFrameOp(r, w, h, 3));
          change = "more";
          break;
        case 5: {
          TImage& image = images[r.Int(0, 2)];
          image.FramePixels(0)[r.Int(0, image.Width() * image.Height() - 1)] ^= 0xFF00FF00u;
          change = "image pixel";
          break;
        }
        case 6:
          clear = clear == 0xFF000000u ? 0xFF102030u : 0xFF000000u;
          change = "clear colour";
          break;
        case 7: {  // written directly after the last frame
          const int i = r.Int(0, w * h - 1);
          replayed.Pixels()[i] = drawn.Pixels()[i] = 0xFF00FF00u;
          change = "direct write";
          break;
        }
      }
      for (Canvas* c : {&replayed, &drawn}) c->Clear(clear);
      const int read_at = r.Chance(30) ? r.Int(0, static_cast<int>(ops.size())) : -1;
      for (size_t i = 0; i <= ops.size(); ++i) {
        if (static_cast<int>(i) == read_at) {
          replayed.Flush();
          ASSERT_EQ(PixelsOf(replayed), PixelsOf(drawn))
              << "round " << round << " frame " << frame << " (" << change << "), read at " << i;
        }
        if (i == ops.size()) break;
        ops[i].Play(replayed, images);
        ops[i].Play(drawn, images);
      }
      const std::vector<uint32_t> want = PixelsOf(drawn);
      replayed.Flush();
      const bool differs = copy != want;
      ASSERT_EQ(replayed.UpdateCopy(copy), differs)
          << "round " << round << " frame " << frame << " (" << change << ")";
      ASSERT_EQ(copy, want) << "round " << round << " frame " << frame << " (" << change << ")";
      ASSERT_EQ(PixelsOf(replayed), want)
          << "round " << round << " frame " << frame << " (" << change << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, RowLoopsTest, ::testing::Values(RowLoops::SSE2, RowLoops::AVX2),
                         [](const auto& info) {
                           return std::string(info.param == RowLoops::SSE2 ? "SSE2" : "AVX2");
                         });

}  // namespace
}  // namespace bevel
