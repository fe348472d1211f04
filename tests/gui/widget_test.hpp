// Shared by the widget tests: a handler on the headless screen, a frame loop driven by an input
// script, and helpers to look at what was drawn.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gui/widgets.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {

class WidgetTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    handler = TGUIHandler::Create();
  }

  // One pass of the program's frame loop: clear, the handler's frame, present.
  void Frame() {
    Cls();
    handler->EventLoop();
    PresentFrame(-1);
  }

  // Runs one frame per frame of the script; the script's frame k is seen by frame k + 1. Events
  // that had to wait for a later frame to keep their order add frames. A few bare Frame() calls
  // may follow, without input.
  void Run(InputScript script) {
    const int frames = script.Frames();
    SetInputScript(std::move(script), 8);
    for (int i = 0; i < frames || (!ScriptFinished() && i < frames + 64); ++i) Frame();
  }

  // Which pixels of the rectangle are pure white (text ink), row by row.
  static std::vector<bool> WhiteMask(int x, int y, int w, int h) {
    std::vector<bool> mask;
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) mask.push_back(Rgb(col, row) == 0xFFFFFF);
    return mask;
  }

  // The white mask that `text` drawn alone at (x, y) leaves in the rectangle. Clears the screen.
  static std::vector<bool> TextMask(const std::string& text, int x, int y, int rx, int ry, int w,
                                    int h) {
    Cls();
    GuiDraw(text, x, y, 255, 255, 255);
    return WhiteMask(rx, ry, w, h);
  }

  // Whether `text` (some visible text) drawn at (x, y) is exactly the white ink in its own
  // 8-pixel-high box and one glyph's width beyond, so trailing extra text is caught. Clears the
  // screen.
  static bool ShowsTextAt(const std::string& text, int x, int y) {
    const int w = GuiTextWidth(text) + GuiMaxWidth();
    const std::vector<bool> drawn = WhiteMask(x, y, w, GuiMaxHeight());
    const std::vector<bool> expected = TextMask(text, x, y, x, y, w, GuiMaxHeight());
    return drawn == expected && std::find(expected.begin(), expected.end(), true) != expected.end();
  }

  TGUIHandlerPtr handler;
};

// A callback that counts its calls and remembers the widget it was last given.
struct CallLog {
  int calls = 0;
  TWidget* last = nullptr;
  TCallback Callback() {
    return [this](TWidget& widget) {
      ++calls;
      last = &widget;
    };
  }
};

}  // namespace bevel::test
