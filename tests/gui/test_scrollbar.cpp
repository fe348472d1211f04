// Scroll bar: ranges, value and thumb position, clicks, drags and look.
#include <cmath>
#include <limits>

#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Follows a scroll bar through its thumb: bc is the screen coordinate of the thumb's leading edge,
// blocksize its length and stepsize the value of one pixel. SetBar sets the range and page, sizes
// the thumb and returns it to the start, so it has to come before SetValue. SetValue turns a value
// into a whole pixel position and GetValue turns the position back, so a value read may be a
// little less than the one set. Clicks and drags move the same thumb, and they alone call back. As
// bc includes the bar's own x or y, the tests subtract that to get an offset.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class ScrollbarTest : public WidgetTest {
 protected:
  // The demonstration's vertical bar: 200 pixels, 0..100 with a 10-unit page.
  std::shared_ptr<TScrollbar> Vertical(TCallback callback = nullptr) {
    return TScrollbar::Create(*handler, 780, 20, 20, 200, std::move(callback));
  }
};

TEST_F(ScrollbarTest, CreateStartsAsRangeZeroToHundredWithPageTen) {
  auto bar = Vertical();
  EXPECT_EQ(bar->horiz, 0);
  // A range of 100 over 200 pixels makes 0.5 a pixel, and a page of 10 then needs a thumb of 20
  // pixels.
  EXPECT_DOUBLE_EQ(bar->stepsize, 0.5);
  EXPECT_EQ(bar->blocksize, 20);
  EXPECT_EQ(bar->bc, 20);
  EXPECT_DOUBLE_EQ(bar->GetValue(), 0);
  EXPECT_EQ(bar->consumes, TWidget::HAS_CLICK | TWidget::HAS_DRAG);
  bar->SetValue(1000);
  EXPECT_DOUBLE_EQ(bar->GetValue(), 90) << "the largest value is maxval - page";
}

TEST_F(ScrollbarTest, OrientationFollowsTheShape) {
  struct Case {
    int w, h, horiz;
  };
  // Only a bar wider than it is tall is horizontal; a square one counts as vertical.
  for (Case c : {Case{20, 200, 0}, Case{200, 20, 1}, Case{20, 20, 0}}) {
    auto bar = TScrollbar::Create(*handler, 0, 0, c.w, c.h, nullptr);
    EXPECT_EQ(bar->horiz, c.horiz) << c.w << "x" << c.h;
  }
}

// SetValue truncates the thumb position toward the start, and GetValue reads it back.
TEST_F(ScrollbarTest, SetValueTruncatesToWholePixels) {
  struct Case {
    const char* name;
    int x, y, w, h;
    double minval, maxval, page, value;
    int offset;  // of the thumb from the bar's start
    double read_back;
  };
  // The offset is (value - minval) divided by the value of one pixel, cut to a whole number and
  // held to the bar's length less the thumb. On the first bar 3.3 / 0.5 = 6.6 gives 6, read back
  // as 3. The list bar has 9 / 40 = 0.225 a pixel: 2 gives 8.9, cut to 8 and read back as 1.8. Its
  // thumb is 4 pixels long, so the far end is 36, or 8.1.
  const Case cases[] = {
      {"200-pixel bar", 780, 20, 20, 200, 0, 100, 10, 3.3, 6, 3},
      {"list bar, 2", 101, 400, 10, 40, 0, 9, 1, 2, 8, 1.8},
      {"list bar, 3", 101, 400, 10, 40, 0, 9, 1, 3, 13, 2.925},
      {"list bar, far end", 101, 400, 10, 40, 0, 9, 1, 9, 36, 8.1},
      {"far beyond the range", 780, 20, 20, 200, 0, 100, 10, 1e300, 180, 90},
      {"below the range", 780, 20, 20, 200, 0, 100, 10, -5, 0, 0},
      {"offset range", 0, 0, 100, 10, 50, 150, 10, 75.5, 25, 75},
      {"zero range", 780, 20, 20, 200, 5, 5, 1, 100, 0, 5},
      {"zero page: one-pixel thumb", 780, 20, 20, 200, 0, 100, 0, 1000, 199, 99.5},
      {"page beyond the range", 780, 20, 20, 200, 0, 100, 200, 50, 0, 0},
  };
  for (const Case& c : cases) {
    auto bar = TScrollbar::Create(*handler, c.x, c.y, c.w, c.h, nullptr);
    bar->SetBar(c.minval, c.maxval, c.page);
    bar->SetValue(c.value);
    const int start = bar->horiz ? c.x : c.y;
    EXPECT_EQ(bar->bc - start, c.offset) << c.name;
    EXPECT_DOUBLE_EQ(bar->GetValue(), c.read_back) << c.name;
  }
}

TEST_F(ScrollbarTest, SetBarSizesTheThumbAndReturnsItToTheStart) {
  struct Case {
    double minval, maxval, page;
    int blocksize;
  };
  // The thumb's length is the page's share of the bar, cut to whole pixels: 200 / 9 = 22.2 gives
  // 22. It is held between one pixel, as for a page of 0, and the whole bar, which it also fills
  // when the range is empty.
  const Case cases[] = {
      {0, 100, 10, 20}, {0, 9, 1, 22},  {5, 5, 1, 200},
      {5, 5, 0, 200},   {0, 100, 0, 1}, {0, 100, 500, 200},
  };
  for (const Case& c : cases) {
    auto bar = Vertical();
    // Moves the thumb away first, since otherwise finding it at the start below would prove
    // nothing about SetBar.
    bar->SetValue(50);
    bar->SetBar(c.minval, c.maxval, c.page);
    EXPECT_EQ(bar->blocksize, c.blocksize) << c.minval << " " << c.maxval << " " << c.page;
    EXPECT_EQ(bar->bc, 20);
    EXPECT_DOUBLE_EQ(bar->GetValue(), c.minval);
  }
}

// Values that are not finite, and ranges that divide by zero, still leave the thumb on the bar.
TEST_F(ScrollbarTest, NonFiniteNumbersKeepTheThumbOnTheBar) {
  struct Case {
    const char* name;
    int w, h;
    double minval, maxval, page, value;
    int offset;
  };
  // With a range of 5..5 one pixel is worth 0, so a value of 6 gives 1 / 0, infinity, and a value
  // of 5 gives 0 / 0, NaN. C++ leaves the conversion of either to int undefined, so these rows
  // expect a definite offset of 0. A NaN page gives the one-pixel thumb of a zero page, hence 199.
  const Case cases[] = {
      {"NaN value", 20, 200, 0, 100, 10, kNaN, 0},
      {"infinite value", 20, 200, 0, 100, 10, kInf, 180},
      {"minus infinite value", 20, 200, 0, 100, 10, -kInf, 0},
      {"zero range, value above", 20, 200, 5, 5, 1, 6, 0},
      {"zero range, value at min", 20, 200, 5, 5, 1, 5, 0},
      {"zero range, zero page", 20, 200, 5, 5, 0, 6, 0},
      {"infinite range", 20, 200, 0, kInf, 10, 50, 0},
      {"NaN range", 20, 200, kNaN, 100, 10, 50, 0},
      {"NaN page", 20, 200, 0, 100, kNaN, 1000, 199},
      {"zero-length bar", 0, 0, 0, 100, 10, 50, 0},
      {"zero-length bar, zero range", 0, 0, 0, 0, 0, 50, 0},
  };
  for (const Case& c : cases) {
    auto bar = TScrollbar::Create(*handler, 780, 20, c.w, c.h, nullptr);
    bar->SetBar(c.minval, c.maxval, c.page);
    bar->SetValue(c.value);
    EXPECT_EQ(bar->bc - 20, c.offset) << c.name;
    EXPECT_GE(bar->blocksize, 0) << c.name;
    EXPECT_LE(bar->blocksize, std::max(c.w, c.h)) << c.name;
  }
}

TEST_F(ScrollbarTest, ClickPutsTheLeadingEdgeAtThePointer) {
  struct Case {
    const char* name;
    int pointer_y, bc, calls;
  };
  // The thumb is 20 pixels long, so its last position is 20 + 200 - 20 = 200. A press at 219, the
  // bar's last pixel, is held to that.
  const Case cases[] = {
      {"first pixel: at the start already", 20, 20, 0},
      {"inside", 100, 100, 1},
      {"on the last thumb position", 200, 200, 1},
      {"beyond the last thumb position", 219, 200, 1},
  };
  for (const Case& c : cases) {
    // Every case has the same place on screen, so each gets a handler of its own and no earlier
    // bar can take the click.
    handler = TGUIHandler::Create();
    CallLog log;
    auto bar = Vertical(log.Callback());
    Run(std::move(InputScript().Click(790, c.pointer_y)));
    EXPECT_EQ(bar->bc, c.bc) << c.name;
    EXPECT_EQ(log.calls, c.calls) << c.name;
    EXPECT_DOUBLE_EQ(bar->GetValue(), (c.bc - 20) * 0.5) << c.name;
  }
}

TEST_F(ScrollbarTest, ClickWhereTheThumbAlreadyStartsMakesNoCallback) {
  CallLog log;
  auto bar = Vertical(log.Callback());
  bar->SetValue(40);
  // 40 / 0.5 = 80 pixels below y 20. The click only means something if the thumb starts exactly
  // there, so the test stops here if it does not.
  ASSERT_EQ(bar->bc, 100);
  Run(std::move(InputScript().Click(790, 100)));
  EXPECT_EQ(log.calls, 0);
}

TEST_F(ScrollbarTest, SetBarAndSetValueNeverCallBack) {
  CallLog log;
  auto bar = Vertical(log.Callback());
  bar->SetValue(50);
  bar->SetBar(0, 10, 1);
  bar->SetValue(5);
  // As setting the bar does not call back, a callback may itself call SetValue without being
  // entered again.
  EXPECT_EQ(log.calls, 0);
}

// Frame 0 press at y 100: the leading edge jumps there. Frames 1 and 2 held: the thumb follows
// the pointer's motion, also off the bar. Frame 3 released: the drag is over.
TEST_F(ScrollbarTest, PressJumpsThenDragCarriesTheThumb) {
  // The values are read inside the callback, which shows that the thumb has already moved when the
  // callback runs.
  std::vector<double> values;
  auto bar =
      Vertical([&](TWidget& w) { values.push_back(static_cast<TScrollbar&>(w).GetValue()); });
  InputScript script;
  script.Move(790, 100).Press().Next().Move(600, 130).Next().Move(600, 125).Next().Release();
  script.Move(600, 300).Next();
  Run(std::move(script));
  EXPECT_EQ(bar->bc, 125);
  EXPECT_EQ(values, (std::vector<double>{40, 55, 52.5}));
}

TEST_F(ScrollbarTest, DragStopsAtBothEnds) {
  auto bar = Vertical();
  InputScript script;
  // Each frame adds the pointer's motion since the frame before to the clamped position. The thumb
  // therefore leaves the end as soon as the pointer turns back, although at y 480 it is still far
  // below the bar.
  script.Move(790, 100).Press().Next().Move(790, 500).Next().Move(790, 480).Next();
  Run(std::move(script));
  EXPECT_EQ(bar->bc, 180) << "clamped at 200, then moved back by 20";
  // The button is still down from the first script, so the drag goes on here without a new press.
  Run(std::move(InputScript().Move(790, -400).Next().Release()));
  EXPECT_EQ(bar->bc, 20);
}

TEST_F(ScrollbarTest, DragAcrossTheAxisChangesNothing) {
  CallLog log;
  auto bar = Vertical(log.Callback());
  // The press is at y 20, where the thumb already starts, so neither the jump nor the sideways
  // motion changes anything.
  Run(std::move(InputScript().Move(790, 20).Press().Next().Move(500, 20).Next().Release()));
  EXPECT_EQ(bar->bc, 20);
  EXPECT_EQ(log.calls, 0);
}

TEST_F(ScrollbarTest, HorizontalBarFollowsPointerX) {
  CallLog log;
  auto bar = TScrollbar::Create(*handler, 100, 300, 200, 20, log.Callback());
  InputScript script;
  // The press puts the thumb at x 150 and the drag adds 10. That is 60 pixels from the start, a
  // value of 30, with one callback for each of the two moves.
  script.Move(150, 310).Press().Next().Move(160, 250).Next().Release();
  Run(std::move(script));
  EXPECT_EQ(bar->bc, 160);
  EXPECT_DOUBLE_EQ(bar->GetValue(), 30);
  EXPECT_EQ(log.calls, 2);
}

TEST_F(ScrollbarTest, ZeroRangeBarCannotBeMoved) {
  CallLog log;
  auto bar = Vertical(log.Callback());
  // In an empty range the thumb fills the bar, so there is no other position for it to take.
  bar->SetBar(3, 3, 1);
  Run(std::move(InputScript().Move(790, 100).Press().Next().Move(790, 150).Next().Release()));
  EXPECT_EQ(bar->bc, 20);
  EXPECT_DOUBLE_EQ(bar->GetValue(), 3);
  EXPECT_EQ(log.calls, 0);
}

TEST_F(ScrollbarTest, LooksTheSameHoveredOrNot) {
  for (int pointer_x : {400, 790}) {
    handler = TGUIHandler::Create();
    auto bar = Vertical();
    bar->SetValue(40);  // thumb from y 100 to 119
    // y 50 is on the track above the thumb, so the second pass has the pointer over the bar but
    // not over the thumb.
    Run(std::move(InputScript().Move(pointer_x, 50).Next()));
    EXPECT_EQ(Rgb(780, 20), 0x404040u) << "track";
    EXPECT_EQ(Rgb(799, 219), 0x404040u) << "track";
    EXPECT_EQ(Rgb(790, 99), 0x404040u) << "track above the thumb";
    EXPECT_EQ(Rgb(790, 120), 0x404040u) << "track below the thumb";
    EXPECT_EQ(Rgb(780, 100), 0xAAAAAAu) << "thumb top-left corner";
    EXPECT_EQ(Rgb(790, 100), 0xE6E6E6u) << "thumb top edge";
    EXPECT_EQ(Rgb(799, 110), 0xE6E6E6u) << "thumb right edge";
    EXPECT_EQ(Rgb(790, 119), 0xAAAAAAu) << "thumb bottom edge";
    EXPECT_EQ(Rgb(780, 110), 0xAAAAAAu) << "thumb left edge";
    EXPECT_EQ(Rgb(790, 110), 0xC8C8C8u) << "thumb face";
  }
}

TEST_F(ScrollbarTest, HorizontalThumbSpansTheBarsHeight) {
  auto bar = TScrollbar::Create(*handler, 100, 300, 200, 20, nullptr);
  bar->SetValue(50);  // thumb from x 200 to 219
  Frame();
  EXPECT_EQ(Rgb(199, 310), 0x404040u);
  EXPECT_EQ(Rgb(210, 300), 0xE6E6E6u);
  EXPECT_EQ(Rgb(210, 310), 0xC8C8C8u);
  EXPECT_EQ(Rgb(210, 319), 0xAAAAAAu);
  EXPECT_EQ(Rgb(220, 310), 0x404040u);
}

}  // namespace
}  // namespace bevel::test
