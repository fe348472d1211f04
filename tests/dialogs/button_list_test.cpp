/*
 * Checks a button list on the headless screen: its size and look, and the menu that a click on it
 * opens. The fixture builds one list in a handler, counts its callbacks and keeps the text they
 * saw. Drawing is tested by calling Draw directly; choosing is tested by queuing an InputScript
 * and running one caller frame, with the menu's whole loop nested inside it. The results can
 * therefore be checked as soon as CallerFrame returns.
 */
#include "gui/button_list.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

// A button list at (100, 100) showing "Hidden" of three options, counting its callbacks.
class ButtonListTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    handler = TGUIHandler::Create();
    // The text is read inside the callback, which shows that the choice is stored before the call.
    list = TButtonList::Create(*handler, 100, 100, options, 0, [this](TWidget& w) {
      ++calls;
      seen = static_cast<TButtonList&>(w).text;
    });
  }

  // The menu opens at the list's position: its option buttons are 16 pixels apart from y 116.
  static int OptionY(int i) { return 116 + 16 * i + 5; }

  std::shared_ptr<const TStringArray> options =
      std::make_shared<const TStringArray>(TStringArray{"Hidden", "Globally", "Widgets"});
  TGUIHandlerPtr handler;
  std::shared_ptr<TButtonList> list;
  int calls = 0;
  std::string seen;
};

TEST_F(ButtonListTest, ShowsTheSelectedOptionAndIsAsWideAsTheWidest) {
  EXPECT_EQ(list->text, "Hidden");
  EXPECT_EQ(list->selected, 0);
  EXPECT_EQ(list->w, 62);  // "Globally" 50 + 8 + 4
  EXPECT_EQ(list->h, 10);
  EXPECT_EQ(list->options, options);  // shared, not copied
  EXPECT_EQ(list->consumes, TWidget::HAS_CLICK);
  ASSERT_EQ(handler->m_widgets.size(), 1u);
  EXPECT_EQ(handler->m_widgets[0], list);

  auto other = TButtonList::Create(*handler, 0, 0, options, 2, nullptr);
  EXPECT_EQ(other->text, "Widgets");
}

TEST_F(ButtonListTest, DrawsBackgroundKnobAndText) {
  Cls();
  list->Draw();
  // The last column is 100 + 62 - 1 = 161 and the last row 100 + 10 - 1 = 109.
  EXPECT_EQ(Rgb(161, 100), Gray(64));  // background, right edge
  EXPECT_EQ(Rgb(161, 109), Gray(64));
  EXPECT_EQ(Rgb(162, 100), 0u);
  EXPECT_EQ(Rgb(102, 102), Gray(170));  // knob: 6 × 6 at (102, 102)
  EXPECT_EQ(Rgb(103, 102), Gray(230));
  EXPECT_EQ(Rgb(104, 104), Gray(200));
  EXPECT_EQ(Rgb(107, 107), Gray(170));
  EXPECT_EQ(Rgb(108, 108), Gray(64));
  // Copied first, because TextAt clears the screen and draws on it.
  const Canvas drawn = ScreenCanvas();
  EXPECT_TRUE(TextAt(drawn, "Hidden", 111, 101));

  list->mouse_over = 1;
  list->Draw();
  EXPECT_EQ(Rgb(161, 100), Gray(128));
}

struct ChoiceCase {
  const char* name;
  std::function<void(InputScript&)> answer;  // what the user does in the menu
  int selected;
  int calls;
};

TEST_F(ButtonListTest, AClickOffersTheOptionsInAMenuAtItsPosition) {
  const ChoiceCase cases[] = {
      {"third option", [](InputScript& s) { s.Click(110, OptionY(2)); }, 2, 1},
      {"the one shown", [](InputScript& s) { s.Click(110, OptionY(0)); }, 0, 1},
      {"right button", [](InputScript& s) { s.Click(110, OptionY(2), MOUSE_RIGHT); }, 0, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The list outlives a case, so the previous choice is undone here.
    list->selected = 0;
    list->text = "Hidden";
    calls = 0;
    InputScript script;
    // This click falls inside the list and opens the menu; what follows Next is read by the menu's
    // own loop.
    script.Click(105, 105).Next();
    c.answer(script);
    SetInputScript(script);

    CallerFrame(*handler);

    EXPECT_EQ(list->selected, c.selected);
    EXPECT_EQ(list->text, (*options)[c.selected]);
    EXPECT_EQ(calls, c.calls);
    if (c.calls) {
      EXPECT_EQ(seen, list->text);  // the callback sees the new choice
    }
    EXPECT_EQ(handler->Clicked(), list);
  }
}

TEST_F(ButtonListTest, TheMenuShowsTheOptionsUnderItsTitle) {
  InputScript script;
  // The pointer rests on the option for a frame before the click, so the last frame presented has
  // its hover ring.
  script.Click(105, 105).Next().Move(110, OptionY(1)).Next().Click(110, OptionY(1));
  SetInputScript(script);
  FrameRecorder frames;

  CallerFrame(*handler);

  EXPECT_EQ(list->text, "Globally");
  EXPECT_TRUE(TextAt(frames.Last(), "Select value", 106, 103));
  // 50 is the width of "Globally", the widest option; the ring's y is 116 + 16 = 132.
  const int mw = std::max(GuiTextWidth("Select value"), 50) + 30;
  EXPECT_TRUE(HoverRingAt(frames.Last(), 105, 132, mw - 10, 14, Gray(200)));
}

TEST_F(ButtonListTest, ADisabledListOpensNoMenu) {
  list->enabled = 0;
  InputScript script;
  script.Click(105, 105);
  SetInputScript(script);

  CallerFrame(*handler);

  // CallerFrame presents nothing itself, so 0 shows that no menu loop ran.
  EXPECT_EQ(PresentedFrames(), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(list->text, "Hidden");
}

}  // namespace
}  // namespace bevel::test
