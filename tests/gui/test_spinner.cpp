// Number spinners: halves, bounds, callbacks, look and the value's text.
#include <climits>
#include <limits>

#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Runs one set of checks on both the integer and the floating-point spinner, then checks each kind
// alone near the limits of its number type. A click in the left half of the bar adds change to the
// value and one in the right half subtracts it, with a callback only if the value ends up
// different. The tests write value, change and the two bounds directly, and the bounds are applied
// when a click makes a step. The value's text is drawn to the right of the bar, outside the
// clickable area.
constexpr int kX = 100, kY = 100;  // every spinner here; 24 by 10, middle column 112

// The base class of a typed test depends on the type parameter, so the tests below have to reach
// handler, Run and Rgb through this->.
template <class Spinner>
class SpinnerTest : public WidgetTest {};

using SpinnerTypes = ::testing::Types<TNumberInt, TNumberDouble>;
// Each TYPED_TEST runs once for every type in the list, with TypeParam standing for that type.
TYPED_TEST_SUITE(SpinnerTest, SpinnerTypes);

TYPED_TEST(SpinnerTest, CreateSizesFromTheFontHeight) {
  auto spinner = TypeParam::Create(*this->handler, kX, kY, nullptr);
  EXPECT_EQ(spinner->w, 24);
  EXPECT_EQ(spinner->h, 10);
  EXPECT_EQ(spinner->value, 0);
  EXPECT_EQ(spinner->change, 10);
  EXPECT_EQ(spinner->maxval, 100);
  EXPECT_EQ(spinner->minval, 0);
  EXPECT_EQ(spinner->consumes, TWidget::HAS_CLICK);
  EXPECT_EQ(spinner->displayed, 1);
  EXPECT_EQ(spinner->enabled, 1);
}

TYPED_TEST(SpinnerTest, LeftHalfRaisesRightHalfLowersEachWithItsOwnBound) {
  struct Case {
    const char* name;
    int value, change, click_x, expected;
    int calls;
  };
  // With a positive change a step is checked only against the bound it moves toward: -50 + 10 =
  // -40 stays below minval, and 150 - 10 = 140 stays above maxval. With a negative change the left
  // half lowers, so it stops at minval, yet it still caps at maxval: 150 - 10 = 140 becomes 100.
  const Case cases[] = {
      {"left raises", 0, 10, kX + 1, 10, 1},
      {"left of the middle", 0, 10, kX + 11, 10, 1},
      {"middle column lowers", 50, 10, kX + 12, 40, 1},
      {"right lowers", 50, 10, kX + 23, 40, 1},
      {"raise stops at maxval", 95, 10, kX + 1, 100, 1},
      {"at maxval: no change, no callback", 100, 10, kX + 1, 100, 0},
      {"above maxval drops to it", 150, 10, kX + 1, 100, 1},
      {"lower stops at minval", 5, 10, kX + 20, 0, 1},
      {"at minval: no callback", 0, 10, kX + 20, 0, 0},
      {"below minval rises to it", -20, 10, kX + 20, 0, 1},
      {"raising ignores minval", -50, 10, kX + 1, -40, 1},
      {"lowering ignores maxval", 150, 10, kX + 20, 140, 1},
      {"change 0 left", 50, 0, kX + 1, 50, 0},
      {"change 0 right", 50, 0, kX + 20, 50, 0},
      {"negative change: left lowers", 50, -10, kX + 1, 40, 1},
      {"negative change: right raises", 50, -10, kX + 20, 60, 1},
      {"negative change: left stops at minval", 5, -10, kX + 1, 0, 1},
      {"negative change: right stops at maxval", 95, -10, kX + 20, 100, 1},
      {"negative change: left still caps at maxval", 150, -10, kX + 1, 100, 1},
  };
  for (const Case& c : cases) {
    // All the spinners here share one position, so a fresh handler keeps an earlier one from
    // taking the click.
    this->handler = TGUIHandler::Create();
    CallLog log;
    auto spinner = TypeParam::Create(*this->handler, kX, kY, log.Callback());
    spinner->value = c.value;
    // The cases are small whole numbers, which a double holds exactly, so the same table and the
    // same exact comparison serve both types.
    spinner->change = c.change;
    this->Run(std::move(InputScript().Click(c.click_x, kY + 5)));
    EXPECT_EQ(spinner->value, c.expected) << c.name;
    EXPECT_EQ(log.calls, c.calls) << c.name;
    if (c.calls) {
      EXPECT_EQ(log.last, spinner.get()) << c.name;
    }
  }
}

TYPED_TEST(SpinnerTest, TextBesideTheBarIsNotPartOfIt) {
  CallLog log;
  auto spinner = TypeParam::Create(*this->handler, kX, kY, log.Callback());
  // The bar ends at x 123 and the text starts at x 126, so x 130 is beside the bar. The click then
  // belongs to no widget, and Clicked returns null.
  this->Run(std::move(InputScript().Click(kX + 30, kY + 5)));
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(spinner->value, 0);
  EXPECT_EQ(this->handler->Clicked(), nullptr);
}

TYPED_TEST(SpinnerTest, DisabledSpinnerIsNotClicked) {
  CallLog log;
  auto spinner = TypeParam::Create(*this->handler, kX, kY, log.Callback());
  spinner->enabled = 0;
  this->Run(std::move(InputScript().Click(kX + 1, kY + 5)));
  EXPECT_EQ(spinner->value, 0);
  EXPECT_EQ(log.calls, 0);
}

// The bar, the two bevelled squares (6 by 6 at x + 2 and x + 14) and the hovered half.
TYPED_TEST(SpinnerTest, Look) {
  struct Case {
    const char* name;
    int pointer_x;
    uint32_t left, right;
  };
  // The halves meet between x 111 and x 112, so these pointer positions are the last column of the
  // left half and the first of the right.
  const Case cases[] = {
      {"not hovered", 400, 0x404040, 0x404040},
      {"left hovered", kX + 11, 0x808080, 0x404040},
      {"right hovered", kX + 12, 0x404040, 0x808080},
  };
  for (const Case& c : cases) {
    this->handler = TGUIHandler::Create();
    TypeParam::Create(*this->handler, kX, kY, nullptr);
    this->Run(std::move(InputScript().Move(c.pointer_x, kY + 9).Next()));
    // Two opposite corners of the half, and the column just right of its square, show that the
    // hover colour fills all of the half around the square.
    for (auto [x, y] : {std::pair{kX, kY}, {kX + 11, kY + 9}, {kX + 8, kY + 5}})
      EXPECT_EQ(this->Rgb(x, y), c.left) << c.name << " " << x << "," << y;
    for (auto [x, y] : {std::pair{kX + 12, kY}, {kX + 23, kY + 9}, {kX + 20, kY + 5}})
      EXPECT_EQ(this->Rgb(x, y), c.right) << c.name << " " << x << "," << y;
    EXPECT_EQ(this->Rgb(kX + 24, kY + 5), 0u) << c.name;
    for (int sx : {kX + 2, kX + 14}) {
      EXPECT_EQ(this->Rgb(sx, kY + 2), 0xAAAAAAu) << "top-left corner";
      EXPECT_EQ(this->Rgb(sx + 3, kY + 2), 0xE6E6E6u) << "top edge";
      EXPECT_EQ(this->Rgb(sx + 5, kY + 2), 0xE6E6E6u) << "top-right corner";
      EXPECT_EQ(this->Rgb(sx + 5, kY + 4), 0xE6E6E6u) << "right edge";
      EXPECT_EQ(this->Rgb(sx + 3, kY + 7), 0xAAAAAAu) << "bottom edge";
      EXPECT_EQ(this->Rgb(sx, kY + 4), 0xAAAAAAu) << "left edge";
      EXPECT_EQ(this->Rgb(sx + 3, kY + 4), 0xC8C8C8u) << "inside";
    }
  }
}

class IntSpinnerTest : public WidgetTest {};

// Steps are summed without overflow: the bound is reached instead of wrapping around.
TEST_F(IntSpinnerTest, StepsNearTheIntLimitsClampToTheBound) {
  // change has a default of 10, so the rows that step the usual way leave it out.
  struct Case {
    int value, minval, maxval, click_x, expected;
    int change = 10;
  };
  // None of these sums fits in an int. INT_MAX - 5 + 10 would wrap to a negative number, and a
  // change of INT_MIN cannot even be negated as an int, since its opposite is one more than
  // INT_MAX. In the row with 2147483640 and INT_MIN, the right half subtracts the negative change,
  // which raises the value, so it stops at INT_MAX.
  const Case cases[] = {
      {INT_MAX - 5, 0, INT_MAX, kX + 1, INT_MAX},
      {INT_MIN + 5, INT_MIN, 0, kX + 20, INT_MIN},
      // A negative change steps the other way and stops at the other bound.
      {-2147483640, INT_MIN, INT_MAX, kX + 1, INT_MIN, -100},
      {2147483640, INT_MIN, INT_MAX, kX + 20, INT_MAX, -100},
      {-2147483640, INT_MIN, 0, kX + 1, INT_MIN, INT_MIN},
      {2147483640, 0, INT_MAX, kX + 20, INT_MAX, INT_MIN},
      {INT_MIN, INT_MIN, INT_MAX, kX + 20, INT_MIN, INT_MAX},
      {INT_MAX, INT_MIN, INT_MAX, kX + 1, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    handler = TGUIHandler::Create();
    auto spinner = TNumberInt::Create(*handler, kX, kY, nullptr);
    spinner->value = c.value;
    spinner->change = c.change;
    spinner->minval = c.minval;
    spinner->maxval = c.maxval;
    Run(std::move(InputScript().Click(c.click_x, kY + 5)));
    EXPECT_EQ(spinner->value, c.expected) << c.value << " change " << c.change;
  }
}

TEST_F(IntSpinnerTest, ValueTextIsPlainDecimal) {
  auto spinner = TNumberInt::Create(*handler, kX, kY, nullptr);
  spinner->value = -5;
  Frame();
  // The text starts two pixels past the 24-pixel bar and one pixel below its top.
  EXPECT_TRUE(ShowsTextAt("-5", kX + 26, kY + 1));
}

class DoubleSpinnerTest : public WidgetTest {};

// A step past the largest double would give an infinity; it stops at the bound instead.
TEST_F(DoubleSpinnerTest, StepsNearTheLargestDoubleStayWithinTheBounds) {
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    double value, change;
    int click_x;
    double expected;
  };
  // The first row adds -kMax to -kMax, which gives minus infinity; the third gives 1.5 times kMax,
  // which is infinite too. An infinity still compares as larger or smaller than a finite bound, so
  // holding the result to the bounds brings it back to kMax or -kMax.
  const Case cases[] = {
      {-kMax, -kMax, kX + 1, -kMax},
      {kMax, -kMax, kX + 20, kMax},
      {kMax / 2, kMax, kX + 1, kMax},
      {-kMax / 2, kMax, kX + 20, -kMax},
  };
  for (const Case& c : cases) {
    handler = TGUIHandler::Create();
    auto spinner = TNumberDouble::Create(*handler, kX, kY, nullptr);
    spinner->value = c.value;
    spinner->change = c.change;
    spinner->minval = -kMax;
    spinner->maxval = kMax;
    Run(std::move(InputScript().Click(c.click_x, kY + 5)));
    EXPECT_EQ(spinner->value, c.expected) << c.value << " change " << c.change;
  }
}

TEST_F(DoubleSpinnerTest, ValueTextHasSeventeenDigitsAndFollowsTheValue) {
  auto spinner = TNumberDouble::Create(*handler, kX, kY, nullptr);
  spinner->change = 0.1;
  Frame();
  EXPECT_TRUE(ShowsTextAt("0.0000000000000000", kX + 26, kY + 1));
  InputScript three_clicks;
  // Next ends the frame after every click, so the three count as separate clicks and each one adds
  // 0.1.
  for (int i = 0; i < 3; ++i) three_clicks.Click(kX + 1, kY + 5).Next();
  Run(std::move(three_clicks));
  // 0.1 has no exact double, and three additions from 0 leave an error that 17 digits show. Zeros
  // before the first other digit do not count, so this text has 17 decimals where 2.5 has 16 and
  // 100 has 14.
  EXPECT_TRUE(ShowsTextAt("0.30000000000000004", kX + 26, kY + 1));
  spinner->value = 2.5;
  Frame();
  EXPECT_TRUE(ShowsTextAt("2.5000000000000000", kX + 26, kY + 1));
  spinner->value = 100;
  Frame();
  EXPECT_TRUE(ShowsTextAt("100.00000000000000", kX + 26, kY + 1));
}

TEST_F(DoubleSpinnerTest, NegativeZeroShowsItsSign) {
  auto spinner = TNumberDouble::Create(*handler, kX, kY, nullptr);
  // The first frame draws plain zero. As 0.0 == -0.0 is true, a check for a changed value made
  // with == would miss the next assignment and leave the old text without its sign.
  Frame();
  spinner->value = -0.0;
  Frame();
  EXPECT_TRUE(ShowsTextAt("-0.0000000000000000", kX + 26, kY + 1));
}

}  // namespace
}  // namespace bevel::test
