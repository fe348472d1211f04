// Push button and check box: layout, look and clicks.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

class ButtonTest : public WidgetTest {};

// The caption's origin is x + w / 2 - width / 2, each division cutting off on its own, and
// likewise for y with the height. "ab(" in a width of 100 tells this from halving the difference
// once: 50 - 7 = 43, while (100 - 15) / 2 would give 42. An empty caption has no height either, so
// its oy is the middle, 360 + 15 = 375.
TEST_F(ButtonTest, CaptionPositionHalvesEachTermTowardZero) {
  struct Case {
    const char* caption;
    int x, y, w, h, ox, oy;
  };
  const Case cases[] = {
      {"Test Alerts", 0, 360, 100, 30, 15, 371},  // 70 by 8
      {"", 0, 360, 100, 30, 50, 375},
      {"ab(", 0, 0, 100, 30, 43, 11},  // 15 wide: 50 - 7
      {"ab(", -1, -1, 11, 11, -3, 0},  // -1 is an ordinary position
  };
  for (const Case& c : cases) {
    auto button = TButton::Create(*handler, c.x, c.y, c.w, c.h, c.caption, nullptr);
    EXPECT_EQ(button->ox, c.ox) << c.caption;
    EXPECT_EQ(button->oy, c.oy) << c.caption;
    EXPECT_EQ(button->consumes, TWidget::HAS_CLICK);
    EXPECT_EQ(button->displayed, 1);
    EXPECT_EQ(button->enabled, 1);
  }
}

// ox and oy are worked out in Create and then stored. Writing x or text directly does not refresh
// them, so the new caption still appears at the old origin, 15, 371, though the button now starts
// at 200.
TEST_F(ButtonTest, CaptionStaysWhereCreatePutIt) {
  auto button = TButton::Create(*handler, 0, 360, 100, 30, "Test Alerts", nullptr);
  button->x = 200;
  button->text = "Other";
  Frame();
  EXPECT_TRUE(ShowsTextAt("Other", 15, 371));
}

// The button covers x 100 to 179 and y 100 to 129. Its outermost pixels are kept for the hover
// ring, the two rings inside them form the bevel, and the face starts after that. At the corner
// (101, 101) the darker left edge wins over the top edge.
TEST_F(ButtonTest, LooksRaisedWithWhiteRingOnlyWhileHovered) {
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Go", nullptr);
  Frame();
  EXPECT_EQ(Rgb(100, 100), 0u) << "no ring without hover";
  EXPECT_EQ(Rgb(101, 101), 0xAAAAAAu) << "top-left corner of the bevel";
  EXPECT_EQ(Rgb(120, 101), 0xE6E6E6u) << "top edge";
  EXPECT_EQ(Rgb(120, 102), 0xE6E6E6u) << "top edge, second ring";
  EXPECT_EQ(Rgb(178, 115), 0xE6E6E6u) << "right edge";
  EXPECT_EQ(Rgb(120, 128), 0xAAAAAAu) << "bottom edge";
  EXPECT_EQ(Rgb(101, 115), 0xAAAAAAu) << "left edge";
  EXPECT_EQ(Rgb(105, 105), 0xC8C8C8u) << "face";
  EXPECT_TRUE(ShowsTextAt("Go", button->ox, button->oy));

  Run(std::move(InputScript().Move(150, 110).Next()));
  // The ring's far corner is at 100 + 80 - 1 = 179 and 100 + 30 - 1 = 129, the last pixels still
  // inside the widget.
  for (auto [x, y] : {std::pair{100, 100}, {179, 100}, {179, 129}, {100, 129}, {140, 100}})
    EXPECT_EQ(Rgb(x, y), 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(Rgb(101, 101), 0xAAAAAAu);
}

TEST_F(ButtonTest, HoldingTheButtonDownChangesNothingInTheLook) {
  TButton::Create(*handler, 100, 100, 80, 30, "Go", nullptr);
  Run(std::move(InputScript().Move(150, 110).Next()));
  // Taken with the pointer already over the button, so that the ring is part of the mask and only
  // a change caused by the press could make the two masks differ.
  const auto hovered = WhiteMask(100, 100, 80, 30);
  const uint32_t face = Rgb(105, 105);
  Run(std::move(InputScript().Press().Next()));
  EXPECT_EQ(WhiteMask(100, 100, 80, 30), hovered);
  EXPECT_EQ(Rgb(105, 105), face);
}

TEST_F(ButtonTest, ClickCallsBackOnceWithTheButton) {
  CallLog log;
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Go", log.Callback());
  // The further frames after the click would expose a callback that repeats while nothing new is
  // pressed.
  Run(std::move(InputScript().Click(150, 110).Next(3)));
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last, button.get());
  EXPECT_EQ(handler->Clicked(), button);
}

// Clicked() does not depend on a callback, so a program may ask the handler for the clicked widget
// instead of passing one.
TEST_F(ButtonTest, ClickWithoutCallbackIsStillRecorded) {
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Go", nullptr);
  Run(std::move(InputScript().Click(150, 110)));
  EXPECT_EQ(handler->Clicked(), button);
}

TEST_F(ButtonTest, DisabledButtonIsNeverClickedNorHovered) {
  CallLog log;
  auto button = TButton::Create(*handler, 100, 100, 80, 30, "Go", log.Callback());
  button->enabled = 0;
  // Two separate clicks, so that the first cannot merely prepare the button for the second.
  Run(std::move(InputScript().Click(150, 110).Next().Click(150, 110)));
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(handler->Clicked(), nullptr);
  EXPECT_EQ(button->mouse_over, 0);
}

// The width includes the box and a space put before the caption, which is why an empty caption
// still gives 18 and not just the 8 pixels of the box.
TEST_F(ButtonTest, CheckboxSizeFollowsCaptionWithLeadingSpace) {
  struct Case {
    const char* caption;
    int w;
  };
  for (Case c : {Case{"Check 1", 60}, Case{"", 18}}) {
    auto box = TCheckbox::Create(*handler, 10, 20, c.caption, nullptr);
    EXPECT_EQ(box->w, c.w) << c.caption;
    EXPECT_EQ(box->h, 10);
    EXPECT_EQ(box->checked, 0);
    EXPECT_EQ(box->consumes, TWidget::HAS_CLICK);
  }
}

// The state flips before the callback runs: the first click reports 1 and the second 0. Calling
// back first would record 0, 1.
TEST_F(ButtonTest, CheckboxTogglesAndCallbackSeesTheNewState) {
  std::vector<int> seen;
  auto box = TCheckbox::Create(*handler, 10, 20, "Check 1", [&](TWidget& w) {
    seen.push_back(static_cast<TCheckbox&>(w).checked);
  });
  // The second click lands on the caption, in the widget's last row (20 + 10 - 1 = 29), so the
  // whole rectangle toggles and not only the box.
  Run(std::move(InputScript().Click(12, 22).Next().Click(60, 29)));
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  EXPECT_EQ(box->checked, 0);
}

TEST_F(ButtonTest, CheckboxWithoutCallbackStillToggles) {
  auto box = TCheckbox::Create(*handler, 10, 20, "Check 1", nullptr);
  Run(std::move(InputScript().Click(12, 22)));
  EXPECT_EQ(box->checked, 1);
}

TEST_F(ButtonTest, CheckboxLook) {
  struct Case {
    bool hovered;
    int checked;
    uint32_t frame, inside;
  };
  const Case cases[] = {
      {false, 0, 0xC8C8C8, 0x000000},
      {false, 1, 0xC8C8C8, 0xFF6464},
      {true, 0, 0xFFFFFF, 0x000000},
      {true, 1, 0xFFFFFF, 0xFF6464},
  };
  for (const Case& c : cases) {
    // A fresh handler for each case keeps the boxes of earlier cases from being drawn over this
    // one.
    handler = TGUIHandler::Create();
    auto box = TCheckbox::Create(*handler, 10, 20, "Check 1", nullptr);
    box->checked = c.checked;
    // 65 is over the caption, well right of the box at 10 to 17, yet the frame must turn white:
    // hovering counts for the whole widget. 400 is outside it.
    Run(std::move(InputScript().Move(c.hovered ? 65 : 400, 25).Next()));
    // An 8-pixel frame at the top left, its inside filled when checked.
    for (auto [x, y] : {std::pair{10, 20}, {17, 20}, {17, 27}, {10, 27}, {13, 20}, {10, 24}})
      EXPECT_EQ(Rgb(x, y), c.frame) << x << "," << y;
    // The inside runs from 11 to 16 in x and 21 to 26 in y, so the first two points are its
    // opposite corners.
    for (auto [x, y] : {std::pair{11, 21}, {16, 26}, {13, 24}})
      EXPECT_EQ(Rgb(x, y), c.inside) << x << "," << y;
    EXPECT_EQ(Rgb(10, 28), 0u) << "the box sits at the top of the widget";
    EXPECT_TRUE(ShowsTextAt(" Check 1", 20, 21));
  }
}

}  // namespace
}  // namespace bevel::test
