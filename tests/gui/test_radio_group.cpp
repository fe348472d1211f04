// Radio group: layout of the markers and captions, the chosen dot, hover, clicks and the
// empty and out-of-range cases.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Checks a radio group by its size, by scripted clicks and by single pixels of its markers. The
// column tests share one three-option group at (50, 50), built by Column. A choice made by a click
// or by Select calls back when it changes the selection, while writing the selected field directly
// does not call back and is not checked against the list.
class RadioGroupTest : public WidgetTest {
 protected:
  // The 0 after selected asks for a column; the row test passes 1 in the same place.
  std::shared_ptr<TRadioGroup> Column(int selected, TCallback callback = nullptr) {
    return TRadioGroup::Create(*handler, 50, 50, {"Low", "Medium", "High"}, selected, 0,
                               std::move(callback));
  }
};

// In order: the dot of the chosen option, the edge of a marker, and that edge while its option is
// hovered.
const uint32_t kRed = 0xFF6464, kEdge = 0xC8C8C8, kWhite = 0xFFFFFF;

TEST_F(RadioGroupTest, ColumnLayoutMarkersAndCaptions) {
  auto group = Column(1);
  // Rows 12 pixels apart; as wide as marker, gap, space and the longest caption.
  EXPECT_EQ(group->h, 3 * 12 - 2);
  EXPECT_EQ(group->w, 8 + 2 + GuiTextWidth(" ") + GuiTextWidth("Medium"));
  EXPECT_EQ(group->consumes, TWidget::HAS_CLICK);
  Frame();
  for (int row = 0; row < 3; ++row) {
    const int my = 50 + 12 * row;
    EXPECT_EQ(Rgb(50, my), 0u) << "the corners are cut";
    EXPECT_EQ(Rgb(51, my), kEdge);
    EXPECT_EQ(Rgb(50, my + 1), kEdge);
    EXPECT_EQ(Rgb(57, my + 6), kEdge);
    EXPECT_EQ(Rgb(53, my + 3), row == 1 ? kRed : 0u) << "row " << row;
  }
  EXPECT_TRUE(ShowsTextAt("High", 50 + 10 + GuiTextWidth(" "), 50 + 24 + 1));
}

TEST_F(RadioGroupTest, ClickChoosesAndCallsBackOnlyOnChange) {
  CallLog log;
  auto group = Column(0, log.Callback());
  // y 77 is in the third row, which starts at 74, and x 80 is well right of the 8-pixel marker, so
  // the whole row takes clicks and not only the marker.
  Run(std::move(InputScript().Click(80, 50 + 24 + 3).Next()));
  EXPECT_EQ(group->selected, 2);
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last, group.get());
  Run(std::move(InputScript().Click(52, 50 + 24 + 9).Next()));  // the row's gap still counts
  EXPECT_EQ(group->selected, 2);
  EXPECT_EQ(log.calls, 1) << "already chosen";
  Run(std::move(InputScript().Click(52, 52).Next()));
  EXPECT_EQ(group->selected, 0);
  EXPECT_EQ(log.calls, 2);
}

TEST_F(RadioGroupTest, HoverWhitensOnlyTheMarkerUnderThePointer) {
  // The returned pointer is dropped, yet the group is still drawn, because the handler holds it
  // too.
  Column(0);
  Run(std::move(InputScript().Move(70, 50 + 12 + 4).Next()));
  EXPECT_EQ(Rgb(51, 62), kWhite);
  EXPECT_EQ(Rgb(51, 50), kEdge);
  EXPECT_EQ(Rgb(51, 74), kEdge);
}

TEST_F(RadioGroupTest, RowLayoutPutsOptionsSideBySide) {
  CallLog log;
  auto group = TRadioGroup::Create(*handler, 50, 50, {"A", "B", "C"}, 0, 1, log.Callback());
  // One option takes the marker, a gap, a space and its caption, then 8 pixels before the next
  // option begins.
  const int cell = 8 + 2 + GuiTextWidth(" ") + GuiTextWidth("A") + 8;
  EXPECT_EQ(group->h, GuiMaxHeight() + 2);
  Run(std::move(InputScript().Click(50 + cell + 2, 53).Next()));
  EXPECT_EQ(group->selected, 1);
  EXPECT_EQ(Rgb(50 + cell + 3, 53), kRed);
  EXPECT_EQ(Rgb(53, 53), 0u);
  EXPECT_EQ(group->OptionAt(50 + 3 * cell, 53), -1) << "past the last option";
}

TEST_F(RadioGroupTest, EmptyListDrawsNothingAndChoosesNothing) {
  CallLog log;
  auto group = TRadioGroup::Create(*handler, 50, 50, {}, 0, 0, log.Callback());
  // Option 0 was asked for, but an empty list has no such option, so the selection becomes -1.
  EXPECT_EQ(group->selected, -1);
  EXPECT_EQ(group->w, 0);
  EXPECT_EQ(group->h, 0);
  group->Select(0);
  Run(std::move(InputScript().Click(51, 51).Next()));
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(Rgb(51, 50), 0u);
}

TEST_F(RadioGroupTest, OutOfRangeIndexesChooseNothing) {
  CallLog log;
  auto group = Column(7, log.Callback());
  EXPECT_EQ(group->selected, -1);
  // An index outside the list leaves the selection as it was, so -1 cannot be used to clear a
  // choice through Select.
  group->Select(3);
  group->Select(-1);
  EXPECT_EQ(group->selected, -1);
  group->selected = 99;  // written by the program: drawn with no dot
  Frame();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Rgb(53, 53 + 12 * row), 0u);
  EXPECT_EQ(log.calls, 0);
  group->Select(1);
  EXPECT_EQ(log.calls, 1);
}

}  // namespace
}  // namespace bevel::test
