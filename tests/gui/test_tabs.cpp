// Tabs: the tab row and page frame, switching pages through displayed/enabled/consumes, the
// widgets' own state kept across switches, and the empty and out-of-range cases.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Checks that a tab control shows one page's widgets at a time and gives them back unchanged. The
// fixture puts a button on each of two pages at the same spot, so the call log that grows after a
// click there tells which page is live. A switch works through the widgets' displayed, enabled and
// consumes fields, which the tests read directly. A click on a tab reports to the callback, while
// Select from the program does not.
class TabsTest : public WidgetTest {
 protected:
  // Two pages at (10, 10), 300 × 200, each with a button at the same place.
  void SetUp() override {
    // The base set-up has to run first, as the lines below create widgets on handler.
    WidgetTest::SetUp();
    tabs = TTabs::Create(*handler, 10, 10, 300, 200, {"One", "Two"}, log.Callback());
    first = TButton::Create(*handler, 20, 50, 80, 20, "First", first_log.Callback());
    second = TButton::Create(*handler, 20, 50, 80, 20, "Second", second_log.Callback());
    tabs->Add(0, first);
    tabs->Add(1, second);
  }
  // The left edge of a tab: the row starts at x 10 and each earlier tab takes its title's width
  // plus 16. An index equal to the number of tabs gives the right end of the row.
  int TabX(int index) const {
    int tx = 10;
    for (int i = 0; i < index; ++i) tx += GuiTextWidth(tabs->pages[i].title) + 16;
    return tx;
  }

  CallLog log, first_log, second_log;
  std::shared_ptr<TTabs> tabs;
  std::shared_ptr<TButton> first, second;
};

TEST_F(TabsTest, TheWidgetIsTheTabRowAndThePageLiesBelow) {
  EXPECT_EQ(tabs->h, GuiMaxHeight() + 8);
  EXPECT_EQ(tabs->page_h, 200 - tabs->h);
  EXPECT_EQ(tabs->selected, 0);
  // The point is inside the first button, which spans x 20 to 99 and y 50 to 69.
  EXPECT_EQ(handler->LocateWidget(30, 60), first) << "the page's widgets are found, not the tabs";
  EXPECT_EQ(handler->LocateWidget(12, 12), tabs);
}

TEST_F(TabsTest, OnlyTheSelectedPagesWidgetsShowAndTakeInput) {
  EXPECT_EQ(first->displayed, 1);
  EXPECT_EQ(second->displayed, 0);
  EXPECT_EQ(second->enabled, 0);
  // With consumes at zero the hidden button cannot take clicks meant for the one it shares its
  // place with.
  EXPECT_EQ(second->consumes, 0);
  Run(std::move(InputScript().Click(50, 60).Next()));
  EXPECT_EQ(first_log.calls, 1);
  EXPECT_EQ(second_log.calls, 0);

  Run(std::move(InputScript().Click(TabX(1) + 4, 14).Next()));
  EXPECT_EQ(tabs->selected, 1);
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last, tabs.get());
  EXPECT_EQ(first->displayed, 0);
  EXPECT_EQ(first->consumes, 0);
  EXPECT_EQ(second->displayed, 1);
  EXPECT_EQ(second->enabled, 1);
  EXPECT_EQ(second->consumes, TWidget::HAS_CLICK);
  // The same point as before now reaches the second button, and the first one's count stays at 1.
  Run(std::move(InputScript().Click(50, 60).Next()));
  EXPECT_EQ(first_log.calls, 1);
  EXPECT_EQ(second_log.calls, 1);
  EXPECT_TRUE(ShowsTextAt("Second", second->ox, second->oy));

  Run(std::move(InputScript().Click(TabX(1) + 4, 14).Next()));
  EXPECT_EQ(log.calls, 1) << "the selected tab again: no change, no call";
}

TEST_F(TabsTest, AWidgetGetsBackItsOwnStateWhenItsPageShowsAgain) {
  auto label = TLabel::Create(*handler, 20, 80, "Note");
  tabs->Add(0, label);
  // Both fields are changed while the page shows, so the switch has to save the present values,
  // not those from when the widget was added. Simply setting them to 1 on return would undo the
  // program's choice.
  first->enabled = 0;    // the program disabled it
  label->displayed = 0;  // and hid this one
  tabs->Select(1);
  EXPECT_EQ(first->enabled, 0);
  EXPECT_EQ(label->displayed, 0);
  EXPECT_EQ(second->enabled, 1);
  tabs->Select(0);
  EXPECT_EQ(first->enabled, 0);
  EXPECT_EQ(first->displayed, 1);
  EXPECT_EQ(first->consumes, TWidget::HAS_CLICK);
  EXPECT_EQ(label->displayed, 0);
  EXPECT_EQ(second->consumes, 0);
  EXPECT_EQ(log.calls, 0) << "Select does not call back";
}

TEST_F(TabsTest, LookOfTabsAndPageFrame) {
  Run(std::move(InputScript().Move(TabX(1) + 4, 14).Next()));
  const int row = tabs->h;
  // The selected tab: full height, face 200, black title, joined to the page.
  EXPECT_EQ(Rgb(10, 10), Rgb(170, 170, 170));
  EXPECT_EQ(Rgb(12, 10), Rgb(230, 230, 230));
  EXPECT_EQ(Rgb(12, 12), Rgb(200, 200, 200));
  // The frame's top line runs at this height, as the check at x 250 shows, but is left open under
  // the selected tab.
  EXPECT_EQ(Rgb(12, 10 + row), Rgb(200, 200, 200)) << "no frame line under it";
  // The other tab: 2 pixels lower, darker face, ringed in white while hovered.
  const int tx = TabX(1);
  EXPECT_EQ(Rgb(tx, 10), 0xFFFFFFu);
  // The hover ring is at y 10 and the lower tab starts at y 12, which leaves this black pixel
  // between them.
  EXPECT_EQ(Rgb(tx + 3, 11), 0u);
  EXPECT_EQ(Rgb(tx + 3, 14), Rgb(170, 170, 170));
  // The page frame in the dark edge colour, black inside.
  EXPECT_EQ(Rgb(250, 10 + row), Rgb(170, 170, 170));
  // The last column and row of the control: 10 + 300 - 1 = 309 and 10 + 200 - 1 = 209.
  EXPECT_EQ(Rgb(309, 100), Rgb(170, 170, 170));
  EXPECT_EQ(Rgb(10, 209), Rgb(170, 170, 170));
  EXPECT_EQ(Rgb(250, 150), 0u);
  EXPECT_EQ(Rgb(250, 14), 0u) << "right of the last tab";
  bool black_text = false;
  // The title starts 8 pixels into the tab, half of its 16 pixels of padding. One black pixel is
  // enough, so the test does not depend on glyph shapes.
  for (int py = 10; py < 10 + row; ++py)
    for (int px = 18; px < 18 + GuiTextWidth("One"); ++px) black_text |= Rgb(px, py) == 0;
  EXPECT_TRUE(black_text);
}

TEST_F(TabsTest, NoTitlesDrawNothingAndChooseNothing) {
  // The fixture's tabs fill the same rectangle and would otherwise draw and take the click here.
  handler->Clear();
  CallLog empty_log;
  auto empty = TTabs::Create(*handler, 10, 10, 300, 200, {}, empty_log.Callback());
  auto button = TButton::Create(*handler, 20, 50, 80, 20, "B", nullptr);
  EXPECT_EQ(empty->selected, -1);
  empty->Add(0, button);
  empty->Select(0);
  EXPECT_EQ(button->displayed, 1) << "not put on a page that does not exist";
  Run(std::move(InputScript().Click(12, 12).Next()));
  EXPECT_EQ(empty_log.calls, 0);
  EXPECT_EQ(Rgb(10, 30), 0u) << "no page frame";
}

TEST_F(TabsTest, OutOfRangeIndexesAreIgnored) {
  auto extra = TButton::Create(*handler, 200, 50, 80, 20, "Extra", nullptr);
  // With two pages, index 2 is the first one past the end. The extra button must stay displayed,
  // since a widget that is put on no page is never hidden by one.
  tabs->Add(2, extra);
  tabs->Add(-1, extra);
  tabs->Add(0, nullptr);
  EXPECT_EQ(extra->displayed, 1);
  tabs->Select(2);
  tabs->Select(-1);
  EXPECT_EQ(tabs->selected, 0);
  tabs->selected = 9;  // written by the program: no tab shows selected
  // Drawing has to cope with a selected index that matches no page.
  Frame();
  tabs->Select(1);  // still switches cleanly
  EXPECT_EQ(second->displayed, 1);
  EXPECT_EQ(tabs->TabAt(TabX(2) + 1, 14), -1);
}

}  // namespace
}  // namespace bevel::test
