// The mouse wheel over a text list: three rows a step, a linked bar following.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

class ListWheelTest : public WidgetTest {};

TEST_F(ListWheelTest, ThreeRowsAStepWithinTheOptionsAndTheBarFollows) {
  auto list = TTextList::Create(*handler, 10, 10, 100, 5, nullptr);
  auto bar = TScrollbar::Create(*handler, 111, 10, 10, list->h, nullptr);
  std::vector<std::string> options;
  for (int i = 0; i < 20; ++i) options.push_back(std::to_string(i));
  list->SetOptions(options);
  bar->SetBar(0, 20, 5);
  list->bar = bar;
  struct Step {
    int steps, top;
  };
  for (Step step : {Step{1, 3}, Step{2, 9}, Step{10, 15}, Step{-1, 12}, Step{-9, 0}}) {
    InputScript s;
    s.Move(20, 20).Next().Wheel(step.steps).Next(2);
    Run(std::move(s));
    EXPECT_EQ(list->GetTopRow(), step.top) << step.steps;
    EXPECT_NEAR(bar->GetValue(), step.top, 20.0 / bar->h);
  }
  list->SetTopRow(18);  // past the last full page, as a bar may put it
  InputScript down;
  down.Move(20, 20).Next().Wheel(1).Next(2);
  Run(std::move(down));
  EXPECT_EQ(list->GetTopRow(), 18) << "down does not pull it back";
  InputScript away;
  away.Move(200, 200).Next().Wheel(-3).Next(2);
  Run(std::move(away));
  EXPECT_EQ(list->GetTopRow(), 18) << "the wheel elsewhere is not the list's";
  EXPECT_EQ(WheelHits(), -3);
}

}  // namespace
}  // namespace bevel::test
