// Tests of the volume screen, run on the headless backend: an input script plays the user's
// clicks and the test looks at the settings and at the pixels drawn. Copy this file, the fixture
// is all you need.
#include <gtest/gtest.h>

#include <bevel/bevel.hpp>
#include <bevel/demo_font.hpp>
#include <cstdint>
#include <string>

#include "volume_screen.hpp"

using namespace bevel;

namespace {

class VolumeScreenTest : public ::testing::Test {
 protected:
  // An 800×600 screen without a window, and the font, as the program sets them up.
  void SetUp() override {
    SelectBackend(BACKEND_HEADLESS, 0);
    ASSERT_TRUE(OpenScreen(800, 600, 0, 60, 0)) << ScreenError();
    auto font = DemoFontBytes();
    EmbedFile("font.bmf", font.data(), font.size());
    std::string error;
    gui_font = LoadFontFile("incbin::font.bmf", 0, error);
    ASSERT_TRUE(gui_font) << error;
    SetBlend(ALPHABLEND);
  }
  void TearDown() override {
    gui_font.reset();
    CloseScreen();
  }

  // Runs the screen's frame loop, as the program does, until every frame of the script has
  // been played; the script's frame k is read by loop frame k + 1, so end a script with Next()
  // to see what the last input drew. A dialog opened by a callback plays script frames inside
  // one loop frame; the one spare frame is the loop's own frame around it. A dialog that never
  // closes runs out of script and fails the test with ScriptExhausted.
  static void Play(const VolumeScreen& screen, InputScript script) {
    SetInputScript(std::move(script), 1);
    while (!ScriptFinished()) {
      Cls();
      screen.gui->EventLoop();
      PresentFrame(0);
    }
  }

  static uint32_t Rgb(int x, int y) { return ScreenCanvas().Pixel(x, y) & 0xFFFFFF; }

  Settings settings;
};

// The spinner's left half raises by 5 and its right half lowers, within 0..100.
TEST_F(VolumeScreenTest, SpinnerClicksChangeTheVolume) {
  struct Case {
    int start, raises, lowers, want;
  };
  const Case cases[] = {
      {50, 1, 0, 55}, {50, 0, 2, 40}, {50, 3, 1, 60}, {95, 2, 0, 100},  // stops at the top
      {5, 0, 2, 0},                                                     // and at the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << c.start << ", " << c.raises << " up, " << c.lowers << " down");
    settings.volume = c.start;
    VolumeScreen screen = BuildVolumeScreen(settings);
    InputScript script;
    for (int i = 0; i < c.raises; ++i) script.Click(kVolumeX + 4, kVolumeY + 5).Next();
    for (int i = 0; i < c.lowers; ++i) script.Click(kVolumeX + 20, kVolumeY + 5).Next();
    Play(screen, script);
    EXPECT_EQ(settings.volume, c.want);
  }
}

TEST_F(VolumeScreenTest, MuteShowsItsMarkWhenClicked) {
  VolumeScreen screen = BuildVolumeScreen(settings);
  const int mark_x = kMuteX + 3, mark_y = kMuteY + 3;  // inside the check box

  Play(screen, InputScript().Next());
  EXPECT_FALSE(settings.muted);
  EXPECT_EQ(Rgb(mark_x, mark_y), 0x000000u);

  Play(screen, InputScript().Click(kMuteX + 3, kMuteY + 3).Next());
  EXPECT_TRUE(settings.muted);
  EXPECT_EQ(Rgb(mark_x, mark_y), 0xFF6464u);  // the mark, (255, 100, 100)
}

// Reset asks in a box; only "Yes" resets. For a one-line message on an 800×600 screen the box
// puts "Yes" at (305, 300) and "No" at (405, 300), each 90 by 16.
TEST_F(VolumeScreenTest, ResetAsksFirst) {
  struct Case {
    const char* answer;
    int x, want;
  };
  const Case cases[] = {{"Yes", 350, 50}, {"No", 450, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    settings.volume = 80;
    VolumeScreen screen = BuildVolumeScreen(settings);
    Play(screen, InputScript().Click(kResetX + 10, kResetY + 10).Next().Click(c.x, 308).Next());
    EXPECT_EQ(settings.volume, c.want);
    EXPECT_EQ(screen.volume->value, c.want);
  }
}

}  // namespace
