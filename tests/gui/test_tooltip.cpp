// Tooltips: the delay, hiding on leave and on a press, placement on the screen, and that
// nothing changes for widgets without a tooltip.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Checks when a tooltip appears, where it is drawn and what takes it away. Tests put a text on a
// widget, move the scripted pointer over it and run frames through FramesUntilShown or Run, then
// read the handler's tooltip state and screen pixels. Time is counted in frames, so the delay
// fixes the expected numbers exactly, and later steps of a test start from the pointer position
// left by earlier ones.
class TooltipTest : public WidgetTest {
 protected:
  // Frames run with the pointer resting until the tip shows, at most `limit`.
  int FramesUntilShown(int limit) {
    // Counting from 1 makes the result include the frame that showed the tip; -1 means the limit
    // ran out, which callers catch by asking for more than 0.
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (handler->m_tooltip.shown) return i;
    }
    return -1;
  }
  const TTooltip& tip() const { return handler->m_tooltip; }
};

TEST_F(TooltipTest, ShowsAfterThePointerRestsTheDelayBesideThePointer) {
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Save", nullptr);
  button->tooltip = "Writes the file";
  SetInputScript(std::move(InputScript().Move(120, 110)), 100);
  // The frame that sees the pointer arrive, then 30 frames of rest.
  EXPECT_EQ(FramesUntilShown(100), 1 + TTooltip::DEFAULT_DELAY);
  EXPECT_EQ(tip().widget, button);
  // The tip starts 12 pixels right of and 16 below the resting pointer: 120 + 12 and 110 + 16.
  EXPECT_EQ(tip().tip_x, 132);
  EXPECT_EQ(tip().tip_y, 126);
  const int tw = GuiTextWidth("Writes the file") + 6;
  EXPECT_EQ(Rgb(132, 126), Rgb(170, 170, 170)) << "raised box, bevel 1";
  EXPECT_EQ(Rgb(133, 126), Rgb(230, 230, 230));
  EXPECT_EQ(Rgb(132 + tw - 1, 130), Rgb(230, 230, 230));
  EXPECT_EQ(Rgb(132 + tw, 130), 0u);
  EXPECT_EQ(Rgb(134, 128), Rgb(200, 200, 200));
  bool black_text = false;
  // The text starts 3 pixels inside the box's left edge, at 135, and tw - 6 is the text width
  // without the padding of both sides.
  for (int px = 135; px < 135 + tw - 6; ++px) black_text |= Rgb(px, 132) == 0;
  EXPECT_TRUE(black_text);
}

// The headless backend never waits, so a screen that asks to wait while idle counts frames
// exactly as before.
TEST_F(TooltipTest, CountsFramesOnTheHeadlessBackendWithIdleWaitingOn) {
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Save", nullptr);
  button->tooltip = "Writes the file";
  SetIdleWait(true);
  SetInputScript(std::move(InputScript().Move(120, 110)), 100);
  const int frames = FramesUntilShown(100);
  SetIdleWait(false);
  EXPECT_EQ(frames, 1 + TTooltip::DEFAULT_DELAY);
}

TEST_F(TooltipTest, MovingRestartsTheCountLeavingAndPressingHide) {
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Save", nullptr);
  button->tooltip = "Tip";
  handler->m_tooltip.delay = 3;
  InputScript script;
  script.Move(120, 110).Next(2).Move(121, 110);  // a move after two frames restarts the count
  SetInputScript(std::move(script), 100);
  // Frame 1 sees the arrival, frame 2 is one frame of rest and frame 3 sees the move, so three
  // fresh frames of rest end at frame 6.
  EXPECT_EQ(FramesUntilShown(20), 3 + 3);

  Run(std::move(InputScript().Move(150, 120).Next()));
  EXPECT_EQ(tip().shown, 1) << "moving on the widget keeps it";
  EXPECT_EQ(tip().tip_x, 133) << "where it first showed";

  Run(std::move(InputScript().Move(300, 300).Next()));
  EXPECT_EQ(tip().shown, 0) << "left";
  EXPECT_EQ(tip().widget, nullptr);

  SetInputScript(std::move(InputScript().Move(120, 110)), 100);
  EXPECT_EQ(FramesUntilShown(20), 4);
  // Ten frames go well past the delay of 3, so a tip that merely restarted its count would be
  // showing again.
  Run(std::move(InputScript().Click(120, 110).Next(10)));
  EXPECT_EQ(tip().shown, 0) << "a press hides it and it stays away while the pointer stays";
  Run(std::move(InputScript().Move(300, 300).Next().Move(120, 110).Next(5)));
  EXPECT_EQ(tip().shown, 1) << "back after leaving and coming back";
}

TEST_F(TooltipTest, KeptInsideTheScreen) {
  auto button = TButton::Create(*handler, 700, 560, 100, 40, "Corner", nullptr);
  button->tooltip = "A rather long tooltip text near the corner";
  handler->m_tooltip.delay = 1;
  // The usual offsets would start the box at (807, 611), beyond the button's corner at (800, 600),
  // so both coordinates have to change.
  SetInputScript(std::move(InputScript().Move(795, 595)), 100);
  ASSERT_GT(FramesUntilShown(5), 0);
  const int tw = GuiTextWidth(button->tooltip) + 6, th = GuiMaxHeight() + 6;
  EXPECT_EQ(tip().tip_x, 800 - tw);
  EXPECT_EQ(tip().tip_y, 595 - th - 2) << "above the pointer when there is no room below";
}

TEST_F(TooltipTest, TopmostWidgetWithATipWinsAndPassiveWidgetsCanHaveOne) {
  auto panel = TPanel::Create(*handler, 50, 50, 200, 100);
  panel->tooltip = "Panel";
  auto label = TLabel::Create(*handler, 60, 60, "Label");
  label->tooltip = "Label tip";
  auto hidden = TButton::Create(*handler, 60, 60, 50, 20, "Hidden", nullptr);
  hidden->tooltip = "Hidden tip";
  // Created last and covering (62, 62), this button would win over the label if undisplayed
  // widgets were not skipped.
  hidden->displayed = 0;
  EXPECT_EQ(TooltipWidgetAt(*handler, 62, 62), label);
  EXPECT_EQ(TooltipWidgetAt(*handler, 200, 120), panel);
  EXPECT_EQ(TooltipWidgetAt(*handler, 10, 10), nullptr);
}

TEST_F(TooltipTest, TipOfADisabledWidgetIsDrawnAtFullOpacity) {
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Off", nullptr);
  button->tooltip = "Not now";
  button->enabled = 0;
  handler->m_tooltip.delay = 1;
  SetInputScript(std::move(InputScript().Move(120, 110)), 100);
  ASSERT_GT(FramesUntilShown(5), 0);
  EXPECT_EQ(Rgb(133, 126), Rgb(230, 230, 230));
}

TEST_F(TooltipTest, WithoutTooltipTextsTheFrameIsUnchanged) {
  TButton::Create(*handler, 100, 100, 80, 30, "Plain", nullptr);
  handler->m_tooltip.delay = 0;
  Run(std::move(InputScript().Move(120, 110).Next(5)));
  EXPECT_EQ(tip().shown, 0);
  // A tip at the usual offsets would start at (132, 126) and spill out of the button into this
  // area, which must stay black.
  for (int y = 100; y < 160; ++y)
    for (int x = 100; x < 300; ++x)
      if (x >= 100 && x < 180 && y < 130)
        continue;
      else
        ASSERT_EQ(Rgb(x, y), 0u) << x << "," << y;
}

}  // namespace
}  // namespace bevel::test
