// The dialogs on screens of other sizes than 800 × 600: each lays itself out from the screen's
// size, a message box in the middle, the file requester over the whole screen.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "gui/file_requester.hpp"
#include "gui/message_box.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

struct ScreenSize {
  int w, h;
};

class DialogsOnScreenSize : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    SelectBackend(BACKEND_HEADLESS, 0);
    ASSERT_TRUE(OpenScreen(GetParam().w, GetParam().h, 0, 60, 0)) << ScreenError();
    LoadDemoFont();
    SetBlend(ALPHABLEND);
  }
  void TearDown() override {
    gui_font.reset();
    CloseScreen();
  }
};

TEST_P(DialogsOnScreenSize, AMessageBoxIsCentred) {
  const int sw = GetParam().w, sh = GetParam().h;
  // A quarter of the screen wide, 48 high for two lines; OK 5 pixels inside it, 16 high.
  const int bw = sw / 4, bx = sw / 2 - bw / 2, by = sh / 2 - 24;
  InputScript script;
  script.Move(10, 10).Next().Click(bx + 5, by + 28);
  SetInputScript(script);
  FrameRecorder frames;

  EXPECT_EQ(AlertBox("Hello|World", nullptr), 0);

  const Canvas frame = frames.Last();
  EXPECT_TRUE(RaisedBoxAt(frame, bx, by, bw, 48, 0));
  EXPECT_TRUE(TextAt(frame, "Hello", bx + 6, by + 6));
  EXPECT_TRUE(TextAt(frame, "World", bx + 6, by + 14));
}

TEST_P(DialogsOnScreenSize, TheFileRequesterCoversTheScreen) {
  const int sw = GetParam().w, sh = GetParam().h;
  // An empty directory: "." and ".." only, so the bar's thumb fills the bar.
  std::string dir = (std::filesystem::temp_directory_path() / "bevel-sizes-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // Cancel: 72 × 20, 20 pixels from the right edge, 28 from the bottom.
  const int cancel_x = sw - 92, button_y = sh - 28;
  InputScript script;
  script.Next().Click(cancel_x + 36, button_y + 10);
  SetInputScript(script);
  FrameRecorder frames;

  EXPECT_EQ(FileRequester("Open", dir + "/", 0, nullptr), "");
  std::filesystem::remove(dir);

  ASSERT_EQ(PresentedFrames(), 1);
  const Canvas frame = frames.Last();
  EXPECT_EQ(RgbOf(frame, 0, 0), 0xFFFFFFu);  // the panel's edge, round the whole screen
  EXPECT_EQ(RgbOf(frame, sw - 1, sh - 1), 0xFFFFFFu);
  EXPECT_TRUE(TextAt(frame, "Open", 11, 5));
  // The list from (20, 16) to 40 pixels short of the screen's width, and its bar beside it.
  const int rows = (sh - 80) / 8;
  EXPECT_EQ(RgbOf(frame, sw - 21, 16 + 8 * rows - 1), Gray(64));
  EXPECT_EQ(RgbOf(frame, sw - 20, 16), 0u);
  EXPECT_TRUE(RaisedBoxAt(frame, sw - 15, 16, 10, 8 * rows, 0));
  EXPECT_TRUE(RaisedBoxAt(frame, cancel_x + 1, button_y + 1, 70, 18, 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogsOnScreenSize,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{1280, 720},
                                           ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace bevel::test
