// Sliders: clicks on the track and the thumb, dragging, keys, the wheel, limits and look.
#include <cfloat>
#include <climits>
#include <cmath>

#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// A horizontal slider 108 wide: the thumb travels 100 pixels, one per value from 0 to 100.
constexpr int kX = 100, kY = 100, kW = 108, kH = 12;

// Fixture for sliders whose numbers can be read as pixels: with the default range, value v puts
// the 8-pixel thumb at kX + v to kX + v + 7. The value, limits and step are plain fields that the
// tests write directly, without a callback; input from clicks, drags, keys and the wheel then
// starts from them. The thumb is drawn from the value, so a pixel check needs a frame first.
class SliderTest : public WidgetTest {
 protected:
  // Adds the slider to the current handler and turns on that handler's navigation. A test that
  // replaces the handler has to call this again, for the slider as well as for the setting.
  std::shared_ptr<TSlider> Make(TCallback callback = nullptr) {
    auto slider = TSlider::Create(*handler, kX, kY, kW, kH, std::move(callback));
    SetNavigation(handler);
    return slider;
  }
  static void SetNavigation(const TGUIHandlerPtr& gui) { gui->SetNavigation(1); }
};

TEST_F(SliderTest, CreateDefaults) {
  auto slider = Make();
  EXPECT_EQ(slider->value, 0);
  EXPECT_EQ(slider->minval, 0);
  EXPECT_EQ(slider->maxval, 100);
  EXPECT_EQ(slider->step, 1);
  EXPECT_EQ(slider->page, 10);
  EXPECT_EQ(slider->vertical, 0);
  EXPECT_EQ(slider->consumes, TWidget::HAS_CLICK | TWidget::HAS_DRAG);
  EXPECT_EQ(TSlider::Create(*handler, 0, 0, 10, 50, nullptr)->vertical, 1);
}

TEST_F(SliderTest, ClickOnTheTrackMovesAPageTowardThePointer) {
  CallLog log;
  auto slider = Make(log.Callback());
  slider->value = 50;  // thumb at x 150..157
  // The first click is right of the thumb and raises 50 to 60; the next two are left of it and
  // lower the value to 50 and then 40. A page is 10 whatever the distance from the pointer to the
  // thumb.
  Run(std::move(InputScript()
                    .Click(kX + 100, kY + 5)
                    .Next()
                    .Click(kX + 2, kY + 5)
                    .Next()
                    .Click(kX + 2, kY + 5)));
  EXPECT_EQ(slider->value, 40);
  EXPECT_EQ(log.calls, 3);
  // At 40 the thumb covers x 140 to 147, so x 142 is on it.
  Run(std::move(InputScript().Click(kX + 42, kY + 5)));  // on the thumb: grabbed, not moved
  EXPECT_EQ(slider->value, 40);
  EXPECT_EQ(log.calls, 3);
}

TEST_F(SliderTest, DragCarriesTheThumbAndStopsAtTheEnds) {
  CallLog log;
  auto slider = Make(log.Callback());
  slider->value = 50;
  InputScript script;
  // The press at x 152 is on the thumb, which covers 150 to 157, so the drag carries it: 20 pixels
  // right is 20 units. The change in y plays no part.
  script.Move(kX + 52, kY + 5).Press().Next().Move(kX + 72, kY + 40).Next();
  script.Check([&] { EXPECT_EQ(slider->value, 70); });
  // The second move repeats the first, and with the value already at 100 it makes no callback. The
  // three counted below are for 70, 100 and 0.
  script.Move(kX + 400, kY).Next().Move(kX + 400, kY).Next();
  script.Check([&] { EXPECT_EQ(slider->value, 100); });
  script.Move(0, 0).Next().Release().Next();
  Run(std::move(script));
  EXPECT_EQ(slider->value, 0);
  EXPECT_EQ(log.calls, 3);
}

TEST_F(SliderTest, DragFromTheTrackDoesNotCarryTheThumb) {
  auto slider = Make();
  // The thumb is at x 100 to 107, so the press at x 160 is on the track and moves one page, to 10.
  // Holding the button and moving on adds neither more pages nor a drag.
  Run(std::move(InputScript()
                    .Move(kX + 60, kY + 5)
                    .Press()
                    .Next()
                    .Move(kX + 90, kY + 5)
                    .Next(2)
                    .Release()
                    .Next()));
  EXPECT_EQ(slider->value, 10);
}

TEST_F(SliderTest, KeysAndWheel) {
  struct Case {
    const char* name;
    int key;
    double expected;
  };
  const Case cases[] = {
      {"Right", KEY_RIGHT, 51}, {"Up", KEY_UP, 51},           {"Left", KEY_LEFT, 49},
      {"Down", KEY_DOWN, 49},   {"Page Up", KEY_PAGE_UP, 60}, {"Page Down", KEY_PAGE_DOWN, 40},
      {"Home", KEY_HOME, 0},    {"End", KEY_END, 100},
  };
  for (const Case& c : cases) {
    handler = TGUIHandler::Create();
    auto slider = Make();
    slider->value = 50;
    // Keys go to the widget that has the focus. The wheel part below sets no focus and only puts
    // the pointer over the slider.
    handler->SetFocus(slider);
    Run(std::move(InputScript().Key(c.key).Next()));
    EXPECT_EQ(slider->value, c.expected) << c.name;
  }
  handler = TGUIHandler::Create();
  auto slider = Make();
  slider->value = 50;
  // A wheel motion of -3 raises the value by three steps of 1.
  Run(std::move(InputScript().Move(kX + 5, kY + 5).Next().Wheel(-3).Next().Next()));
  EXPECT_EQ(slider->value, 53) << "the wheel away raises";
}

TEST_F(SliderTest, NeverLeavesItsRange) {
  constexpr double kMax = DBL_MAX, kInf = INFINITY;
  struct Case {
    const char* name;
    double minval, maxval, value, step;
    int key;
    double expected;
  };
  // The value is brought into the range before the step is added, and the sum is held to the range
  // again. So 500 counts as 100 and goes down to 99, and NaN counts as 0 and goes up to 1. On the
  // widest range kMax + kMax is infinite and is held to kMax. With maxval below minval the result
  // is minval.
  const Case cases[] = {
      {"step past max", 0, 100, 99, 1e300, KEY_RIGHT, 100},
      {"step past min", 0, 100, 1, 1e300, KEY_LEFT, 0},
      {"widest range up", -kMax, kMax, kMax, kMax, KEY_RIGHT, kMax},
      {"widest range down", -kMax, kMax, -kMax, kMax, KEY_LEFT, -kMax},
      {"infinite step", -kMax, kMax, 0, kInf, KEY_RIGHT, kMax},
      {"NaN step moves nothing", 0, 100, 50, NAN, KEY_RIGHT, 50},
      {"zero step moves nothing", 0, 100, 50, 0, KEY_RIGHT, 50},
      {"NaN value counts as min", 0, 100, NAN, 1, KEY_RIGHT, 1},
      {"value above max", 0, 100, 500, 1, KEY_LEFT, 99},
      {"int limits", INT_MIN, INT_MAX, INT_MAX - 1, 10, KEY_RIGHT, INT_MAX},
      {"max below min holds min", 10, 0, 5, 1, KEY_RIGHT, 10},
      {"End on the widest range", -kMax, kMax, 0, 1, KEY_END, kMax},
  };
  for (const Case& c : cases) {
    handler = TGUIHandler::Create();
    auto slider = Make();
    slider->minval = c.minval;
    slider->maxval = c.maxval;
    slider->value = c.value;
    slider->step = c.step;
    handler->SetFocus(slider);
    Run(std::move(InputScript().Key(c.key).Next()));
    EXPECT_EQ(slider->value, c.expected) << c.name;
  }
}

TEST_F(SliderTest, ThumbFollowsTheValueOnTheWidestRange) {
  auto slider = Make();
  slider->minval = -DBL_MAX;
  slider->maxval = DBL_MAX;
  // 0 is the middle of this range, so the thumb covers offsets 50 to 57. The range's width is
  // beyond the largest double, and dividing by that infinity would put the thumb at the left end
  // instead.
  slider->value = 0;
  Frame();
  EXPECT_EQ(Rgb(kX + 53, kY), 0xE6E6E6u) << "the thumb's light top edge, in the middle";
  // Dragged to the far end: the value is the limit, finite.
  Run(std::move(InputScript()
                    .Move(kX + 51, kY + 5)
                    .Press()
                    .Next()
                    .Move(kX + 300, kY + 5)
                    .Next()
                    .Release()
                    .Next()));
  EXPECT_EQ(slider->value, DBL_MAX);
}

TEST_F(SliderTest, IntegerSliderRoundsAndLabelsWholeNumbers) {
  auto slider = Make();
  slider->integer = 1;
  slider->show_value = 1;
  // As an integer slider it rounds to the nearest whole number: 41.6 becomes 42, where cutting it
  // would give 41.
  slider->SetValue(41.6);
  EXPECT_EQ(slider->value, 42);
  EXPECT_EQ(slider->GetInt(), 42);
  Frame();
  // The label starts 4 pixels right of the track and so lies outside the slider's w.
  EXPECT_TRUE(ShowsTextAt("42", kX + kW + 4, kY + 2));
  slider->integer = 0;
  slider->SetValue(2.5);
  Frame();
  EXPECT_TRUE(ShowsTextAt("2.5", kX + kW + 4, kY + 2));
}

// Laid out, a slider that shows its value keeps room for the widest value of its range beside
// (below) the track; the track takes the rest, and is drawn and clicked where it lies.
TEST_F(SliderTest, ShownValueHasRoomInTheBounds) {
  auto across = Make();
  across->integer = across->show_value = 1;  // 0 to 100: "100" is the widest
  const int room = GuiTextWidth("100") + 4;
  EXPECT_EQ(across->PreferredSize(), (TSize2{kW + room, kH}));
  // The bounds take in the track and the label together, so w becomes 200 less the label's room,
  // while Bounds still reports the full 200.
  across->SetBounds(10, 20, 200, kH);
  EXPECT_EQ(across->w, 200 - room);
  EXPECT_EQ(across->Bounds(), (TRect{10, 20, 200, kH}));

  auto upright = TSlider::Create(*handler, 0, 0, 12, 108, nullptr);
  upright->show_value = 1;
  upright->maxval = 1;
  // Steps of 0.05 from 0 to 1 need two decimals, so a text such as "0.95" is wider than either
  // limit, "0" or "1". Measuring the limits alone would leave too little room.
  upright->step = 0.05;  // "0.95" is the widest
  const TSize2 want = upright->PreferredSize();
  EXPECT_EQ(want, (TSize2{GuiTextWidth("0.95"), 108 + GuiMaxHeight() + 2}));
  upright->SetBounds(300, 20, want.w, want.h);
  EXPECT_EQ(upright->w, 12) << "the track keeps its width";
  EXPECT_EQ(upright->h, 108);
  EXPECT_EQ(upright->Bounds(), (TRect{300, 20, want.w, want.h}));

  across->show_value = 0;
  EXPECT_EQ(across->PreferredSize(), (TSize2{kW, kH})) << "without the value, the size it was made";
  across->SetBounds(10, 20, 200, kH);
  EXPECT_EQ(across->Bounds(), (TRect{10, 20, 200, kH}));
}

TEST_F(SliderTest, VerticalHasMinAtTheBottom) {
  auto slider = TSlider::Create(*handler, kX, kY, 12, 108, nullptr);
  Frame();
  EXPECT_EQ(Rgb(kX + 5, kY + 107), 0xAAAAAAu) << "the thumb's dark bottom edge at the bottom";
  // At value 0 the thumb is at the bottom, y 200 to 207, so the click at y 110 is above it and
  // raises the value by one page.
  Run(std::move(InputScript().Click(kX + 5, kY + 10)));
  EXPECT_EQ(slider->value, 10) << "a click above the thumb raises";
  Run(std::move(InputScript()
                    .Move(kX + 5, kY + 95)
                    .Press()
                    .Next()
                    .Move(kX + 5, kY + 45)
                    .Next()
                    .Release()
                    .Next()));
  // At 10 the thumb covers y 190 to 197, so the press at y 195 grabs it. The drag goes up 50
  // pixels, and 10 + 50 = 60.
  EXPECT_EQ(slider->value, 60);
}

TEST_F(SliderTest, TicksMarkTheTrack) {
  auto slider = Make();
  slider->ticks = 4;
  slider->value = 100;  // the thumb out of the way, at the right end
  Frame();
  // The ticks are 25 pixels apart, the thumb's 100 pixels of travel divided by 4. They start at
  // offset 4, half the thumb's length, so that each marks where the thumb's middle would be.
  for (int at : {4, 29, 54, 79}) EXPECT_EQ(Rgb(kX + at, kY + kH - 1), 0xC8C8C8u) << at;
  EXPECT_EQ(Rgb(kX + 10, kY + kH - 1), 0u);
}

}  // namespace
}  // namespace bevel::test
