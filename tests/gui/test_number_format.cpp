// Number formats: how a double is written in each style, and the widgets that use one.
#include "gui/number_format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "gui/spinner.hpp"
#include "gui/text_entry.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Checks the text made for a double in each format style, first by calling FormatFloat directly
// and then through the two widgets that hold a format. The spinner turns its value into text when
// it is drawn, so a frame has to run between a change and the check. The text field does so inside
// SetFloat, so its text can be compared straight after the call, with no frame in between.
TEST(FormatFloat, EachStyleWritesTheNumberItsWay) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    double value;
    TFloatFormat format;
    std::string text;
  };
  const Case cases[] = {
      {2.5, {}, "2.5000000000000000"},      // the widgets' own form
      {2.5, {7, 3}, "2.5000000000000000"},  // a style unknown is the widgets' own form
      {2.5, TFloatFormat::Fixed(2), "2.50"},
      {2.345, TFloatFormat::Fixed(1), "2.3"},  // 2.345 is a little below 2.35
      {2.5, TFloatFormat::Fixed(0), "2"},      // rounded to even, as printf does
      {-0.004, TFloatFormat::Fixed(2), "-0.00"},
      {1e20, TFloatFormat::Fixed(1), "100000000000000000000.0"},
      {0.5, TFloatFormat::Fixed(-3), "0"},  // digits held to 0..40
      {0.1, TFloatFormat::Fixed(99), "0.1000000000000000055511151231257827021182"},
      {1.0 / 3, TFloatFormat::Significant(4), "0.3333"},
      {2.5, TFloatFormat::Significant(4), "2.5"},  // no trailing zeros
      {1234567, TFloatFormat::Significant(3), "1.23e+06"},
      {1234567, TFloatFormat::Significant(0), "1e+06"},  // digits held to 1..40
      {0.1, TFloatFormat::Shortest(), "0.1"},
      {0.1 + 0.2, TFloatFormat::Shortest(), "0.30000000000000004"},
      {100, TFloatFormat::Shortest(), "100"},
      {1e20, TFloatFormat::Shortest(), "1e+20"},
      {-0.0, TFloatFormat::Shortest(), "-0"},
      {kInf, TFloatFormat::Fixed(2), "inf"},
      {-kInf, TFloatFormat::Shortest(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), TFloatFormat::Significant(3), "nan"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(c.value, c.format), c.text)
        << c.value << " style " << c.format.style << " digits " << c.format.digits;
  // The largest double is about 1.8e308, so it has 309 digits before the point. With the point and
  // 40 decimals the text is 350 characters long, and none of it may be cut off.
  const std::string largest = FormatFloat(kMax, TFloatFormat::Fixed(40));
  EXPECT_EQ(largest.size(), 309u + 1 + 40) << "the largest double, every digit";
  // With a start position of 0, rfind can match only at the very beginning, so this is a test for
  // a prefix.
  EXPECT_EQ(largest.rfind("17976931348623157", 0), 0u);
}

constexpr int kX = 100, kY = 100;  // the spinner: 24 by 10, its text from x 126

class NumberFormatTest : public WidgetTest {};

TEST_F(NumberFormatTest, TheDoubleSpinnerShowsItsValueInItsFormat) {
  auto spinner = TNumberDouble::Create(*handler, kX, kY, nullptr);
  spinner->value = 2.5;
  Frame();
  EXPECT_TRUE(ShowsTextAt("2.5000000000000000", kX + 26, kY + 1));
  spinner->format = TFloatFormat::Fixed(2);
  Frame();
  EXPECT_TRUE(ShowsTextAt("2.50", kX + 26, kY + 1)) << "a new format shows at once";
  // A click in the left half adds change to the value, so 2.5 becomes 2.6, and the format set
  // above stays in force.
  spinner->change = 0.1;
  Run(std::move(InputScript().Click(kX + 1, kY + 5).Next()));
  EXPECT_TRUE(ShowsTextAt("2.60", kX + 26, kY + 1));
  spinner->format = TFloatFormat::Shortest();
  Frame();
  EXPECT_TRUE(ShowsTextAt("2.6", kX + 26, kY + 1));
}

TEST_F(NumberFormatTest, SetFloatWritesInTheFieldsFormat) {
  auto field = TText::Create(*handler, 100, 100, "", 40, TText::NORMAL, nullptr);
  field->SetFloat(0.1);
  // 17 significant digits are enough to show that 0.1 has no exact double; fewer digits would hide
  // the final 1.
  EXPECT_EQ(field->text, "0.10000000000000001") << "by default as always";
  field->float_format = TFloatFormat::Fixed(3);
  field->SetFloat(0.1);
  EXPECT_EQ(field->text, "0.100");
  field->float_format = TFloatFormat::Shortest();
  field->SetFloat(0.1);
  EXPECT_EQ(field->text, "0.1");
}

}  // namespace
}  // namespace bevel::test
