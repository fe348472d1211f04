// Progress bar: the sunken box, the filled share, the centred text and the moving block.
#include <cmath>
#include <limits>

#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Draws progress bars and reads the pixels back to check the box, the filled part, the centred
// text and the moving block. Each test sets the bar's fields directly and then runs a frame, since
// a pixel shows the new state only after drawing. Text is compared as a mask of pure black pixels,
// which works because the fill, the face and the edges are all shades of grey.
class ProgressBarTest : public WidgetTest {
 protected:
  // Pixels of the rectangle that are pure black, row by row.
  static std::vector<bool> BlackMask(int x, int y, int w, int h) {
    // The mask is compared as a whole with the one from TextMask, so both must cover the same
    // rectangle in the same order.
    std::vector<bool> mask;
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) mask.push_back(Rgb(col, row) == 0);
    return mask;
  }
};

// The bar covers x 100 to 299 and y 100 to 119. Its edges are one pixel wide, which leaves an
// inside of 198 by 18 that starts at (101, 101).
TEST_F(ProgressBarTest, SunkenBoxFilledInProportionToTheValue) {
  auto bar = TProgressBar::Create(*handler, 100, 100, 200, 20);
  EXPECT_EQ(bar->consumes, 0);
  bar->value = 50;
  Frame();
  EXPECT_EQ(Rgb(100, 100), Rgb(230, 230, 230)) << "the light edge owns the top-left corner";
  EXPECT_EQ(Rgb(150, 100), Rgb(170, 170, 170)) << "top edge, dark: sunken";
  EXPECT_EQ(Rgb(299, 110), Rgb(170, 170, 170)) << "right edge";
  EXPECT_EQ(Rgb(150, 119), Rgb(230, 230, 230)) << "bottom edge";
  EXPECT_EQ(Rgb(100, 110), Rgb(230, 230, 230)) << "left edge";
  EXPECT_EQ(Rgb(101, 110), Rgb(128, 128, 128)) << "filled part starts inside the edge";
  EXPECT_EQ(Rgb(199, 110), Rgb(128, 128, 128)) << "99 of 198 inner pixels";
  EXPECT_EQ(Rgb(200, 110), Rgb(200, 200, 200)) << "the rest is the face";
  EXPECT_EQ(BlackMask(101, 101, 198, 18), std::vector<bool>(198 * 18, false)) << "no text";
}

TEST_F(ProgressBarTest, FilledShareIsClampedAndEmptyForABadRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value, minval, maxval, fraction;
  };
  // Inside the range the share is (value - minval) / (maxval - minval), so 3 in 2..6 gives 1 / 4.
  // An empty, reversed or NaN range gives 0. In the last row the width 2e308 is beyond the largest
  // double, so the plain formula would divide by infinity and give 0 instead of 0.5.
  const Case cases[] = {
      {50, 0, 100, 0.5}, {-5, 0, 100, 0},         {150, 0, 100, 1}, {3, 2, 6, 0.25},
      {5, 10, 10, 0},    {5, 10, 0, 0},           {nan, 0, 100, 0}, {5, nan, 100, 0},
      {5, 0, nan, 0},    {0, -1e308, 1e308, 0.5},
  };
  auto bar = TProgressBar::Create(*handler, 100, 100, 200, 20);
  for (const Case& c : cases) {
    bar->value = c.value;
    bar->minval = c.minval;
    bar->maxval = c.maxval;
    EXPECT_DOUBLE_EQ(bar->Fraction(), c.fraction)
        << c.value << " in " << c.minval << ".." << c.maxval;
    Frame();  // draws without trouble
  }
  bar->value = 1000;
  bar->minval = 0;
  bar->maxval = 10;
  Frame();
  EXPECT_EQ(Rgb(298, 110), Rgb(128, 128, 128)) << "full, not past the edge";
  EXPECT_EQ(Rgb(299, 110), Rgb(170, 170, 170));
}

TEST_F(ProgressBarTest, PercentOrTextCentredInBlack) {
  auto bar = TProgressBar::Create(*handler, 100, 100, 200, 20);
  // The percent is cut to a whole number, not rounded: 42.9 shows as "42%", where rounding would
  // give "43%".
  bar->value = 42.9;
  bar->show_percent = 1;
  bar->text = "ignored while the percent shows";
  Frame();
  const auto drawn = BlackMask(101, 101, 198, 18);
  // "42%" is 20 by 8 pixels with the demonstration font: centred at (190, 106).
  const int tx = 200 - GuiTextWidth("42%") / 2, ty = 110 - GuiTextHeight("42%") / 2;
  EXPECT_EQ(drawn, TextMask("42%", tx, ty, 101, 101, 198, 18));

  bar->show_percent = 0;
  bar->text = "Copying";
  Frame();
  const int cx = 200 - GuiTextWidth("Copying") / 2, cy = 110 - GuiTextHeight("Copying") / 2;
  const auto copying = BlackMask(101, 101, 198, 18);
  EXPECT_EQ(copying, TextMask("Copying", cx, cy, 101, 101, 198, 18));
}

TEST_F(ProgressBarTest, IndeterminateBlockMovesEachFrameAndTurnsAtTheEnds) {
  auto bar = TProgressBar::Create(*handler, 100, 100, 200, 20);
  // A value of 100 would fill the whole inside, so the plain face at x 150 below shows that the
  // value is ignored in this mode.
  bar->indeterminate = 1;
  bar->value = 100;  // not shown
  Frame();
  // A block of 198 / 4 = 49 pixels, at the left end first.
  EXPECT_EQ(Rgb(101, 110), Rgb(128, 128, 128));
  EXPECT_EQ(Rgb(149, 110), Rgb(128, 128, 128));
  EXPECT_EQ(Rgb(150, 110), Rgb(200, 200, 200));
  Frame();
  EXPECT_EQ(Rgb(102, 110), Rgb(200, 200, 200)) << "two pixels on";
  EXPECT_EQ(Rgb(103, 110), Rgb(128, 128, 128));
  EXPECT_EQ(Rgb(151, 110), Rgb(128, 128, 128));

  // 149 is 198 - 49, the largest offset at which the block still fits, so it covers x 250 to 298.
  bar->phase = 149;  // the far end: the block's right edge on the bar's
  Frame();
  EXPECT_EQ(Rgb(298, 110), Rgb(128, 128, 128));
  EXPECT_EQ(Rgb(249, 110), Rgb(200, 200, 200));
  // At two pixels a frame, ten frames carry the block 20 pixels left, from 250..298 to 230..278.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Rgb(298, 110), Rgb(200, 200, 200)) << "on its way back";
  EXPECT_EQ(Rgb(230, 110), Rgb(128, 128, 128));
}

TEST_F(ProgressBarTest, TinyAndEmptyBarsDrawSafely) {
  // The first three sizes have no room inside the one-pixel edges, and 3 by 20 leaves a single
  // inner column, a quarter of which is less than one pixel.
  for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 20}, {-5, 10}}) {
    handler->Clear();
    auto bar = TProgressBar::Create(*handler, 10, 10, w, h);
    bar->value = 70;
    bar->show_percent = 1;
    Frame();
    bar->indeterminate = 1;
    for (int i = 0; i < 5; ++i) Frame();
  }
  // The widest of these bars ends at x 12, so this pixel must keep the black background.
  EXPECT_EQ(Rgb(20, 20), 0u);
}

}  // namespace
}  // namespace bevel::test
