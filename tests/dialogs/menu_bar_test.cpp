// Menu bar and its drop-down menus: layout, choosing, the ways of closing, and empty menus.
#include "gui/menu_bar.hpp"

#include <gtest/gtest.h>

#include "gui/popup_menu.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

// Each test gets a fresh handler with one bar of two menus of different lengths. The callback
// counts its calls and checks its sender; the choice itself is read from the bar's fields
// afterwards.
class MenuBarTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    handler = TGUIHandler::Create();
    bar = TMenuBar::Create(*handler, 0, 0, 800,
                           {{"File", {"Open...", "Quit"}}, {"Edit", {"Copy", "Paste", "Undo"}}},
                           [this](TWidget& w) {
                             ++calls;
                             // bar is read when the callback runs, so it must be assigned by then;
                             // a call made from inside Create would compare against null and fail.
                             EXPECT_EQ(&w, bar.get());
                           });
  }
  // Titles sit side by side from x = 2, each as wide as its text plus 16, so "Edit" begins where
  // "File" ends.
  int EditX() const { return 2 + GuiTextWidth("File") + 16; }
  // The widest item decides. The result is the outer width of the box; its buttons are 6 pixels
  // narrower, 3 on each side.
  static int DropWidth(std::initializer_list<const char*> items) {
    int width = 30;
    for (const char* item : items) width = std::max(width, GuiTextWidth(item) + 30);
    return width;
  }

  TGUIHandlerPtr handler;
  std::shared_ptr<TMenuBar> bar;
  int calls = 0;
};

TEST_F(MenuBarTest, RaisedBarWithBlackTitlesAndAHoverRing) {
  EXPECT_EQ(bar->h, GuiMaxHeight() + 6);
  SetInputScript(std::move(InputScript().Move(10, 5).Next()), 0);
  CallerFrame(*handler);
  PresentFrame(0);
  CallerFrame(*handler);
  // Column 400 pins the bar's height: light row 0, dark row 13 and an untouched row 14 make it 14
  // pixels high.
  EXPECT_EQ(Rgb(0, 0), Gray(170));
  EXPECT_EQ(Rgb(400, 0), Gray(230));
  EXPECT_EQ(Rgb(799, 5), Gray(230));
  EXPECT_EQ(Rgb(400, 13), Gray(170));
  EXPECT_EQ(Rgb(400, 5), Gray(200));
  EXPECT_EQ(Rgb(400, 14), 0u);
  // The ring is checked at opposite corners: the title spans rows 1 to 12, between the bar's two
  // edge rows.
  const int tw = GuiTextWidth("File") + 16;
  EXPECT_EQ(Rgb(2, 1), 0xFFFFFFu) << "ring around the hovered title";
  EXPECT_EQ(Rgb(2 + tw - 1, 12), 0xFFFFFFu);
  EXPECT_EQ(Rgb(EditX(), 1), Gray(200)) << "not around the other";
  // One black pixel on row 6 is enough, so the check does not depend on the shape of the glyphs.
  bool black_text = false;
  for (int x = EditX() + 8; x < EditX() + 8 + GuiTextWidth("Edit"); ++x)
    black_text |= Rgb(x, 6) == 0;
  EXPECT_TRUE(black_text);
}

TEST_F(MenuBarTest, ChoosingAnItemCallsBackWithTheMenuAndTheItem) {
  InputScript script;
  // The third button starts at 14 (bar) + 3 (border) + 2 * 16 (rows above) = 49, and the extra 4
  // lands inside it.
  script.Click(EditX() + 4, 5)
      .Next()
      .Move(EditX() + 6, 14 + 3 + 32 + 4)
      .Next()
      .Click(EditX() + 6, 14 + 3 + 32 + 4);
  SetInputScript(script);
  FrameRecorder frames;
  CallerFrame(*handler);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bar->chosen_menu, 1);
  EXPECT_EQ(bar->chosen_title, "Edit");
  EXPECT_EQ(bar->chosen_item, 2);
  EXPECT_EQ(PresentedFrames(), 3);
  // The drop-down below the title: a raised box of three 14-pixel buttons, no title row.
  const Canvas& frame = frames.Last();
  const int dw = DropWidth({"Copy", "Paste", "Undo"});
  // This gives 52, so the box covers rows 14 to 65 and row 66 must be untouched.
  const int dh = 3 * 16 + 4;
  EXPECT_EQ(RgbOf(frame, EditX(), 14), Gray(170));
  EXPECT_EQ(RgbOf(frame, EditX() + 1, 14), Gray(230));
  EXPECT_EQ(RgbOf(frame, EditX() + dw - 1, 15), Gray(230));
  EXPECT_EQ(RgbOf(frame, EditX() + dw - 1, 14 + dh - 1), Gray(170));
  EXPECT_EQ(RgbOf(frame, EditX() + dw, 30), 0u);
  EXPECT_EQ(RgbOf(frame, EditX() + 5, 14 + dh), 0u);
  EXPECT_TRUE(HoverRingAt(frame, EditX() + 3, 14 + 3 + 32, dw - 6, 14, Gray(200)));
  EXPECT_EQ(RgbOf(frame, EditX() + 3, 16), Gray(200)) << "one face row above the buttons";
}

TEST_F(MenuBarTest, EscapeAClickOutsideOrTheRightButtonCloseWithoutACall) {
  struct Case {
    const char* name;
    InputScript close;
  };
  // (10, 20) lies on the first button of the open "File" menu, so the right button has to close it
  // even from inside.
  Case cases[] = {
      {"escape", std::move(InputScript().Key(KEY_ESCAPE))},
      {"left click outside", std::move(InputScript().Click(400, 300))},
      {"right click", std::move(InputScript().Click(10, 20, MOUSE_RIGHT))},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript script;
    script.Click(10, 5).Next();
    // The closing events were recorded on frame 0 of their own script; they are replayed here one
    // frame after the click that opens the menu.
    for (const auto& e : c.close.EventsAt(0)) {
      if (e.kind == InputScript::Event::KEY) script.Key(e.a);
      if (e.kind == InputScript::Event::MOVE) script.Move(e.a, e.b);
      if (e.kind == InputScript::Event::PRESS) script.Press(e.a);
      if (e.kind == InputScript::Event::RELEASE) script.Release(e.a);
    }
    SetInputScript(script);
    CallerFrame(*handler);
    EXPECT_EQ(calls, 0);
    // Only the opening frame is presented: a dismissal returns at once, while a choice still
    // presents its clicking frame.
    EXPECT_EQ(PresentedFrames(), 1);
    EXPECT_EQ(KeyHits(KEY_ESCAPE), 0) << "the Escape went no further";
    EXPECT_EQ(NextTypedChar(), 0);
    EXPECT_EQ(ButtonHits(MOUSE_LEFT), 0);
  }
}

TEST_F(MenuBarTest, AClickInsideTheDropDownButBesideItsButtonsKeepsItOpen) {
  InputScript script;
  // (3, 15) is within the box at (2, 14) but short of the first button at (5, 17). The last click,
  // at y 35, hits the second button, which starts at 33.
  script.Click(10, 5).Next().Click(3, 15).Next().Click(10, 14 + 3 + 16 + 2);
  SetInputScript(script);
  CallerFrame(*handler);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bar->chosen_title, "File");
  EXPECT_EQ(bar->chosen_item, 1);
}

TEST_F(MenuBarTest, EmptyBarAndEmptyMenusDoNothing) {
  // The fixture's bar covers the same place and would open "File" on the first click.
  handler->Clear();
  auto empty = TMenuBar::Create(*handler, 0, 0, 800, {}, [this](TWidget&) { ++calls; });
  auto bare =
      TMenuBar::Create(*handler, 0, 100, 800, {{"Help", {}}}, [this](TWidget&) { ++calls; });
  SetInputScript(std::move(InputScript().Click(10, 5)));
  CallerFrame(*handler);
  SetInputScript(std::move(InputScript().Click(10, 105)));
  CallerFrame(*handler);
  EXPECT_EQ(PresentedFrames(), 0) << "no drop-down opened";
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Rgb(5, 5), 0u) << "an empty bar is not drawn";
  EXPECT_EQ(empty->MenuAt(10, 5), -1);
  // The title of a menu without items can still be hit, so it is the missing items that keep the
  // drop-down shut.
  EXPECT_EQ(bare->MenuAt(10, 105), 0);
}

TEST_F(MenuBarTest, DropDownIsKeptOnTheScreen) {
  InputScript script;
  // Two rows make a box 36 high. Moved up to y 564, its second button covers rows 583 to 596 and
  // takes this click; left at 590, that button would start below the screen.
  script.Move(795, 595).Next().Click(795, 595);
  SetInputScript(script);
  // Pushed up and left so that its second button lies under the screen's last pixel.
  EXPECT_EQ(DropDownMenu({"One", "Two"}, 790, 590, nullptr), 1);
  InputScript none;
  none.Click(5, 5, MOUSE_RIGHT);
  SetInputScript(none);
  EXPECT_EQ(DropDownMenu({}, 0, 0, nullptr), -1) << "an empty drop-down can only be dismissed";
}

}  // namespace
}  // namespace bevel::test
