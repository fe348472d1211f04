/*
 * Checks how message text is split and measured, then drives the alert and yes/no boxes with
 * scripted mouse input on an 800 by 600 screen. A script is set before the box opens because the
 * call blocks until a click answers it; the result, the number of presented frames and the last
 * recorded frame are examined afterwards. The expected positions follow one layout: the box is
 * centred, at least 200 wide and 32 higher than its text, with the text 6 pixels in and the
 * buttons 12 below the top plus the text height.
 */
#include "gui/message_box.hpp"

#include <gtest/gtest.h>

#include "gui/button.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

using MessageBoxTest = HeadlessTest;

// width is that of the widest line in pixels; height counts 8 for each line that is not empty.
struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
  int width;
  int height;
};

TEST_F(MessageBoxTest, SplitTextCutsAtBarsAndMeasuresTheLines) {
  const SplitCase cases[] = {
      {"Hello|World", {"Hello", "World"}, 32, 16},
      {"", {}, 0, 0},
      {"Hello", {"Hello"}, 32, 8},
      {"Hello|", {"Hello"}, 32, 8},  // a trailing bar adds no line
      {"|Hello", {"", "Hello"}, 32, 8},
      {"Hello||World", {"Hello", "", "World"}, 32, 16},  // the empty line takes no height
      {"|", {""}, 0, 0},
      {"A long long Menu|Hello", {"A long long Menu", "Hello"}, 100, 16},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    auto split = TSplitText::Create(c.text);
    EXPECT_EQ(split->lines, c.lines);
    EXPECT_EQ(split->width, c.width);
    EXPECT_EQ(split->height, c.height);
  }
}

// Growing one object's lines must not show up in another, as it would if they shared storage.
TEST_F(MessageBoxTest, SplitTextGivesEveryObjectItsOwnLines) {
  auto a = TSplitText::Create("a|b");
  auto b = TSplitText::Create("c");
  a->lines.push_back("x");
  EXPECT_EQ(b->lines, std::vector<std::string>{"c"});
}

// The caller's screen: an orange backdrop and a button whose callback opens a box.
class CallerScreen {
 public:
  // The button fills (0, 0) to (99, 29), so a script opens the box by clicking (50, 15). The
  // backdrop starts at y 40 and leaves it uncovered.
  explicit CallerScreen(TCallback open) : handler_(TGUIHandler::Create()) {
    TButton::Create(*handler_, 0, 0, 100, 30, "Open", std::move(open));
  }
  // One caller frame whose click on "Open" opens the box; returns when the box has closed.
  void Frame() {
    // The screen has to be painted before EventLoop, since the callback opens the box from inside
    // it and the box shows what was drawn so far, dimmed.
    Cls();
    SetColor(200, 100, 50);
    DrawRect(0, 40, 800, 560);
    handler_->EventLoop();
  }

 private:
  TGUIHandlerPtr handler_;
};

TEST_F(MessageBoxTest, AlertBoxOpenedFromACallbackShowsItsLayoutAndReturnsOnOk) {
  // -1 is not an answer the box is expected to give, so a 0 afterwards proves that the call
  // returned and stored its result.
  int result = -1, calls = 0;
  CallerScreen caller([&](TWidget&) {
    result = AlertBox("Hello|World", nullptr);
    ++calls;
  });
  InputScript script;
  // The pointer is moved onto OK one frame before the click, and the last frame is expected to
  // show the hover ring.
  script.Click(50, 15).Next().Move(400, 310).Next().Click(400, 310);
  SetInputScript(script);
  FrameRecorder frames;

  caller.Frame();

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(PresentedFrames(), 3);  // the clicking frame is presented before the box returns
  const Canvas frame = frames.Last();
  // With three arguments Rgb builds a colour from its channels; it does not read a pixel.
  const uint32_t backdrop = Rgb(Dimmed(200), Dimmed(100), Dimmed(50));
  // Two lines are 16 high, so the box is 16 + 32 = 48 high at y (600 - 48) / 2 = 276, and OK
  // starts at 276 + 12 + 16 = 304.
  EXPECT_TRUE(RaisedBoxAt(frame, 300, 276, 200, 48, backdrop));
  EXPECT_TRUE(HoverRingAt(frame, 305, 304, 190, 16, Gray(200)));
  EXPECT_TRUE(TextAt(frame, "Hello", 306, 282));
  EXPECT_TRUE(TextAt(frame, "World", 306, 290));
}

// Navigation is not switched on here, so Enter and Escape must not answer. Three presented frames
// show that the box stayed open until the click on the third.
TEST_F(MessageBoxTest, AlertBoxIgnoresClicksBesideItsButtonAndKeys) {
  InputScript script;
  script.Click(10, 10)
      .Next()
      .Click(304, 310)  // one pixel left of OK
      .Key(KEY_ESCAPE)
      .Key(KEY_ENTER)
      .Next()
      .Click(305, 304);  // OK's top-left pixel
  SetInputScript(script);

  EXPECT_EQ(AlertBox("Hello|World", nullptr), 0);

  EXPECT_EQ(PresentedFrames(), 3);
  EXPECT_EQ(KeyHits(KEY_ESCAPE), 1);  // the box neither reads nor clears key presses
  EXPECT_EQ(KeyHits(KEY_ENTER), 1);
}

TEST_F(MessageBoxTest, AlertBoxDrawsTheCaptureDimmedInWhiteWhateverColourIsCurrent) {
  Cls();
  SetColor(200, 100, 50);
  DrawRect(0, 0, 800, 600);
  SetColor(0, 0, 0);  // a box that used the current colour would show a black backdrop
  InputScript script;
  script.Move(10, 10).Next().Click(400, 310);
  SetInputScript(script);
  FrameRecorder frames;

  AlertBox("Hello|World", nullptr);

  // Each channel is halved, 200, 100, 50 becoming 100, 50, 25, and the second sample shows that
  // the dimming reaches the last pixel of the screen.
  EXPECT_EQ(RgbOf(frames.Last(), 10, 10), Rgb(100, 50, 25));
  EXPECT_EQ(RgbOf(frames.Last(), 799, 599), Rgb(100, 50, 25));
}

TEST_F(MessageBoxTest, EmptyTextGivesTheSmallestBox) {
  InputScript script;
  script.Move(400, 300).Next().Click(400, 300);
  SetInputScript(script);
  FrameRecorder frames;

  AlertBox("", nullptr);

  // BW 200, BH 32 at (300, 284); the button at BY + 12.
  EXPECT_TRUE(RaisedBoxAt(frames.Last(), 300, 284, 200, 32, 0));
  EXPECT_TRUE(HoverRingAt(frames.Last(), 305, 296, 190, 16, Gray(200)));
}

TEST_F(MessageBoxTest, TextWiderThanAQuarterOfTheScreenWidensTheCentredBox) {
  const std::string line = "A long long Menu A long long Menu";
  const int bw = GuiTextWidth(line) + 10;
  // Without this the line could fit the minimum width under another font, and the test would no
  // longer cover widening.
  ASSERT_GT(bw, 200);
  // Halving before subtracting matters for an odd width: 213 gives 400 - 106 = 294, while (800 -
  // 213) / 2 would give 293.
  const int bx = 400 - bw / 2;
  InputScript script;
  script.Move(400, 310).Next().Click(400, 310);
  SetInputScript(script);
  FrameRecorder frames;

  // The second line keeps the text 16 high, so the vertical positions match those of the other
  // two-line boxes.
  AlertBox(line + "|x", nullptr);

  EXPECT_TRUE(RaisedBoxAt(frames.Last(), bx, 276, bw, 48, 0));
  EXPECT_TRUE(HoverRingAt(frames.Last(), bx + 5, 304, bw - 10, 16, Gray(200)));
  EXPECT_TRUE(TextAt(frames.Last(), line, bx + 6, 282));
}

TEST_F(MessageBoxTest, TwoAdjacentBarsDrawTheLinesDirectlyUnderEachOther) {
  InputScript script;
  script.Move(400, 310).Next().Click(400, 310);
  SetInputScript(script);
  FrameRecorder frames;

  AlertBox("Hello||World", nullptr);

  // The empty middle line adds no height: the box is as high as for two lines, and "World" is
  // drawn 8 pixels below "Hello".
  EXPECT_TRUE(RaisedBoxAt(frames.Last(), 300, 276, 200, 48, 0));
  EXPECT_TRUE(TextAt(frames.Last(), "Hello", 306, 282));
  EXPECT_TRUE(TextAt(frames.Last(), "World", 306, 290));
}

struct YesNoCase {
  const char* name;
  int x, y;  // where the answering click lands
  // Left edge of the button that should carry the hover ring: 305 for Yes, 405 for No.
  int ring_x;
  int answer;
};

TEST_F(MessageBoxTest, YesNoBoxOpenedFromACallbackAnswersWithTheButtonClicked) {
  const YesNoCase cases[] = {
      {"Yes", 350, 310, 305, 1},
      {"No", 450, 310, 405, 0},
      {"Yes top-left pixel", 305, 304, 305, 1},
      {"No bottom-right pixel", 494, 319, 405, 0},
  };
  for (const YesNoCase& c : cases) {
    SCOPED_TRACE(c.name);
    int result = -1;
    CallerScreen caller([&](TWidget&) { result = YesNoBox("Hello|World", nullptr); });
    InputScript script;
    // The click at (400, 100) misses the box and must leave it open, which accounts for one of the
    // four frames.
    script.Click(50, 15).Next().Click(400, 100).Next().Move(c.x, c.y).Next().Click(c.x, c.y);
    SetInputScript(script);
    FrameRecorder frames;

    caller.Frame();

    EXPECT_EQ(result, c.answer);
    EXPECT_EQ(PresentedFrames(), 4);
    EXPECT_TRUE(RaisedBoxAt(frames.Last(), 300, 276, 200, 48, Rgb(100, 50, 25)));
    EXPECT_TRUE(HoverRingAt(frames.Last(), c.ring_x, 304, 90, 16, Gray(200)));
  }
}

TEST_F(MessageBoxTest, YesNoBoxGapBetweenItsButtonsTakesNoClick) {
  InputScript script;
  // Yes covers x 305 to 394 and No 405 to 494. The first three clicks fall between them and are
  // ignored; the fourth hits No's first column and answers 0.
  script.Click(400, 310).Next().Click(396, 310).Next().Click(404, 310).Next().Click(405, 310);
  SetInputScript(script);

  EXPECT_EQ(YesNoBox("Hello|World", nullptr), 0);
  EXPECT_EQ(PresentedFrames(), 4);
}

}  // namespace
}  // namespace bevel::test
