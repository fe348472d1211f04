// The window backend's scale modes: where the canvas lands and which canvas pixel the pointer
// is over, for screens and windows of several sizes and densities.
#include <gtest/gtest.h>

#include "platform/scaling.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

TEST(Scaling, PlacesTheCanvasAsEachModeSays) {
  struct Case {
    int mode, cw, ch, ow, oh;
    CanvasPlacement want;
  };
  const Case cases[] = {
      // A whole factor fits exactly: the same in every mode.
      {SCALE_SHARP, 800, 600, 800, 600, {0, 0, 800, 600, 0}},
      {SCALE_FIT, 800, 600, 1600, 1200, {0, 0, 1600, 1200, 0}},
      {SCALE_INTEGER, 800, 600, 2400, 1800, {0, 0, 2400, 1800, 0}},
      // 1024×768: factor 1.28.
      {SCALE_INTEGER, 800, 600, 1024, 768, {112, 84, 800, 600, 0}},
      {SCALE_SHARP, 800, 600, 1024, 768, {0, 0, 1024, 768, 2}},
      {SCALE_FIT, 800, 600, 1024, 768, {0, 0, 1024, 768, 0}},
      // 1920×1080: 1.8, bars left and right.
      {SCALE_INTEGER, 800, 600, 1920, 1080, {560, 240, 800, 600, 0}},
      {SCALE_SHARP, 800, 600, 1920, 1080, {240, 0, 1440, 1080, 2}},
      {SCALE_FIT, 800, 600, 1920, 1080, {240, 0, 1440, 1080, 0}},
      // 2560×1440: 2.4.
      {SCALE_INTEGER, 800, 600, 2560, 1440, {480, 120, 1600, 1200, 0}},
      {SCALE_SHARP, 800, 600, 2560, 1440, {320, 0, 1920, 1440, 3}},
      // 1280×800: 4/3, the fitted width rounded down.
      {SCALE_FIT, 800, 600, 1280, 800, {107, 0, 1066, 800, 0}},
      // Bars above and below; other canvas sizes.
      {SCALE_SHARP, 1280, 720, 1920, 1200, {0, 60, 1920, 1080, 2}},
      {SCALE_INTEGER, 1280, 720, 2560, 1440, {0, 0, 2560, 1440, 0}},
      {SCALE_SHARP, 1920, 1080, 1920, 1080, {0, 0, 1920, 1080, 0}},
      // A screen smaller than the canvas: no whole factor fits, so even integer reduces smoothly.
      {SCALE_INTEGER, 1920, 1080, 1024, 768, {0, 96, 1024, 576, 1}},
      {SCALE_SHARP, 1920, 1080, 1024, 768, {0, 96, 1024, 576, 1}},
      {SCALE_FIT, 1920, 1080, 1024, 768, {0, 96, 1024, 576, 0}},
      // Degenerate outputs place nothing, or at least one pixel.
      {SCALE_SHARP, 800, 600, 0, 600, {0, 0, 0, 0, 0}},
      {SCALE_FIT, 800, 600, 1000, 1, {499, 0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    const CanvasPlacement p = PlaceCanvas(c.mode, c.cw, c.ch, c.ow, c.oh);
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.cw << "x" << c.ch << " on "
                                    << c.ow << "x" << c.oh);
    EXPECT_EQ(p.x, c.want.x);
    EXPECT_EQ(p.y, c.want.y);
    EXPECT_EQ(p.w, c.want.w);
    EXPECT_EQ(p.h, c.want.h);
    EXPECT_EQ(p.sharp_factor, c.want.sharp_factor);
  }
}

TEST(Scaling, MapsThePointerToTheCanvasPixelUnderIt) {
  struct Case {
    int p, points, pixels, at, extent, size, want;
  };
  const Case cases[] = {
      // Factor 2, no bars: pixels 0 and 1 show canvas pixel 0, 2 and 3 pixel 1.
      {0, 1600, 1600, 0, 1600, 800, 0},
      {1, 1600, 1600, 0, 1600, 800, 0},
      {2, 1600, 1600, 0, 1600, 800, 1},
      {1599, 1600, 1600, 0, 1600, 800, 799},
      // Factor 1.28: screen pixel 1 (centre 1.5) shows canvas 1.17 → 1; pixel 447 → 349.6.
      {1, 1024, 1024, 0, 1024, 800, 1},
      {447, 768, 768, 0, 768, 600, 349},
      {448, 768, 768, 0, 768, 600, 350},
      // 1280×800 letter-boxed at 107 for 1066: 375 → (375.5 − 107) · 800 / 1066 = 201.5.
      {375, 1280, 1280, 107, 1066, 800, 201},
      // On the bars: clamped to the nearest edge.
      {20, 1280, 1280, 107, 1066, 800, 0},
      {1260, 1280, 1280, 107, 1066, 800, 799},
      // Twice as many pixels as points (a high-density display): point 100 is pixels 200
      // and 201, whose shared corner (201) shows canvas pixel 100 of a 2× canvas.
      {100, 800, 1600, 0, 1600, 800, 100},
      {799, 800, 1600, 0, 1600, 800, 799},
      // Nothing placed: 0.
      {5, 0, 0, 0, 0, 800, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer " << c.p);
    EXPECT_EQ(CanvasPixelAt(c.p, c.points, c.pixels, c.at, c.extent, c.size), c.want);
  }
}

TEST(Scaling, SettingsRefuseValuesOutOfRange) {
  EXPECT_FALSE(SetScaleMode(3));
  EXPECT_FALSE(SetScaleMode(-1));
  EXPECT_FALSE(SetWindowScale(0));
  EXPECT_FALSE(SetWindowScale(kMaxWindowScale + 1));
  EXPECT_TRUE(SetWindowScale(kMaxWindowScale));
  EXPECT_TRUE(SetScaleMode(SCALE_FIT));
  EXPECT_TRUE(SetWindowScale(1));
  EXPECT_TRUE(SetScaleMode(SCALE_SHARP));
}

}  // namespace
}  // namespace bevel
