// Panels and labels: sizes, centring, drawing, and never being under the pointer.
#include <gtest/gtest.h>

#include "gui/button.hpp"
#include "gui/panel.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel {
namespace {

using PanelLabel = test::HeadlessTest;

TEST_F(PanelLabel, PanelCentresWhereAskedAndKeepsOtherValues) {
  auto gui = TGUIHandler::Create();
  // A coordinate of -1 centres the panel on that axis of the 800 by 600 screen, with halves
  // truncated toward zero: width 401 gives 399 / 2 = 199, and width 803 gives -3 / 2 = -1, not -2.
  // Other negatives, such as -2 and -3, are kept as positions.
  struct Case {
    int x, y, w, h, want_x, want_y;
  } cases[] = {{-1, -1, 400, 300, 200, 150}, {-1, 0, 401, 10, 199, 0},   {-1, 0, 803, 10, -1, 0},
               {-1, 0, 801, 10, 0, 0},       {-1, 10, 100, 10, 350, 10}, {-2, -3, 5, 5, -2, -3}};
  for (const Case& c : cases) {
    auto panel = TPanel::Create(*gui, c.x, c.y, c.w, c.h);
    EXPECT_EQ(panel->x, c.want_x) << c.w;
    EXPECT_EQ(panel->y, c.want_y) << c.h;
    EXPECT_EQ(panel->consumes, 0);
    EXPECT_EQ(panel->Owner(), gui);
  }
}

TEST_F(PanelLabel, LabelSizesFromItsText) {
  auto gui = TGUIHandler::Create();
  auto label = TLabel::Create(*gui, -1, -1, "Text 1:");
  // Unlike a panel, a label takes -1 as a plain position.
  EXPECT_EQ(label->x, -1);
  EXPECT_EQ(label->w, 40);
  EXPECT_EQ(label->h, 9);
  auto empty = TLabel::Create(*gui, 0, 0, "");
  EXPECT_EQ(empty->w, 2);
  EXPECT_EQ(empty->h, 9);
}

TEST_F(PanelLabel, PanelDrawsBlackWithAWhiteFrameAndLeavesWhite) {
  auto gui = TGUIHandler::Create();
  // The blue ground tells the panel's black inside from a cleared screen and shows where the panel
  // ends.
  SetColor(0, 0, 255);
  DrawRect(0, 0, 800, 600);
  auto panel = TPanel::Create(*gui, 10, 10, 5, 4);
  // An odd colour beforehand, so the white found afterwards must come from Draw.
  SetColor(1, 2, 3);
  panel->Draw();
  EXPECT_EQ(CurrentColor(), (TColor{255, 255, 255}));
  EXPECT_EQ(Rgb(10, 10), 0xFFFFFFu);
  // The last pixel inside: 10 + 5 - 1 across, 10 + 4 - 1 down.
  EXPECT_EQ(Rgb(14, 13), 0xFFFFFFu);
  EXPECT_EQ(Rgb(12, 11), 0u);
  EXPECT_EQ(Rgb(15, 10), 0x0000FFu);
}

TEST_F(PanelLabel, LabelDrawsWhiteTextOnePixelIn) {
  auto gui = TGUIHandler::Create();
  auto label = TLabel::Create(*gui, 100, 100, "Hello");
  label->Draw();
  bool ink = false;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      uint32_t p = Rgb(x, y);
      if (p == 0) continue;
      ink = true;
      EXPECT_EQ(p, 0xFFFFFFu);
      EXPECT_TRUE(x >= 101 && x < 133 && y >= 101 && y < 109) << x << "," << y;
    }
  // The loop skips black pixels, so a label that drew nothing would pass without this.
  EXPECT_TRUE(ink);
}

TEST_F(PanelLabel, PassiveWidgetsAreNeverUnderThePointer) {
  auto gui = TGUIHandler::Create();
  TPanel::Create(*gui, 0, 0, 800, 600);
  TLabel::Create(*gui, 0, 0, "over the button");
  auto button = TButton::Create(*gui, 0, 0, 50, 20, "B", nullptr);
  // The point lies within all three widgets, yet the button is found.
  EXPECT_EQ(gui->LocateWidget(5, 5), button);
  EXPECT_EQ(gui->LocateWidget(700, 500), nullptr);
}

}  // namespace
}  // namespace bevel
