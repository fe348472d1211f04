// A program's own backend: it opens the screen, pushes its input in order and is told which
// rectangles of the canvas changed; and what such a host may push that it should not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/image.hpp"
#include "platform/input_order.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// What a host's backend does, reduced to what the tests look at: events to push on the next
// pump, and the rectangles of each present.
struct HostLog {
  std::vector<InputEvent> to_push;
  std::vector<std::vector<TRect>> presents;
  bool open_fails = false;
  int closes = 0;
  std::vector<std::string> titles;  // each SetTitle, with "open" where Open came
};

class HostBackend : public Backend {
 public:
  explicit HostBackend(HostLog& log) : log_(log) {}
  bool Open(int, int, int, int, int, std::string& error) override {
    log_.titles.push_back("open");
    if (log_.open_fails) error = "the host has no window";
    return !log_.open_fails;
  }
  void Close() override { ++log_.closes; }
  void SetTitle(const std::string& utf8) override { log_.titles.push_back(utf8); }
  void Pump(InputState& input) override {
    for (const InputEvent& e : log_.to_push) input.Push(e);
    log_.to_push.clear();
  }
  void Present(const Canvas&, std::span<const TRect> changed, int, InputState&) override {
    log_.presents.emplace_back(changed.begin(), changed.end());
  }

 private:
  HostLog& log_;
};

class HostScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenScreen(std::make_unique<HostBackend>(log), 64, 48, 60, 0)) << ScreenError();
  }
  void TearDown() override {
    CloseScreen();
    SetClsColor(0, 0, 0, 255);
    FollowBackendInputOrder();
  }
  HostLog log;
};

int64_t Area(const std::vector<TRect>& rects) {
  int64_t area = 0;
  for (const TRect& r : rects) area += int64_t{r.w} * r.h;
  return area;
}

TEST_F(HostScreen, PresentIsToldTheRectanglesThatChanged) {
  Cls();
  PresentFrame(0);
  ASSERT_EQ(log.presents.size(), 1u);
  EXPECT_EQ(log.presents[0], (std::vector<TRect>{{0, 0, 64, 48}})) << "the first frame whole";
  Cls();
  PresentFrame(0);
  EXPECT_TRUE(log.presents[1].empty()) << "nothing changed";
  Cls();
  DrawRect(10, 20, 5, 3);
  PresentFrame(0);
  const std::vector<TRect>& changed = log.presents[2];
  ASSERT_FALSE(changed.empty());
  for (const TRect& r : changed) {
    EXPECT_LE(r.x, 10);
    EXPECT_GE(r.x + r.w, 15);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.h, 3);
  }
  Cls();
  PresentFrame(0);
  EXPECT_EQ(Area(log.presents[3]), Area(changed)) << "the rectangle cleared away again";
}

// After the canvas changes size the host is sent the whole new frame, and the pointer is kept
// near the new size rather than the old.
TEST_F(HostScreen, AResizedCanvasIsSentWholeAndBoundsThePointer) {
  Cls();
  PresentFrame(0);
  ASSERT_TRUE(RequestScreenSize(200, 100));
  PresentFrame(0);
  ASSERT_EQ(ScreenWidth(), 200);
  Cls();
  PresentFrame(0);
  EXPECT_EQ(Area(log.presents.back()), 200 * 100);
  log.to_push = {InputEvent::Move(390, 10)};
  EXPECT_EQ(PointerX(), 390) << "within twice the new width";
  log.to_push = {InputEvent::Move(-500, 10)};
  PresentFrame(0);
  EXPECT_EQ(PointerX(), -200);
}

TEST_F(HostScreen, EventsPushedByTheHostArriveInOrderAcrossFrames) {
  log.to_push = {InputEvent::Move(5, 6),          InputEvent::Press(MOUSE_LEFT),
                 InputEvent::Release(MOUSE_LEFT), InputEvent::Move(30, 40),
                 InputEvent::Press(MOUSE_LEFT),   InputEvent::Release(MOUSE_LEFT)};
  EXPECT_EQ(PointerX(), 5);  // the first click is this frame's
  EXPECT_EQ(ButtonHits(MOUSE_LEFT), 1);
  PresentFrame(0);
  EXPECT_EQ(PointerX(), 30);  // the second, where it happened, in the next
  EXPECT_EQ(PointerY(), 40);
  EXPECT_EQ(ButtonHits(MOUSE_LEFT), 1);
}

TEST_F(HostScreen, AClosedHostScreenRefusesEventsAndAFailingOneSaysWhy) {
  CloseScreen();
  EXPECT_EQ(log.closes, 1);
  HostLog failing;
  failing.open_fails = true;
  EXPECT_FALSE(OpenScreen(std::make_unique<HostBackend>(failing), 64, 48, 60, 0));
  EXPECT_EQ(ScreenError(), "the host has no window");
  EXPECT_FALSE(OpenScreen(nullptr, 64, 48, 60, 0));
  EXPECT_FALSE(ScreenError().empty());
  EXPECT_FALSE(OpenScreen(std::make_unique<HostBackend>(log), 0, 48, 60, 0));
  EXPECT_FALSE(ScreenIsOpen());
  ASSERT_TRUE(OpenScreen(std::make_unique<HostBackend>(log), 64, 48, 60, 0));
}

TEST(HostTitle, TheTitleReachesTheBackendBeforeItOpensAndWhenItChanges) {
  HostLog log;
  SetWindowTitle("Réglages — ÄÖ");
  ASSERT_TRUE(OpenScreen(std::make_unique<HostBackend>(log), 64, 48, 60, 0));
  SetWindowTitle("second");
  SetWindowTitle(std::string("bad\xFF\0byte", 9));
  EXPECT_EQ(log.titles,
            (std::vector<std::string>{"Réglages — ÄÖ", "open", "second", "bad\uFFFD\uFFFDbyte"}))
      << "a malformed byte and a NUL are replaced";
  EXPECT_EQ(WindowTitle(), "bad\uFFFD\uFFFDbyte");
  CloseScreen();
  SetWindowTitle("bevel");
  EXPECT_EQ(log.titles.size(), 4u) << "a closed screen's backend is not told";
}

// What a careless or hostile host may push: nothing crashes, hangs or grows without bound.
TEST(HostInput, BadEventsAreClampedOrRefused) {
  InputState input;
  input.Key('A');
  input.MoveTo(3, 3);
  EXPECT_EQ(input.KeyHits('A'), 0) << "no screen yet: refused";
  EXPECT_EQ(input.pointer_x, 0);
  input.SetScreenSize(100, 50);
  struct Case {
    InputEvent e;
    int x, y;  // the pointer after it
  } moves[] = {{InputEvent::Move(-2000000000, 2000000000), -100, 100},
               {InputEvent::Move(2147483647, -2147483647 - 1), 200, -50},
               {InputEvent::Move(-5, 60), -5, 60}};
  for (const Case& c : moves) {
    input.Push(c.e);
    EXPECT_EQ(input.pointer_x, c.x);
    EXPECT_EQ(input.pointer_y, c.y);
  }
  for (int code : {-1, 256, 1 << 30}) input.Push(InputEvent::Key(code, -1));
  for (int button : {-1, 4, 99}) input.Push(InputEvent::Press(button));
  input.Push(InputEvent::Pad(1234));
  input.Push({InputEvent::FRAME, 0, 0, {}});
  input.Push({static_cast<InputEvent::Kind>(77), 1, 2, "x"});
  EXPECT_EQ(input.Pending(), 0u);
  EXPECT_EQ(input.Modifiers(), 0);
  input.Push(InputEvent::Wheel(2000000000));
  input.Push(InputEvent::Wheel(2000000000));
  EXPECT_EQ(input.WheelHits(), 2 * InputState::kMaxWheelSteps);
  input.Push(InputEvent::Type("a\xFF\xC3"));
  EXPECT_EQ(input.NextTypedChar(), 'a');
  EXPECT_EQ(input.NextTypedChar(), 0xFFFD);
  EXPECT_EQ(input.NextTypedChar(), 0xFFFD);
  // Megabytes of text in one frame: as much as the bound holds waits, the rest is refused, and
  // so is what comes after while it is full.
  input.Push(InputEvent::Type(std::string(4 << 20, 'z')));
  input.Push(InputEvent::Key(KEY_LEFT));
  size_t typed = 0;
  while (input.NextTypedChar() == 'z') ++typed;
  EXPECT_EQ(typed, InputState::kMaxPending);
  EXPECT_EQ(input.Pending(), 0u);
  EXPECT_EQ(input.KeyHits(KEY_LEFT), 0);
}

// Cleared to a transparent colour, the canvas is an overlay in premultiplied colour; cleared
// opaque (the default) it stays opaque.
TEST_F(HostScreen, ATransparentClearLeavesAnOverlayInPremultipliedColour) {
  SetClsColor(0, 0, 0, 0);
  Cls();
  SetColor(200, 100, 50);
  DrawRect(0, 0, 4, 4);  // opaque
  SetBlend(ALPHABLEND);
  SetAlpha(0.5f);
  DrawRect(10, 0, 4, 4);  // half over nothing
  DrawRect(0, 0, 2, 2);   // half over the opaque rectangle
  SetBlend(SOLIDBLEND);
  SetAlpha(1);
  const Canvas& c = ScreenCanvas();
  EXPECT_EQ(c.Pixel(20, 20), 0x00000000u) << "nothing drawn: transparent";
  EXPECT_EQ(c.Pixel(3, 3), 0xFFC86432u);
  EXPECT_EQ(c.Pixel(10, 0), 0x80643219u) << "alpha 128, colour premultiplied by it";
  EXPECT_EQ(c.Pixel(0, 0), 0xFFC86432u) << "the same colour over itself";
  SetClsColor(255, 255, 255, 128);
  Cls();
  EXPECT_EQ(c.Pixel(20, 20), 0x80808080u);
}

TEST_F(HostScreen, AnImageWithSoftEdgesBlendsItsAlphaOverATransparentCanvas) {
  SetClsColor(0, 0, 0, 0);
  Cls();
  TImagePtr image = NewImage(2, 1, 1, 0);
  const TPixmap pixmap = Lock(image, 0);
  WritePixel(pixmap, 0, 0, 0xFFFFFFFFu);
  WritePixel(pixmap, 1, 0, 0x40FFFFFFu);
  SetBlend(ALPHABLEND);
  DrawImageAt(image, 5, 5, 0);
  SetAlpha(0.5f);
  DrawImageAt(image, 5, 7, 0);
  SetAlpha(1);
  SetBlend(SOLIDBLEND);
  const Canvas& c = ScreenCanvas();
  EXPECT_EQ(c.Pixel(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(c.Pixel(6, 5), 0x40404040u);
  EXPECT_EQ(c.Pixel(5, 7), 0x80808080u);
  EXPECT_EQ(c.Pixel(6, 7), 0x20202020u);
}

}  // namespace
}  // namespace bevel
