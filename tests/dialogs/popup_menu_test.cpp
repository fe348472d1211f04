/*
 * Runs PopupMenu on the headless 800 × 600 screen and checks its answer, the number of frames it
 * presented and the pixels of the last one. The first step of an InputScript is pending before the
 * menu opens, and each step after a Next arrives with a presented frame. The script and the
 * FrameRecorder must be set up before the call, because PopupMenu blocks until an option or the
 * right button ends it. Expected positions follow one layout: the widest text plus 30 wide, 24
 * plus 16 per option high, with 120 × 14 buttons starting at (5, 16) inside a 130-wide menu.
 */
#include "gui/popup_menu.hpp"

#include <gtest/gtest.h>

#include "gui/button.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

using PopupMenuTest = HeadlessTest;

const std::vector<std::string> kOptions = {"Test Dialog", "Option 1", "Option 2", "Option 3"};
// At 100 pixels this is the widest of the texts, so with the four options the menu measures 100 +
// 30 = 130 by 24 + 4 × 16 = 88.
const std::string kTitle = "A long long Menu";

TEST_F(PopupMenuTest, OpenedFromACallbackNearTheCornerItIsPushedOnScreen) {
  int choice = -2;
  auto caller = TGUIHandler::Create();
  TButton::Create(*caller, 0, 0, 100, 30, "Menu",
                  [&](TWidget&) { choice = PopupMenu(kTitle, kOptions, 700, 550, nullptr); });
  InputScript script;
  // The first click opens the menu from the caller's button. The wished corner (700, 550) would
  // end at (830, 638), so the menu moves to (670, 512), and y 565 falls in the third button, 560
  // to 573, which is index 2.
  script.Click(50, 15).Next().Move(700, 565).Next().Click(700, 565);
  SetInputScript(script);
  FrameRecorder frames;

  CallerFrame(*caller);

  EXPECT_EQ(choice, 2);
  EXPECT_EQ(PresentedFrames(), 3);
  const Canvas& frame = frames.Last();
  // 130 × 88 at (670, 512): its bottom-right corner is the screen's.
  EXPECT_EQ(RgbOf(frame, 670, 512), Gray(170));
  EXPECT_EQ(RgbOf(frame, 671, 512), Gray(230));
  EXPECT_EQ(RgbOf(frame, 799, 599), Gray(170));
  EXPECT_EQ(RgbOf(frame, 669, 512), 0u);
  EXPECT_EQ(RgbOf(frame, 670, 511), 0u);
  EXPECT_TRUE(TextAt(frame, kTitle, 676, 515));
  EXPECT_TRUE(HoverRingAt(frame, 675, 560, 120, 14, Gray(200)));
}

TEST_F(PopupMenuTest, EachButtonAnswersWithItsOptionIndex) {
  // The first button is 16 below the menu's top at 512, and the rest follow every 16 pixels: 14 of
  // button and 2 of gap. Clicking x 675 at these heights hits each button's top-left pixel.
  const int button_y[] = {528, 544, 560, 576};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("option " + std::to_string(i));
    InputScript script;
    script.Move(675, button_y[i]).Next().Click(675, button_y[i]);
    SetInputScript(script);
    FrameRecorder frames;

    EXPECT_EQ(PopupMenu(kTitle, kOptions, 700, 550, nullptr), i);
    EXPECT_TRUE(HoverRingAt(frames.Last(), 675, button_y[i], 120, 14, Gray(200)));
  }
}

TEST_F(PopupMenuTest, TheGapBetweenButtonsAndClicksOutsideTheMenuChooseNothing) {
  InputScript script;
  script
      .Click(100, 100)  // outside the menu
      .Next()
      .Click(700, 542)  // the 2-pixel gap under the first button
      .Next()
      .Click(672, 530)  // the menu's margin, left of the buttons
      .Next()
      .Click(794, 541);  // the first button's bottom-right pixel
  SetInputScript(script);

  EXPECT_EQ(PopupMenu(kTitle, kOptions, 700, 550, nullptr), 0);
  // The answer 0 comes from the fourth click. Four frames show that the three clicks before it
  // left the menu open.
  EXPECT_EQ(PresentedFrames(), 4);
}

TEST_F(PopupMenuTest, AMenuWishedOffTheTopLeftOpensAtTheCorner) {
  InputScript script;
  script.Move(5, 16).Next().Click(5, 16);
  SetInputScript(script);
  FrameRecorder frames;

  // Negative coordinates become 0, so the 130 × 88 menu ends at pixel (129, 87).
  EXPECT_EQ(PopupMenu(kTitle, kOptions, -20, -5, nullptr), 0);

  EXPECT_EQ(RgbOf(frames.Last(), 0, 0), Gray(170));
  EXPECT_EQ(RgbOf(frames.Last(), 129, 87), Gray(170));
  EXPECT_EQ(RgbOf(frames.Last(), 130, 87), 0u);
  EXPECT_TRUE(TextAt(frames.Last(), kTitle, 6, 3));
  EXPECT_TRUE(HoverRingAt(frames.Last(), 5, 16, 120, 14, Gray(200)));
}

TEST_F(PopupMenuTest, TheWidestTextSetsTheWidth) {
  const std::vector<std::string> options = {"x", "A long long Menu"};
  InputScript script;
  // The second button starts at 20 + 16 + 16 = 52.
  script.Move(15, 52).Next().Click(15, 52);
  SetInputScript(script);
  FrameRecorder frames;

  EXPECT_EQ(PopupMenu("T", options, 10, 20, nullptr), 1);

  // 130 wide from the second option; 3 × 8 + 2 × 16 = 56 high.
  EXPECT_EQ(RgbOf(frames.Last(), 139, 75), Gray(170));
  EXPECT_EQ(RgbOf(frames.Last(), 140, 75), 0u);
  EXPECT_EQ(RgbOf(frames.Last(), 139, 76), 0u);
  EXPECT_TRUE(HoverRingAt(frames.Last(), 15, 52, 120, 14, Gray(200)));
}

TEST_F(PopupMenuTest, TheRightButtonDismissesIt) {
  InputScript script;
  script.Move(100, 100).Next().Click(100, 100, MOUSE_RIGHT);
  SetInputScript(script);

  EXPECT_EQ(PopupMenu(kTitle, kOptions, 700, 550, nullptr), -1);
  // The right press is noticed before another frame is drawn, so only the frame that preceded it
  // counts.
  EXPECT_EQ(PresentedFrames(), 1);
}

TEST_F(PopupMenuTest, APendingRightPressDismissesItBeforeItsFirstFrame) {
  InputScript script;
  script.Click(100, 100, MOUSE_RIGHT);  // made before the menu opens
  SetInputScript(script);
  ClearKeyboard();  // clearing the keyboard leaves mouse presses counted

  EXPECT_EQ(PopupMenu(kTitle, kOptions, 700, 550, nullptr), -1);
  EXPECT_EQ(PresentedFrames(), 0);
}

TEST_F(PopupMenuTest, OnceAnOptionIsClickedTheRightButtonIsLeftForTheNextMenu) {
  InputScript script;
  // The empty first step lets one frame pass without input. The frame that handles the option
  // click is still presented, and the right press comes in with it.
  script.Next().Click(700, 530).Next().Click(100, 100, MOUSE_RIGHT);
  SetInputScript(script);

  EXPECT_EQ(PopupMenu(kTitle, kOptions, 700, 550, nullptr), 0);
  EXPECT_EQ(PresentedFrames(), 2);
  // The right press that arrived with the last frame dismisses the next menu at once.
  EXPECT_EQ(PopupMenu(kTitle, kOptions, 700, 550, nullptr), -1);
  EXPECT_EQ(PresentedFrames(), 2);
}

TEST_F(PopupMenuTest, KeysNeitherAnswerNorAreCleared) {
  InputScript script;
  script.Key(KEY_ESCAPE).Key(KEY_ENTER).Next().Click(700, 530);
  SetInputScript(script);

  EXPECT_EQ(PopupMenu(kTitle, kOptions, 700, 550, nullptr), 0);
  EXPECT_EQ(KeyHits(KEY_ESCAPE), 1);
  EXPECT_EQ(KeyHits(KEY_ENTER), 1);
}

TEST_F(PopupMenuTest, WithoutOptionsOnlyTheRightButtonClosesIt) {
  InputScript script;
  script.Click(10, 10).Next().Click(12, 12).Next().Click(12, 12, MOUSE_RIGHT);
  SetInputScript(script);
  FrameRecorder frames;

  EXPECT_EQ(PopupMenu("Nothing", {}, 10, 10, nullptr), -1);

  EXPECT_EQ(PresentedFrames(), 2);
  // With no options the title alone sets the width, and the height keeps only its fixed 24.
  const int mw = GuiTextWidth("Nothing") + 30;
  EXPECT_EQ(RgbOf(frames.Last(), 10 + mw - 1, 10 + 24 - 1), Gray(170));  // 24 = 3 × 8 high
  EXPECT_EQ(RgbOf(frames.Last(), 10 + mw - 1, 10 + 24), 0u);
}

TEST_F(PopupMenuTest, TheCapturedScreenShowsDimmedInWhite) {
  Cls();
  SetColor(200, 100, 50);
  DrawRect(0, 0, 400, 300);
  // The current colour is left black on purpose: if the menu drew its captured background in the
  // caller's colour instead of white, the area checked at (10, 10) would come out black.
  SetColor(0, 0, 0);
  InputScript script;
  script.Next().Click(700, 530);
  SetInputScript(script);
  FrameRecorder frames;

  PopupMenu(kTitle, kOptions, 700, 550, nullptr);

  // Half of (200, 100, 50). The second probe lies outside the rectangle and stays black.
  EXPECT_EQ(RgbOf(frames.Last(), 10, 10), Rgb(100, 50, 25));
  EXPECT_EQ(RgbOf(frames.Last(), 500, 400), 0u);
}

}  // namespace
}  // namespace bevel::test
