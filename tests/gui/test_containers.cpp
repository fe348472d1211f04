// Containers: parts show, hide, enable, move and clip with the widget that holds them, stay in
// their own place in the handler's order; and every widget's drawing keeps to the clip it was
// given.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// The button spans x 60 to 139 and the panel only 10 to 109, so x = 100 lies in both and x = 120
// in the button alone. The tests use these two columns to tell a clipped part from an unclipped
// one.
class ContainerTest : public WidgetTest {
 protected:
  // A 100 × 60 panel at (10, 10) holding a button that sticks out past its right edge.
  void SetUp() override {
    // The base fixture is set up before any widget is created in its handler.
    WidgetTest::SetUp();
    panel = TPanel::Create(*handler, 10, 10, 100, 60);
    button = TButton::Create(*handler, 60, 20, 80, 24, "Part", log.Callback());
    panel->AddPart(button);
  }

  CallLog log;
  std::shared_ptr<TPanel> panel;
  std::shared_ptr<TButton> button;
};

// AddPart links the two widgets but neither removes the button from the handler's list nor enters
// it twice: it stays second, where Create put it.
TEST_F(ContainerTest, APartStaysInItsPlaceInTheHandlersOrder) {
  ASSERT_EQ(handler->m_widgets.size(), 2u);
  EXPECT_EQ(handler->m_widgets[1], button);
  EXPECT_EQ(button->Container(), panel);
  EXPECT_EQ(panel->Parts().size(), 1u);
}

TEST_F(ContainerTest, APartIsClippedToItsContainer) {
  Frame();
  EXPECT_NE(Rgb(100, 30), 0u) << "inside the panel the button is drawn";
  EXPECT_EQ(Rgb(120, 30), 0u) << "past the panel's edge it is cut";
  EXPECT_EQ(CurrentViewport(), (TRect{0, 0, 800, 600})) << "the clip is given back";
  EXPECT_EQ(handler->LocateWidget(100, 30), button);
  EXPECT_EQ(handler->LocateWidget(120, 30), nullptr) << "nor does it take the pointer there";
}

// IsShown and IsEnabled combine a part's own flags with its container's, while displayed and
// enabled hold only its own. That is why the button comes back by itself once the panel does.
TEST_F(ContainerTest, HidingOrDisablingTheContainerHidesOrDisablesItsParts) {
  InputScript clicks;
  // The same click three times, one for each Frame below, with the panel hidden, then disabled,
  // then normal. Only the third may reach the callback.
  clicks.Click(80, 30).Next().Click(80, 30).Next().Click(80, 30);
  SetInputScript(std::move(clicks), 4);
  panel->displayed = 0;
  Frame();
  EXPECT_EQ(button->IsShown(), 0);
  EXPECT_EQ(Rgb(80, 30), 0u);
  EXPECT_EQ(log.calls, 0) << "a hidden container's part takes no clicks";
  panel->displayed = 1;
  panel->enabled = 0;
  Frame();
  EXPECT_EQ(button->IsEnabled(), 0);
  EXPECT_EQ(log.calls, 0) << "nor a disabled one's";
  panel->enabled = 1;
  Frame();
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(button->displayed, 1) << "the part's own state is untouched";
  EXPECT_EQ(button->enabled, 1);
}

// The panel moves by 190 and 90, so the button goes from 60, 20 to 250, 110 with its size
// unchanged. MoveTo also carries the stored caption origin along, which a direct write to x does
// not do.
TEST_F(ContainerTest, PartsMoveWithTheirContainer) {
  panel->MoveTo(200, 100);
  EXPECT_EQ((TRect{panel->x, panel->y, panel->w, panel->h}), (TRect{200, 100, 100, 60}));
  EXPECT_EQ((TRect{button->x, button->y, button->w, button->h}), (TRect{250, 110, 80, 24}));
  EXPECT_EQ(button->ox, 250 + 40 - GuiTextWidth("Part") / 2) << "the caption moves along";
}

// Adding a part to a second container takes it out of the first, so a widget has one container at
// a time.
TEST_F(ContainerTest, APartBelongsToOneContainer) {
  auto other = TPanel::Create(*handler, 300, 10, 100, 60);
  other->AddPart(button);
  EXPECT_EQ(button->Container(), other);
  EXPECT_TRUE(panel->Parts().empty());
  panel->AddPart(panel);  // not its own part
  EXPECT_TRUE(panel->Parts().empty());
}

// The bounds given to a text area include its bar: of 300 pixels the bar takes 10 and the text
// 290, which puts the bar at 50 + 290 = 340.
TEST_F(WidgetTest, TheTextAreasBarIsItsPartAndFollowsIt) {
  auto area = TTextArea::Create(*handler, 10, 10, 200, 100, "Some text", 0, nullptr);
  EXPECT_EQ(area->bar->Container(), area);
  EXPECT_EQ(area->Bounds(), (TRect{10, 10, 200, 100}));
  area->SetBounds(50, 60, 300, 150);
  EXPECT_EQ((TRect{area->x, area->y, area->w, area->h}), (TRect{50, 60, 290, 150}));
  EXPECT_EQ((TRect{area->bar->x, area->bar->y, area->bar->w, area->bar->h}),
            (TRect{340, 60, 10, 150}));
  area->displayed = 0;
  Frame();
  // The point is inside the bar's new place, x 340 to 349 and y 60 to 209.
  EXPECT_EQ(Rgb(345, 100), 0u) << "a hidden area's bar is not drawn";
}

TEST_F(WidgetTest, TabsHideTheTextAreaBarWithItsPage) {
  auto tabs = TTabs::Create(*handler, 0, 0, 400, 300, {"A", "B"}, nullptr);
  auto area = TTextArea::Create(*handler, 10, 40, 200, 100, "Text", 0, nullptr);
  // Only the area is added to the page. Its bar follows as a part of a part, for showing, for
  // locating and for moving.
  tabs->Add(0, area);
  tabs->Select(1);
  EXPECT_EQ(area->bar->IsShown(), 0);
  // The area is 190 wide, so its bar starts at 200 and 205 lies on it. With the page hidden
  // nothing is found there, not even the tabs widget around it.
  EXPECT_EQ(handler->LocateWidget(205, 60), nullptr);
  tabs->Select(0);
  EXPECT_EQ(handler->LocateWidget(205, 60), area->bar);
  tabs->MoveTo(100, 100);
  EXPECT_EQ(area->x, 110) << "the pages' widgets move with the tabs";
  EXPECT_EQ(area->bar->x, 300);
}

TEST_F(WidgetTest, AListsBarIsItsPartAndKeepsItsPlaceBesideIt) {
  auto list = TTextList::Create(*handler, 10, 10, 100, 4, nullptr);
  auto bar = TScrollbar::Create(*handler, 111, 10, 12, list->h, nullptr);
  list->SetOptions(std::vector<std::string>{"a", "b", "c", "d", "e", "f"});
  list->AddBar(bar);
  EXPECT_EQ(bar->maxval, 3) << "top rows 0 to 2, one a step";
  // The list ends before x = 110 and the bar starts at 111; that one-pixel gap is kept, so the
  // whole is 100 + 1 + 12 = 113 wide.
  EXPECT_EQ(list->Bounds(), (TRect{10, 10, 113, list->h}));
  const int rows = 3;
  // The height holds three whole rows and 3 pixels over. The rest is dropped, and the bar is made
  // as high as the rows alone.
  list->SetBounds(20, 30, 200, rows * GuiMaxHeight() + 3);
  EXPECT_EQ(list->rows, rows);
  EXPECT_EQ(list->w, 200 - 13);
  EXPECT_EQ((TRect{bar->x, bar->y, bar->w, bar->h}), (TRect{208, 30, 12, rows * GuiMaxHeight()}));
  // Six options with three rows shown leave the top rows 0 to 3, hence four steps.
  EXPECT_EQ(bar->maxval, 4);
}

// Each widget that cuts its own drawing narrows the clip it is given and restores it, so that
// drawn inside another widget's clip it stays inside.
TEST_F(WidgetTest, WidgetsDrawOnlyInsideTheClipTheyAreGiven) {
  auto progress = TProgressBar::Create(*handler, 10, 10, 200, 20);
  progress->text = "A caption wider than the clip";
  auto tabs = TTabs::Create(*handler, 10, 40, 200, 60, {"One", "Two"}, nullptr);
  auto menu = TMenuBar::Create(*handler, 10, 110, 200, {{"File", {"Quit"}}}, nullptr);
  auto picture = NewImage(4, 4, 1, 0);
  auto view = TImageView::Create(*handler, 10, 130, 200, 40, picture, nullptr);
  view->framed = 1;
  auto list = TTextList::Create(*handler, 10, 180, 200, 2, nullptr);
  list->SetOptions(std::vector<std::string>{"first row", "second row"});
  const TRect clip{0, 0, 50, 600};
  for (const TWidgetPtr& w : handler->m_widgets) {
    // Clears the previous widget's pixels, so that both checks below see this widget alone.
    Cls();
    {
      // The inner block ends the narrowed clip before the next round. The viewport is compared
      // inside it, while the clip should still be the narrow one.
      TClip narrowed(clip);
      w->Draw();
      EXPECT_EQ(CurrentViewport(), clip) << "restored";
    }
    // Each widget starts at x = 10 and is meant to reach well past 60, while the clip ends at 49,
    // so a colour in this column means that drawing escaped.
    for (int y = 0; y < 220; ++y) ASSERT_EQ(Rgb(60, y), 0u) << y;
    // Without this a widget that drew nothing at all would pass. x = 12 is inside both the widget
    // and the clip.
    EXPECT_NE(Rgb(12, w->y + 3), 0u) << w->y;
  }
}

}  // namespace
}  // namespace bevel::test
