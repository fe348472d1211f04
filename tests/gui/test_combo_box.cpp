// Combo boxes: choosing from the drop-down, the ways of closing it, scrolling, editing with a
// filter, steps while closed, and the empty box.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

constexpr int kX = 100, kY = 100, kW = 120;
constexpr int kRow = 10;               // one option's row in the open list: font line + 2
// Works out as 100 + 12 + 1 = 113, the top pixel of the first option's row.
constexpr int kListTop = kY + 12 + 1;  // below the 12-pixel field, inside the list's edge

// Every box made here reports to the same log, so call counts add up over all boxes and scripts of
// one test. Positions in the open list are given as shown rows, counted from the top of the list
// and not from the first option.
class ComboBoxTest : public WidgetTest {
 protected:
  std::shared_ptr<TComboBox> Make(std::vector<std::string> options) {
    return TComboBox::Create(*handler, kX, kY, kW, std::move(options), log.Callback());
  }
  // Runs frames until the script is used up; the drop-down's own loop takes frames of it too.
  void RunAll(InputScript script) {
    // The number of Frame calls cannot be fixed beforehand, because one call may use up many of
    // the script's frames while the list is open. The loop therefore asks the script and not a
    // counter.
    SetInputScript(std::move(script), 8);
    while (!ScriptFinished()) Frame();
  }
  // A y inside the given shown row: row 2 gives 113 + 20 + 4 = 137. The row's text starts 3 pixels
  // higher, at 134, hence the "- 3" in the text checks.
  static int RowY(int row) { return kListTop + row * kRow + 4; }

  CallLog log;
};

// The order matters: tests compare selected with these indices, and "ERR" must match exactly the
// options at 2 and 4.
const std::vector<std::string> kFruit = {"Apple", "Banana", "Cherry", "Date", "Elderberry"};

TEST_F(ComboBoxTest, ClickOpensAndAClickOnAnOptionChoosesIt) {
  auto box = Make(kFruit);
  EXPECT_EQ(box->h, 12);
  EXPECT_EQ(box->selected, -1);
  InputScript script;
  script.Click(kX + 5, kY + 5).Next();
  // Checked from within the script, since by the time RunAll returns the list has closed and its
  // pixels can no longer be examined.
  script.Check([&] { EXPECT_TRUE(ShowsTextAt("Cherry", kX + 3, RowY(2) - 3)); });
  script.Click(kX + 5, RowY(2)).Next();
  RunAll(std::move(script));
  EXPECT_EQ(box->selected, 2);
  EXPECT_EQ(box->text, "Cherry");
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last, box.get());
  EXPECT_TRUE(ShowsTextAt("Cherry", kX + 3, kY + 2));
}

TEST_F(ComboBoxTest, EscapeAndAClickOutsideCloseWithoutAChoice) {
  for (bool escape : {true, false}) {
    handler = TGUIHandler::Create();
    auto box = Make(kFruit);
    box->Select(1);
    InputScript script;
    // Moving the highlight off Banana first shows that it is separate from the selection: if
    // closing took it over, selected would be 2.
    script.Click(kX + 5, kY + 5).Next().Key(KEY_DOWN).Next();
    if (escape)
      script.Key(KEY_ESCAPE).Next();
    else
      script.Click(700, 500).Next();
    RunAll(std::move(script));
    EXPECT_EQ(box->selected, 1) << escape;
    EXPECT_EQ(box->text, "Banana");
  }
  // Covers both passes, and also shows that Select from the program does not call back.
  EXPECT_EQ(log.calls, 0);
}

TEST_F(ComboBoxTest, KeysMoveTheHighlightAndEnterChooses) {
  auto box = Make(kFruit);
  box->Select(0);
  // From 0, two steps down and one up leave the highlight on 1. Both downs arrive before the same
  // Next, so neither may be lost.
  RunAll(std::move(InputScript()
                       .Click(kX + 5, kY + 5)
                       .Next()
                       .Key(KEY_DOWN)
                       .Key(KEY_DOWN)
                       .Next()
                       .Key(KEY_UP)
                       .Next()
                       .Key(KEY_ENTER)
                       .Next()));
  EXPECT_EQ(box->selected, 1);
  EXPECT_EQ(log.calls, 1);
  RunAll(std::move(
      InputScript().Click(kX + 5, kY + 5).Next().Key(KEY_END).Next().Key(KEY_ENTER).Next()));
  EXPECT_EQ(box->selected, 4);
}

TEST_F(ComboBoxTest, LongListScrollsToKeepTheHighlightInView) {
  std::vector<std::string> many;
  for (int i = 0; i < 100; ++i) many.push_back("Item " + std::to_string(i));
  auto box = Make(many);
  box->rows = 5;
  InputScript script;
  script.Click(kX + 5, kY + 5).Next().Key(KEY_PAGE_DOWN).Key(KEY_PAGE_DOWN).Next();
  // Highlight on item 10, the last of five rows: items 6 to 10 are shown.
  script.Check([&] { EXPECT_TRUE(ShowsTextAt("Item 6", kX + 3, RowY(0) - 3)); });
  script.Move(kX + 5, RowY(1)).Wheel(2).Next().Next();  // six rows on: items 12 to 16
  // Shown row 1 is now option 12 + 1 = 13, as the top row has moved from 6 to 12.
  script.Click(kX + 5, RowY(1)).Next();
  RunAll(std::move(script));
  EXPECT_EQ(box->text, "Item 13");
}

// The filter ignores case and matches anywhere in an option. The three scripts build on one
// another: a choice from the filtered list, a text that matches nothing, and an edit that is given
// up.
TEST_F(ComboBoxTest, EditableFiltersByTheTypedText) {
  auto box = Make(kFruit);
  box->editable = 1;
  box->Select(0);
  InputScript script;
  script.Click(kX + 5, kY + 5).Next().Type("ERR").Next();  // Cherry, Elderberry
  script.Check([&] {
    // Typing replaces the chosen "Apple" and does not append to it.
    EXPECT_EQ(box->text, "ERR");
    EXPECT_TRUE(ShowsTextAt("Elderberry", kX + 3, RowY(1) - 3));
  });
  script.Key(KEY_DOWN).Next().Key(KEY_ENTER).Next();
  RunAll(std::move(script));
  EXPECT_EQ(box->text, "Elderberry");
  // The index in the full list, not row 1 of the filtered one.
  EXPECT_EQ(box->selected, 4);

  RunAll(std::move(
      InputScript().Click(kX + 5, kY + 5).Next().Type("Fig").Next().Key(KEY_ENTER).Next()));
  EXPECT_EQ(box->text, "Fig") << "no option matches: the typed text is kept";
  EXPECT_EQ(box->selected, -1);
  // Accepting a text that is not an option calls back too, so the count is one for Elderberry and
  // one for "Fig".
  EXPECT_EQ(log.calls, 2);

  RunAll(std::move(InputScript()
                       .Click(kX + 5, kY + 5)
                       .Next()
                       .Type("Da")
                       .Type("\b")
                       .Next()
                       .Key(KEY_ESCAPE)
                       .Next()));
  EXPECT_EQ(box->text, "Fig") << "Escape brings the text back";
  EXPECT_EQ(log.calls, 2);
}

TEST_F(ComboBoxTest, ClosedBoxStepsByWheelAndArrows) {
  auto box = Make(kFruit);
  // The closed box gets keys only through the focus, so navigation is turned on and the box
  // focused before the script runs.
  handler->SetNavigation(1);
  handler->SetFocus(box);
  Run(std::move(InputScript().Key(KEY_DOWN).Next().Key(KEY_DOWN).Next()));
  EXPECT_EQ(box->selected, 1);
  Run(std::move(InputScript().Key(KEY_END).Next().Key(KEY_DOWN).Next()));
  EXPECT_EQ(box->selected, 4) << "no step past the last";
  // While closed, a wheel notch steps one option: 4 - 2 = 2, Cherry.
  Run(std::move(InputScript().Move(kX + 5, kY + 5).Next().Wheel(-2).Next().Next()));
  EXPECT_EQ(box->text, "Cherry");
  // Two downs, End and the wheel turn make four. The down at the last option changes nothing and
  // is not reported, and the two notches count as one change.
  EXPECT_EQ(log.calls, 4);
}

TEST_F(ComboBoxTest, EmptyAndOutOfRange) {
  auto box = Make({});
  box->Select(3);
  EXPECT_EQ(box->selected, -1);
  handler->SetNavigation(1);
  handler->SetFocus(box);
  Run(std::move(InputScript().Key(KEY_DOWN).Next().Key(KEY_END).Next()));
  // Clicks where a first option would be. The final Escape closes the list if that click left it
  // open.
  RunAll(std::move(InputScript()
                       .Click(kX + 5, kY + 5)
                       .Next()
                       .Click(kX + 5, RowY(0))
                       .Next()
                       .Key(KEY_ESCAPE)
                       .Next()));
  EXPECT_EQ(box->selected, -1);
  EXPECT_EQ(log.calls, 0);

  auto one = Make({"Only"});
  one->Select(0);
  // An index past the end is ignored and keeps the choice, whereas -1 clears it along with the
  // text.
  one->Select(7);
  EXPECT_EQ(one->text, "Only");
  one->Select(-1);
  EXPECT_EQ(one->text, "");
}

}  // namespace
}  // namespace bevel::test
