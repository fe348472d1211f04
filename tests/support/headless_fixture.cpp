/*
 * Opens a headless 800 by 600 screen for each test and loads the demonstration font into the
 * global gui_font. SetUp opens the screen before loading the font; TearDown drops the font before
 * closing the screen.
 */
#include "tests/support/headless_fixture.hpp"

#include <filesystem>

#include "assets/demo_font.hpp"
#include "platform/stream.hpp"

namespace bevel::test {

void LoadDemoFont() {
  // The static makes the embedding run on the first call only, while the font is loaded anew each
  // time.
  static const bool embedded = [] {
    auto bytes = DemoFontBytes();
    EmbedFile("font.bmf", bytes.data(), bytes.size());
    return true;
  }();
  (void)embedded;
  gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  ASSERT_TRUE(gui_font) << "the demonstration font did not load";
}

void HeadlessTest::SetUp() {
  SelectBackend(BACKEND_HEADLESS, 0);
  ASSERT_TRUE(OpenScreen(800, 600, 0, 60, 0)) << ScreenError();
  LoadDemoFont();
  SetBlend(ALPHABLEND);
}

void HeadlessTest::TearDown() {
  gui_font.reset();
  CloseScreen();
}

uint32_t HeadlessTest::Rgb(int x, int y) { return ScreenCanvas().Pixel(x, y) & 0xFFFFFF; }

std::string HeadlessTest::SaveScreen(const std::string& name) {
  std::filesystem::create_directories("test-output");
  std::string path = "test-output/" + name + ".png";
  SaveScreenshot(path);
  return path;
}

}  // namespace bevel::test
