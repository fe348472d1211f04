// Test fixture: an 800×600 headless screen with the demonstration font as gui_font, alpha
// blending on, as the demonstration program sets things up.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "font/bitmap_font.hpp"
#include "platform/headless.hpp"
#include "platform/screen.hpp"

namespace bevel::test {

// Registers the demonstration font as "incbin::font.bmf" (once) and loads it into gui_font.
void LoadDemoFont();

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pixel of the back buffer as 0xRRGGBB (the buffer is opaque).
  static uint32_t Rgb(int x, int y);
  static uint32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
  // Saves the back buffer under the build's test output folder, for looking at failures.
  static std::string SaveScreen(const std::string& name);
};

}  // namespace bevel::test
