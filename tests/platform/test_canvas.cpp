// The software renderer's pixel rules, on small canvases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/canvas.hpp"

namespace bevel {
namespace {

// Draws rectangles, lines and images on canvases a few pixels wide and compares the buffer with
// results worked out by hand. Tests about which pixels are hit go through Picture, which turns the
// buffer into text; tests about colour arithmetic read packed 0xAARRGGBB values with Pixel.
// Colour, alpha, blend, scale and viewport persist on a canvas between draws, so each test builds
// its own canvases and sets state before the draw it affects. The clipped-line test instead uses
// an unclipped canvas as its reference.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The canvas as rows of '#' (not black) and '.' (black), for readable expectations.
std::string Picture(const Canvas& c) {
  std::string s;
  for (int y = 0; y < c.Height(); ++y) {
    // The whole 32-bit word is compared, so black with an alpha other than 255 would show as '#'.
    // An opaque black pixel that was drawn looks the same as one never touched.
    for (int x = 0; x < c.Width(); ++x) s += c.Pixel(x, y) == kBlack ? '.' : '#';
    s += '\n';
  }
  return s;
}

TEST(Canvas, StartsBlackAndOpaqueWithDefaultState) {
  Canvas c(4, 3);
  EXPECT_EQ(c.Pixel(0, 0), kBlack);
  EXPECT_EQ(c.Pixel(3, 2), kBlack);
  EXPECT_EQ(c.CurrentColor(), (TColor{255, 255, 255}));
  EXPECT_EQ(c.CurrentAlpha(), 1.0f);
  EXPECT_EQ(c.CurrentViewport(), (TRect{0, 0, 4, 3}));
  EXPECT_EQ(c.CurrentScale().x, 1.0f);
}

TEST(Canvas, RectCoversPixelsWhoseCentresLieInside) {
  Canvas c(6, 4);
  c.DrawRect(1, 1, 3, 2);
  EXPECT_EQ(Picture(c),
            "......\n"
            ".###..\n"
            ".###..\n"
            "......\n");
  Canvas f(4, 1);
  f.DrawRect(0.5f, 0, 1, 1);  // centre 0.5 is inside [0.5, 1.5), centre 1.5 is not
  EXPECT_EQ(Picture(f), "#...\n");
}

TEST(Canvas, EmptyAndNonFiniteRectsDrawNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    // Besides plain NaN, zero and negative sizes, {-inf, 0, inf, 2} has a right edge of -inf +
    // inf, which is NaN, and 1e30 is finite but far beyond the range of an int.
    float x, y, w, h;
  } cases[] = {{1, 1, 0, 2},   {1, 1, 2, 0},   {1, 1, -3, 2},     {nan, 0, 2, 2},  {0, 0, nan, 2},
               {inf, 0, 2, 2}, {0, 0, 2, inf}, {-inf, 0, inf, 2}, {1e30f, 0, 5, 5}};
  for (const Case& k : cases) {
    // A fresh canvas per case keeps a stray pixel from one case out of the next one's result.
    Canvas c(4, 4);
    c.DrawRect(k.x, k.y, k.w, k.h);
    EXPECT_EQ(Picture(c), "....\n....\n....\n....\n")
        << k.x << "," << k.y << " " << k.w << "x" << k.h;
  }
}

TEST(Canvas, HugeRectIsClippedToTheViewport) {
  Canvas c(5, 4);
  c.SetViewport(1, 1, 3, 2);
  // The right edge is -1e30 + 2e30 = 1e30, so the rectangle spans the canvas, and the viewport
  // alone decides that columns 1 to 3 and rows 1 to 2 are filled.
  c.DrawRect(-1e30f, -1e30f, 2e30f, 2e30f);
  EXPECT_EQ(Picture(c),
            ".....\n"
            ".###.\n"
            ".###.\n"
            ".....\n");
}

TEST(Canvas, ViewportIsClippedToTheBuffer) {
  Canvas c(10, 10);
  // Clipping moves the edges rather than shifting the box: x runs from -5 to 3 and keeps 0 to 3,
  // so w is 3; y runs from 8 to 108 and keeps 8 to 10, so h is 2.
  c.SetViewport(-5, 8, 8, 100);
  EXPECT_EQ(c.CurrentViewport(), (TRect{0, 8, 3, 2}));
  // A viewport wholly outside the buffer becomes empty, and draws through it must leave the buffer
  // alone.
  c.SetViewport(20, 20, 5, 5);
  EXPECT_EQ(c.CurrentViewport().w, 0);
  c.DrawRect(0, 0, 10, 10);
  c.DrawLine(0, 0, 9, 9);
  EXPECT_EQ(c.Pixel(5, 5), kBlack);
}

TEST(Canvas, LinesIncludeBothEndPoints) {
  Canvas c(6, 5);
  c.DrawLine(1, 1, 4, 1);
  // Drawn upwards, so end points given in descending order must work too; the next line has equal
  // end points and still marks one pixel.
  c.DrawLine(0, 4, 0, 2);
  c.DrawLine(5, 4, 5, 4);
  EXPECT_EQ(Picture(c),
            "......\n"
            ".####.\n"
            "#.....\n"
            "#.....\n"
            "#....#\n");
}

TEST(Canvas, DiagonalAndShallowLines) {
  Canvas c(7, 4);
  c.DrawLine(0, 0, 3, 3);
  // Two steps in x for one in y: the midpoint x = 5 lies exactly between rows 0 and 1 and goes to
  // row 1, away from the start point.
  c.DrawLine(6, 0, 4, 1);
  EXPECT_EQ(Picture(c),
            "#.....#\n"
            ".#..##.\n"
            "..#....\n"
            "...#...\n");
}

// Clipping must choose exactly the pixels the unclipped line has inside the viewport.
TEST(Canvas, ClippedLinesKeepTheirPixels) {
  std::mt19937 rng(12345);
  // The range reaches well past the 20×20 buffer on every side, so lines may cross it, start or
  // end inside it, or miss it altogether.
  std::uniform_int_distribution<int> coord(-40, 60);
  for (int i = 0; i < 500; ++i) {
    float x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    Canvas full(20, 20), clipped(20, 20);
    full.DrawLine(x1, y1, x2, y2);
    clipped.SetViewport(3, 5, 11, 9);
    clipped.DrawLine(x1, y1, x2, y2);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        // The viewport (3, 5, 11, 9) written as half-open ranges: 3 + 11 = 14 and 5 + 9 = 14.
        bool inside = x >= 3 && x < 14 && y >= 5 && y < 14;
        uint32_t expected = inside ? full.Pixel(x, y) : kBlack;
        ASSERT_EQ(clipped.Pixel(x, y), expected)
            << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << " at " << x << "," << y;
      }
  }
}

TEST(Canvas, FarOffAndNonFiniteLinesAreSafe) {
  Canvas c(8, 8);
  c.DrawLine(-1e9f, -1e9f, 1e9f, 1e9f);  // the main diagonal, from far away
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.Pixel(i, i), kWhite) << i;
  Canvas d(8, 8);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  d.DrawLine(nan, 0, 5, 5);
  d.DrawLine(0, 0, inf, 5);
  // Both ends lie left of the buffer and are too large for an int, so nothing may be drawn.
  d.DrawLine(-1e30f, 3, -1e29f, 4);
  EXPECT_EQ(Picture(d), Picture(Canvas(8, 8)));
}

TEST(Canvas, ColourMultipliesAndAlphaBlends) {
  Canvas c(2, 1);
  c.SetColor(100, 150, 200);
  c.DrawRect(0, 0, 2, 1);
  c.SetBlend(ALPHABLEND);
  c.SetColor(255, 0, 0);
  // 0.5 · 255 = 127.5 rounds up to 128, leaving 127 for the destination: red is (255·128 + 100·127
  // + 127)/255 = 178.
  c.SetAlpha(0.5f);  // 128 of 255
  c.DrawRect(0, 0, 1, 1);
  // (src·a + dst·(255 − a) + 127) / 255 per channel
  EXPECT_EQ(c.Pixel(0, 0), 0xFFB24B64u);  // 178, 75, 100
  EXPECT_EQ(c.Pixel(1, 0), 0xFF6496C8u);  // untouched
}

TEST(Canvas, SolidModeIgnoresAlpha) {
  Canvas c(1, 1);
  // No SetBlend call comes first, so this also pins down that a new canvas overwrites instead of
  // blending.
  c.SetAlpha(0.3f);
  c.SetColor(10, 20, 30);
  c.DrawRect(0, 0, 1, 1);
  EXPECT_EQ(c.Pixel(0, 0), 0xFF0A141Eu);
}

// Pixels are given row by row from the top. The copy has no bounds check, so the list must not
// hold more than w·h values.
TImage Image(int w, int h, std::initializer_list<uint32_t> pixels) {
  TImage image(w, h, 1, 0);
  std::copy(pixels.begin(), pixels.end(), image.FramePixels(0));
  return image;
}

TEST(Canvas, ImagesAreModulatedAndBlendedByTheirAlpha) {
  TImage image = Image(3, 1, {0xFFFFFFFF, 0x00FFFFFF, 0x80FFFFFF});
  Canvas c(3, 1);
  c.SetColor(0, 0, 200);
  c.DrawRect(0, 0, 3, 1);
  c.SetBlend(ALPHABLEND);
  c.SetColor(255, 0, 0);
  c.DrawImage(image, 0, 0, 0);
  EXPECT_EQ(c.Pixel(0, 0), 0xFFFF0000u);  // opaque ink in the current colour
  EXPECT_EQ(c.Pixel(1, 0), 0xFF0000C8u);  // transparent: background stays
  EXPECT_EQ(c.Pixel(2, 0), 0xFF800064u);  // a = 128: (255·128 + 127)/255, (200·127 + 127)/255
}

// What lets the canvas draw an image as a stencil: opaque pixels of one colour, the others
// fully transparent whatever their colour bits.
TEST(Canvas, StencilInkIsTheOneOpaqueColourOfAnImage) {
  // A result of 0 means the image is not a stencil, which cannot be confused with an ink because
  // inks have alpha 255. An image without any opaque pixel still counts as a stencil, but an image
  // of no size does not.
  const struct {
    TImage image;
    uint32_t ink;
  } cases[] = {
      {Image(3, 1, {0xFFFFFFFF, 0x00123456, 0xFFFFFFFF}), 0xFFFFFFFF},
      {Image(2, 1, {0x00000000, 0xFF102030}), 0xFF102030},
      {Image(2, 1, {0x00FFFFFF, 0x00000000}), 0xFF000000},  // no ink: draws nothing
      {Image(2, 1, {0xFFFFFFFF, 0xFFFFFFFE}), 0},           // two colours
      {Image(2, 1, {0xFFFFFFFF, 0x80FFFFFF}), 0},           // partial alpha
      {Image(2, 1, {0x01000000, 0x00000000}), 0},
      {Image(0, 0, {}), 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(StencilInk(cases[i].image), cases[i].ink) << "case " << i;
}

TEST(Canvas, ImageColourMultiplication) {
  TImage image = Image(1, 1, {0xFF804020});
  Canvas c(1, 1);
  c.SetBlend(ALPHABLEND);
  c.SetColor(128, 255, 0);
  c.DrawImage(image, 0, 0, 0);
  EXPECT_EQ(c.Pixel(0, 0), 0xFF404000u);  // (0x80·128 + 127)/255 = 64, 0x40, 0
}

TEST(Canvas, ImagesAreClippedAndScaledNearestNeighbour) {
  // White on one diagonal and opaque black on the other, so a swapped row or column would change
  // the picture.
  TImage image = Image(2, 2, {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF});
  Canvas c(6, 5);
  // Scale enlarges the image but not its position: it still starts at (1, 1). Column 3 samples
  // (3.5 − 1)/2 = 1.25, which is source column 1.
  c.SetScale(2, 2);
  c.DrawImage(image, 1, 1, 0);
  EXPECT_EQ(Picture(c),
            "......\n"
            ".##...\n"
            ".##...\n"
            "...##.\n"
            "...##.\n");
  Canvas d(3, 3);
  d.DrawImage(image, -1, -1, 0);  // only the bottom-right pixel lands
  EXPECT_EQ(Picture(d), "#..\n...\n...\n");
  // Drawing frame 0 here instead would turn pixel (1, 1) white, so the unchanged picture shows
  // that nothing was drawn.
  d.DrawImage(image, 0, 0, 1);  // no such frame
  EXPECT_EQ(Picture(d), "#..\n...\n...\n");
}

TEST(Canvas, CaptureCopiesOpaquePixelsAndBlackOutside) {
  Canvas c(3, 2);
  c.SetColor(1, 2, 3);
  c.DrawRect(1, 0, 2, 2);
  TImage image(3, 2, 1, 0);
  // Image column i takes canvas column 1 + i, so column 2 asks for canvas column 3, just outside.
  // Canvas column 0 was left black, which would expose a wrong offset in p[0].
  c.Capture(image, 1, 0);
  const uint32_t* p = image.FramePixels(0);
  EXPECT_EQ(p[0], 0xFF010203u);
  EXPECT_EQ(p[1], 0xFF010203u);
  EXPECT_EQ(p[2], kBlack);  // beyond the buffer's right edge
}

}  // namespace
}  // namespace bevel
