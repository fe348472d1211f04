// Keyboard navigation of a handler: which widgets the focus visits, the focus ring, each
// widget's keys, and that a handler with navigation off ignores them all.
#include <string>
#include <vector>

#include "gui/navigation.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

constexpr uint32_t kRing = 0x0080FF;

// A widget that takes the given kinds of input and logs the navigation keys it is sent.
class KeyProbe : public TWidget {
 public:
  static std::shared_ptr<KeyProbe> Create(TGUIHandler& handler, int x, int kinds) {
    auto probe = std::make_shared<KeyProbe>();
    probe->Init(kinds);
    probe->x = x;
    probe->y = 10;
    probe->w = 20;
    probe->h = 20;
    handler.Register(probe);
    return probe;
  }
  void Draw() override {}
  int HandleNavKey(int code) override {
    keys.push_back(code);
    return TWidget::HandleNavKey(code);
  }
  void HandleClick() override { ++clicks; }

  std::vector<int> keys;
  int clicks = 0;
};

class NavigationTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    handler->SetNavigation(1);
  }
  // One frame per key, each in a frame of its own.
  void PressKeys(const std::vector<int>& codes) {
    InputScript script;
    for (int code : codes) script.Key(code).Next();
    Run(script);
  }
};

TEST_F(NavigationTest, HandlersTakeTheGlobalDefaultWhenMade) {
  EXPECT_EQ(TGUIHandler::Create()->GetNavigation(), 0);
  SetNavigationDefault(1);
  auto navigating = TGUIHandler::Create();
  SetNavigationDefault(0);
  EXPECT_EQ(navigating->GetNavigation(), 1);
  EXPECT_EQ(TGUIHandler::Create()->GetNavigation(), 0);
}

// Registration order, skipping what is hidden, disabled or takes neither clicks nor keys, and
// wrapping round at the end.
TEST_F(NavigationTest, TabVisitsShownEnabledWidgetsThatTakeClicksOrKeysInOrder) {
  auto first = KeyProbe::Create(*handler, 0, TWidget::HAS_CLICK);
  KeyProbe::Create(*handler, 30, 0);  // a label: takes nothing
  auto hidden = KeyProbe::Create(*handler, 60, TWidget::HAS_CLICK);
  auto disabled = KeyProbe::Create(*handler, 90, TWidget::HAS_CLICK);
  KeyProbe::Create(*handler, 120, TWidget::HAS_DRAG);  // drags only
  auto keys = KeyProbe::Create(*handler, 150, TWidget::HAS_KEY);
  hidden->displayed = 0;
  disabled->enabled = 0;

  std::vector<TWidget*> visited;
  InputScript script;
  for (int i = 0; i < 4; ++i) script.Key(KEY_TAB).Next();
  SetInputScript(script, 8);
  for (int i = 0; i < 4; ++i) {
    Frame();
    visited.push_back(handler->GetFocus().get());
  }
  EXPECT_EQ(visited, (std::vector<TWidget*>{first.get(), keys.get(), first.get(), keys.get()}));
}

// Shift+Tab goes back; a gamepad's shoulders are Shift+Tab and Tab, its D-pad the arrows and A
// is Enter.
TEST_F(NavigationTest, ShiftTabAndThePadMoveTheFocusBothWays) {
  CallLog log;
  auto a = TButton::Create(*handler, 10, 10, 60, 20, "A", log.Callback());
  auto b = TButton::Create(*handler, 10, 40, 60, 20, "B", log.Callback());
  auto c = TButton::Create(*handler, 10, 70, 60, 20, "C", log.Callback());
  InputScript script;
  script.Key(KEY_TAB, MOD_SHIFT).Next().Key(KEY_TAB, MOD_SHIFT).Next();
  script.Pad(PAD_LB).Next().Pad(PAD_LB).Next().Pad(PAD_RB).Next().Pad(PAD_DOWN).Next();
  script.Pad(PAD_A).Next();
  SetInputScript(script, 8);
  std::vector<TWidgetPtr> visited;
  for (int i = 0; i < 7; ++i) {
    Frame();
    visited.push_back(handler->GetFocus());
  }
  EXPECT_EQ(visited, (std::vector<TWidgetPtr>{c, b, a, c, a, b, b}));
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last, b.get());
}

TEST_F(NavigationTest, NoWidgetToFocusLeavesTheFocusEmpty) {
  KeyProbe::Create(*handler, 0, 0);
  PressKeys({KEY_TAB, KEY_DOWN});
  EXPECT_EQ(handler->GetFocus(), nullptr);
}

TEST_F(NavigationTest, ArrowsTheFocusedWidgetLeavesUnusedMoveTheFocus) {
  auto a = KeyProbe::Create(*handler, 0, TWidget::HAS_CLICK);
  auto b = KeyProbe::Create(*handler, 30, TWidget::HAS_CLICK);
  PressKeys({KEY_RIGHT});  // from no focus: the first
  EXPECT_EQ(handler->GetFocus(), a);
  PressKeys({KEY_DOWN});
  EXPECT_EQ(handler->GetFocus(), b);
  PressKeys({KEY_UP, KEY_LEFT});
  EXPECT_EQ(handler->GetFocus(), b);  // back to a, and back round to b
  EXPECT_EQ(a->keys, (std::vector<int>{KEY_DOWN, KEY_LEFT}));
  EXPECT_EQ(b->keys, (std::vector<int>{KEY_UP}));
}

TEST_F(NavigationTest, TheFocusRingIsOnePixelJustOutsideTheWidget) {
  auto button = TButton::Create(*handler, 20, 20, 60, 20, "Go", nullptr);
  PressKeys({KEY_TAB});
  Frame();
  for (auto [x, y] : {std::pair{19, 19}, {80, 19}, {19, 40}, {80, 40}, {50, 19}, {19, 30}})
    EXPECT_EQ(Rgb(x, y), kRing) << x << "," << y;
  EXPECT_EQ(Rgb(18, 18), 0u);
  EXPECT_EQ(Rgb(20, 20), 0u);         // the button's own hover ring stays off
  EXPECT_EQ(Rgb(22, 21), 0xE6E6E6u);  // and its bevel is untouched
}

TEST_F(NavigationTest, ATextFieldKeepsItsFocusedLookInsideTheRingAndTabLeavesIt) {
  auto field = TText::Create(*handler, 10, 10, "ab", 10, TText::NORMAL, nullptr);
  auto button = TButton::Create(*handler, 10, 40, 60, 20, "Go", nullptr);
  InputScript script;
  script.Key(KEY_TAB).Next().Type("c").Key(KEY_RIGHT).Next().Key(KEY_TAB).Next();
  SetInputScript(script, 8);
  Frame();
  Frame();
  EXPECT_EQ(field->text, "abc");
  Frame();  // shows the field focused, then Tab moves on
  EXPECT_EQ(Rgb(10, 10), 0x808080u);
  EXPECT_EQ(Rgb(9, 9), kRing);
  EXPECT_EQ(handler->GetFocus(), button);
  Frame();
  EXPECT_EQ(Rgb(10, 10), 0x404040u);
  EXPECT_EQ(Rgb(9, 39), kRing);
  EXPECT_EQ(handler->GetFocus(), button);  // the Right typed in the field did not move it on
}

TEST_F(NavigationTest, EnterAndSpacePressAButtonExactlyAsAClick) {
  CallLog log;
  auto button = TButton::Create(*handler, 10, 10, 60, 20, "Go", log.Callback());
  for (int key : {KEY_ENTER, KEY_SPACE}) {
    handler->SetFocus(button);
    PressKeys({key});
    EXPECT_EQ(handler->Clicked(), button);
    EXPECT_EQ(handler->ClickedByKey(), 1);
  }
  EXPECT_EQ(log.calls, 2);
  EXPECT_EQ(log.last, button.get());
}

TEST_F(NavigationTest, EnterAndSpaceToggleACheckBox) {
  CallLog log;
  auto box = TCheckbox::Create(*handler, 10, 10, "Check", log.Callback());
  handler->SetFocus(box);
  PressKeys({KEY_SPACE});
  EXPECT_EQ(box->checked, 1);
  PressKeys({KEY_ENTER});
  EXPECT_EQ(box->checked, 0);
  EXPECT_EQ(log.calls, 2);
}

struct SpinCase {
  int key;
  int start;
  int expected;
  int reports;
};

TEST_F(NavigationTest, ArrowsStepASpinnerByItsChangeWithinItsBounds) {
  const SpinCase cases[] = {
      {KEY_RIGHT, 50, 60, 1}, {KEY_UP, 50, 60, 1}, {KEY_LEFT, 50, 40, 1},  {KEY_DOWN, 50, 40, 1},
      {KEY_UP, 95, 100, 1},   {KEY_DOWN, 0, 0, 0}, {KEY_ENTER, 50, 50, 0},
  };
  for (const SpinCase& c : cases) {
    CallLog log;
    auto spinner = TNumberInt::Create(*handler, 10, 10, log.Callback());
    spinner->value = c.start;
    handler->SetFocus(spinner);
    PressKeys({c.key});
    EXPECT_EQ(spinner->value, c.expected) << c.key << " from " << c.start;
    EXPECT_EQ(log.calls, c.reports) << c.key << " from " << c.start;
    EXPECT_EQ(handler->GetFocus(), spinner);
    handler->Clear();
  }
}

TEST_F(NavigationTest, ArrowsStepAScrollBarAndPageKeysMoveItAThumbLength) {
  CallLog log;
  auto bar = TScrollbar::Create(*handler, 10, 10, 200, 10, log.Callback());  // 0..100, page 10
  handler->SetFocus(bar);
  PressKeys({KEY_RIGHT, KEY_DOWN});
  EXPECT_DOUBLE_EQ(bar->GetValue(), 2 * bar->stepsize);
  PressKeys({KEY_UP});
  EXPECT_DOUBLE_EQ(bar->GetValue(), bar->stepsize);
  PressKeys({KEY_PAGE_DOWN});
  EXPECT_EQ(bar->bc, 10 + 1 + bar->blocksize);
  PressKeys({KEY_LEFT, KEY_PAGE_UP, KEY_LEFT});  // stops at the start, and reports no more
  EXPECT_EQ(bar->bc, 10);
  EXPECT_EQ(log.calls, 6);
}

TEST_F(NavigationTest, ListKeysMoveTheSelectionInViewAndEnterReportsIt) {
  CallLog log;
  auto list = TTextList::Create(*handler, 10, 10, 100, 3, log.Callback());
  list->SetOptions(std::vector<std::string>{"apple", "Banana", "cherry", "berry", "date", "elm"});
  handler->SetFocus(list);
  struct Step {
    int key;
    int selected;
    int top;
  };
  const Step steps[] = {{KEY_DOWN, 0, 0}, {KEY_DOWN, 1, 0},      {KEY_PAGE_DOWN, 4, 2},
                        {KEY_END, 5, 3},  {KEY_DOWN, 5, 3},      {KEY_HOME, 0, 0},
                        {KEY_UP, 0, 0},   {KEY_PAGE_DOWN, 3, 1}, {KEY_PAGE_UP, 0, 0}};
  for (const Step& s : steps) {
    PressKeys({s.key});
    EXPECT_EQ(list->selected, s.selected) << s.key;
    EXPECT_EQ(list->top, s.top) << s.key;
  }
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(handler->GetFocus(), list);
  PressKeys({KEY_ENTER});
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(handler->Clicked(), list);
}

TEST_F(NavigationTest, TypedLettersJumpToTheNextOptionStartingWithThem) {
  auto list = TTextList::Create(*handler, 10, 10, 100, 3, nullptr);
  list->SetOptions(std::vector<std::string>{"apple", "Banana", "cherry", "berry", "date"});
  handler->SetFocus(list);
  std::vector<int> seen;
  InputScript script;
  for (const char* text : {"b", "B", "b", "d", "x", "A"}) script.Type(text).Next();
  SetInputScript(script, 8);
  for (int i = 0; i < 6; ++i) {
    Frame();
    seen.push_back(list->selected);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 1, 4, 4, 0}));
  EXPECT_EQ(list->top, 0);
}

TEST_F(NavigationTest, EnterOnAnEmptyListReportsNothing) {
  CallLog log;
  auto list = TTextList::Create(*handler, 10, 10, 100, 3, log.Callback());
  handler->SetFocus(list);
  PressKeys({KEY_ENTER, KEY_DOWN});
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(handler->Clicked(), nullptr);
}

// Arrows step a radio group's choice and the selected tab, and at an end move the focus on.
// Widgets that act on the pointer's place take no Enter or Space as a click.
TEST_F(NavigationTest, ArrowsChooseRadioOptionsAndTabsNotThePointersPlace) {
  CallLog radio_log, tabs_log, view_log;
  auto radio = TRadioGroup::Create(*handler, 10, 10, {"a", "b", "c"}, 0, 0, radio_log.Callback());
  handler->SetFocus(radio);
  PressKeys({KEY_DOWN, KEY_RIGHT, KEY_ENTER, KEY_SPACE});
  EXPECT_EQ(radio->selected, 2);
  EXPECT_EQ(radio_log.calls, 2);
  EXPECT_EQ(handler->Clicked(), nullptr);

  auto tabs = TTabs::Create(*handler, 10, 100, 300, 100, {"one", "two"}, tabs_log.Callback());
  handler->SetFocus(tabs);
  PressKeys({KEY_RIGHT, KEY_ENTER});
  EXPECT_EQ(tabs->selected, 1);
  EXPECT_EQ(tabs_log.calls, 1);
  PressKeys({KEY_RIGHT});
  EXPECT_EQ(tabs->selected, 1);
  EXPECT_NE(handler->GetFocus(), tabs) << "Right at the last tab moves the focus on";

  auto view = TImageView::Create(*handler, 10, 300, 40, 40, nullptr, view_log.Callback());
  handler->SetFocus(view);
  PressKeys({KEY_ENTER, KEY_SPACE});
  EXPECT_EQ(view_log.calls, 0);
}

// A focused menu bar: Right picks the next title, Enter opens it, and the drop-down's keys choose.
TEST_F(NavigationTest, KeysOpenAMenuBarsDropDownAndChooseInIt) {
  CallLog log;
  auto bar = TMenuBar::Create(*handler, 0, 0, 400,
                              {{"File", {"Open", "Quit"}}, {"Edit", {"Cut", "Copy", "Paste"}}},
                              log.Callback());
  handler->SetFocus(bar);
  SetNavigationDefault(1);  // the drop-down's own handler navigates too
  InputScript script;
  script.Key(KEY_RIGHT).Next().Key(KEY_ENTER).Next(2).Key(KEY_DOWN).Next().Key(KEY_ENTER).Next(2);
  Run(script);
  SetNavigationDefault(0);
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(bar->chosen_title, "Edit");
  EXPECT_EQ(bar->chosen_item, 1);
}

TEST_F(NavigationTest, AClickMovesTheFocusWhereItLands) {
  auto a = TButton::Create(*handler, 10, 10, 60, 20, "A", nullptr);
  auto b = TButton::Create(*handler, 10, 40, 60, 20, "B", nullptr);
  handler->SetFocus(a);
  InputScript script;
  script.Click(20, 50).Next().Click(300, 300);  // on b, then on nothing
  Run(script);
  EXPECT_EQ(handler->GetFocus(), b);
}

// With navigation off the same keys and clicks leave every widget, the focus and the pixels as
// they were.
TEST_F(NavigationTest, WithNavigationOffKeysChangeNothing) {
  handler->SetNavigation(0);
  CallLog log;
  auto button = TButton::Create(*handler, 10, 10, 60, 20, "Go", log.Callback());
  auto spinner = TNumberInt::Create(*handler, 10, 40, log.Callback());
  auto list = TTextList::Create(*handler, 10, 60, 100, 3, log.Callback());
  list->SetOptions(std::vector<std::string>{"a", "b"});
  auto bar = TScrollbar::Create(*handler, 10, 100, 200, 10, log.Callback());
  Frame();
  const Canvas before = ScreenCanvas();
  PressKeys({KEY_TAB, KEY_ENTER, KEY_SPACE, KEY_RIGHT, KEY_DOWN, KEY_PAGE_DOWN, KEY_END});
  EXPECT_EQ(handler->GetFocus(), nullptr);
  for (const TWidgetPtr& w : {TWidgetPtr(spinner), TWidgetPtr(list), TWidgetPtr(bar)}) {
    handler->SetFocus(w);  // even a focus given by the program takes no keys
    PressKeys({KEY_ENTER, KEY_SPACE, KEY_RIGHT, KEY_DOWN, KEY_UP, KEY_LEFT});
    InputScript letters;
    letters.Type("b");
    Run(letters);
  }
  handler->SetFocus(nullptr);
  Frame();
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(spinner->value, 0);
  EXPECT_EQ(list->selected, -1);
  EXPECT_EQ(bar->GetValue(), 0);
  EXPECT_EQ(handler->Clicked(), nullptr);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 220; ++x) ASSERT_EQ(ScreenCanvas().Pixel(x, y), before.Pixel(x, y));
}

}  // namespace
}  // namespace bevel::test
