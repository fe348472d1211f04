// The headless screen: input script, frame hook, frame budget and the input queries.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/headless.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// Opens a headless screen of 320 by 200 for each test and closes it afterwards. The tests reach it
// through free functions, so the screen, its input script, its observer and its frame hook are
// shared state rather than members.
class HeadlessScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectBackend(BACKEND_HEADLESS, 0);
    // A fatal failure here skips the test's body, but TearDown still runs and calls CloseScreen.
    ASSERT_TRUE(OpenScreen(320, 200, 0, 60, 0)) << ScreenError();
  }
  void TearDown() override { CloseScreen(); }
};

TEST_F(HeadlessScreen, OpensWithTheGivenSizeAndDefaultState) {
  EXPECT_EQ(ScreenWidth(), 320);
  EXPECT_EQ(ScreenHeight(), 200);
  EXPECT_EQ(CurrentViewport(), (TRect{0, 0, 320, 200}));
  EXPECT_EQ(CurrentColor(), (TColor{255, 255, 255}));
}

TEST_F(HeadlessScreen, TheTitleIsKeptAcrossOpeningsAndReadable) {
  EXPECT_EQ(WindowTitle(), "bevel");
  SetWindowTitle("Einstellungen – Ω");
  EXPECT_EQ(WindowTitle(), "Einstellungen – Ω");
  CloseScreen();
  ASSERT_TRUE(OpenScreen(320, 200, 0, 60, 0));
  EXPECT_EQ(WindowTitle(), "Einstellungen – Ω");
  // The title outlives the screen, so the default is put back; otherwise a second run of this test
  // in the same process would fail at its first check.
  SetWindowTitle("bevel");
}

// Next() divides a script into frames. SetInputScript applies the first frame at once, and each
// PresentFrame then applies the following one, which is why input can be read before anything was
// presented.
TEST_F(HeadlessScreen, ScriptEventsArriveFrameByFrame) {
  InputScript s;
  s.Move(10, 20).Press().Next().Move(15, 22).Next().Release().Key(KEY_ESCAPE).Type("aé");
  SetInputScript(s);
  EXPECT_EQ(PointerX(), 10);
  EXPECT_EQ(ButtonHits(MOUSE_LEFT), 1);
  EXPECT_EQ(ButtonHits(MOUSE_LEFT), 0);  // reading resets the count
  EXPECT_EQ(ButtonHeld(MOUSE_LEFT), 1);
  PresentFrame(-1);
  EXPECT_EQ(PointerY(), 22);
  EXPECT_EQ(ButtonHeld(MOUSE_LEFT), 1);
  PresentFrame(-1);
  EXPECT_EQ(ButtonHeld(MOUSE_LEFT), 0);
  EXPECT_EQ(ButtonHits(MOUSE_LEFT), 0);
  EXPECT_EQ(NextTypedChar(), 27);  // Escape is a key press and a typed character
  EXPECT_EQ(NextTypedChar(), 'a');
  EXPECT_EQ(NextTypedChar(), 0xE9);  // one UTF-8 sequence, one code point
  EXPECT_EQ(NextTypedChar(), 0);
  EXPECT_EQ(KeyHits(KEY_ESCAPE), 1);
  EXPECT_EQ(KeyHits(KEY_ESCAPE), 0);
  EXPECT_FALSE(ScriptFinished());  // the last scripted frame is still running
  // Presenting the third and last scripted frame is what finishes the script.
  PresentFrame(-1);
  EXPECT_TRUE(ScriptFinished());
}

TEST_F(HeadlessScreen, ClearKeyboardKeepsMouseCounts) {
  InputScript s;
  s.Click(1, 1, MOUSE_RIGHT).Key(KEY_ENTER).Type("xy");
  SetInputScript(s);
  // The click, the key and the text are all in the first frame, so they are already waiting when
  // this drops the keyboard's share.
  ClearKeyboard();
  EXPECT_EQ(KeyHits(KEY_ENTER), 0);
  EXPECT_EQ(NextTypedChar(), 0);
  EXPECT_EQ(ButtonHits(MOUSE_RIGHT), 1);
}

TEST_F(HeadlessScreen, LoopPastTheScriptThrowsInsteadOfHanging) {
  InputScript s;
  s.Next(2);  // three frames of input
  // The second argument allows one spare frame after the script's three.
  SetInputScript(s, 1);
  int frames = 0;
  try {
    for (;;) {
      PresentFrame(-1);
      ++frames;
    }
  } catch (const ScriptExhausted& e) {
    // The fifth call throws and counts itself, while the loop's own counter only reaches the calls
    // that returned, 4.
    EXPECT_EQ(e.frames, 5);
  }
  EXPECT_EQ(frames, 4);  // three scripted frames and one spare
}

TEST_F(HeadlessScreen, FrameHookSeesEachPresentedFrame) {
  std::vector<uint32_t> seen;
  SetInputScript(InputScript().Next(2));
  SetFrameHook(
      [&](int frame, const Canvas& c) { seen.push_back(frame * 1000 + (c.Pixel(0, 0) & 0xFF)); });
  SetColor(0, 0, 7);
  DrawRect(0, 0, 1, 1);
  PresentFrame(-1);
  Cls();
  PresentFrame(-1);
  EXPECT_EQ(seen, (std::vector<uint32_t>{1007, 2000}));
}

// A program that feeds input from the hook (during a modal dialog, say) sees each frame of the
// new script once.
TEST_F(HeadlessScreen, AScriptSetFromTheFrameHookStartsCleanly) {
  SetInputScript(InputScript().Next());
  bool set = false;
  SetFrameHook([&set](int, const Canvas&) {
    // Runs inside the first PresentFrame. That call must not also move the new script on, or "a"
    // would be lost before the loop could read it.
    if (!set) SetInputScript(InputScript().Type("a").Next().Type("b").Next().Type("c"));
    set = true;
  });
  std::string typed;
  do {
    for (int c = NextTypedChar(); c; c = NextTypedChar()) typed += static_cast<char>(c);
    typed += '|';
    PresentFrame(0);
  } while (!ScriptFinished());
  // The first bar is the pass before the hook set the script; the other three passes read one
  // letter each.
  EXPECT_EQ(typed, "|a|b|c|");
  // The loop presents four times, but the count starts again with the new script.
  EXPECT_EQ(PresentedFrames(), 3);
}

TEST_F(HeadlessScreen, CaptureThroughTheScreen) {
  SetColor(9, 8, 7);
  DrawRect(0, 0, 320, 200);
  // Captured from (318, 198), only the image's top left 2 by 2 pixels lie on the screen. Its pixel
  // (3, 3) would be (321, 201) there and comes out opaque black.
  TImagePtr image = NewImage(4, 4, 1, 0);
  CaptureToImage(image, 318, 198);
  EXPECT_EQ(ReadPixel(Lock(image, 0), 0, 0), 0xFF090807u);
  EXPECT_EQ(ReadPixel(Lock(image, 0), 3, 3), 0xFF000000u);
}

// Modifiers go with the key of their frame and are gone in the next one.
TEST_F(HeadlessScreen, ModifiersAreHeldForTheFrameOfTheirKey) {
  InputScript s;
  s.Key('V', MOD_CTRL)
      .Next()
      .Key(KEY_TAB, MOD_SHIFT | MOD_ALT)
      .Next()
      .Key(KEY_LEFT)
      .Next()
      .Key(KEY_SHIFT);
  SetInputScript(s);
  EXPECT_EQ(KeyHits('V'), 1);
  EXPECT_EQ(Modifiers(), MOD_CTRL);
  EXPECT_NE(KeyHeld(KEY_CTRL), 0);
  EXPECT_EQ(KeyHeld(KEY_SHIFT), 0);
  EXPECT_NE(KeyHeld('V'), 0);
  PresentFrame(-1);
  EXPECT_EQ(Modifiers(), MOD_SHIFT | MOD_ALT);
  EXPECT_NE(KeyHeld(KEY_SHIFT), 0);
  EXPECT_NE(KeyHeld(KEY_ALT), 0);
  EXPECT_EQ(KeyHeld(KEY_CTRL), 0);
  EXPECT_EQ(KeyHeld('V'), 0);
  PresentFrame(-1);
  EXPECT_EQ(Modifiers(), 0);
  EXPECT_EQ(KeyHeld(KEY_SHIFT), 0);
  PresentFrame(-1);
  EXPECT_EQ(Modifiers(), MOD_SHIFT);  // the modifier key itself
  // Codes outside the table read as not held; kKeys is the first one past its end.
  EXPECT_EQ(KeyHeld(-1), 0);
  EXPECT_EQ(KeyHeld(InputState::kKeys), 0);
}

// A mouse button's modifiers are held for the frame that reads it, like a key's; the observer
// hears every modifier held as the button went down or came up.
TEST_F(HeadlessScreen, ModifiersAreHeldForTheFrameOfTheirButton) {
  std::vector<InputEvent> heard;
  // Keeps presses and releases only, each with its button in a and its modifiers in b.
  SetInputObserver([&](const InputEvent& e) {
    if (e.kind == InputEvent::PRESS || e.kind == InputEvent::RELEASE) heard.push_back(e);
  });
  InputScript s;
  s.Press(MOUSE_LEFT, MOD_SHIFT)
      .Next()
      .Release(MOUSE_LEFT)
      .Next()
      .Click(5, 6, MOUSE_RIGHT, MOD_CTRL | MOD_ALT);
  // This click names no modifiers, but it shares its frame with Ctrl+A, so the observer is told of
  // Ctrl for it as well.
  s.Next().Key('A', MOD_CTRL).Click(7, 8);
  SetInputScript(s);
  EXPECT_EQ(ButtonHits(MOUSE_LEFT), 1);
  EXPECT_EQ(Modifiers(), MOD_SHIFT);
  EXPECT_NE(KeyHeld(KEY_SHIFT), 0);
  PresentFrame(-1);
  EXPECT_EQ(ButtonHeld(MOUSE_LEFT), 0);
  EXPECT_EQ(Modifiers(), 0) << "a button without modifiers adds none";
  PresentFrame(-1);
  EXPECT_EQ(ButtonHits(MOUSE_RIGHT), 1);
  EXPECT_EQ(Modifiers(), MOD_CTRL | MOD_ALT);
  PresentFrame(-1);
  EXPECT_EQ(Modifiers(), MOD_CTRL);
  // The observer holds a reference to the local vector, so it is removed before the test ends.
  SetInputObserver(nullptr);
  const int told[][3] = {{InputEvent::PRESS, MOUSE_LEFT, MOD_SHIFT},
                         {InputEvent::RELEASE, MOUSE_LEFT, 0},
                         {InputEvent::PRESS, MOUSE_RIGHT, MOD_CTRL | MOD_ALT},
                         {InputEvent::RELEASE, MOUSE_RIGHT, MOD_CTRL | MOD_ALT},
                         {InputEvent::PRESS, MOUSE_LEFT, MOD_CTRL},  // Ctrl of the key before
                         {InputEvent::RELEASE, MOUSE_LEFT, MOD_CTRL}};
  // Fatal, because the loop below indexes told by the length of heard.
  ASSERT_EQ(heard.size(), std::size(told));
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].kind, told[i][0]) << i;
    EXPECT_EQ(heard[i].a, told[i][1]) << i;
    EXPECT_EQ(heard[i].b, told[i][2]) << i;
  }
}

// Checks run as their frame's events are applied, in order with them.
TEST_F(HeadlessScreen, ChecksRunInOrderWithTheEventsOfTheirFrame) {
  std::vector<std::string> seen;
  const auto look = [&seen] { seen.push_back(ClipboardText()); };
  SetInputScript(
      InputScript().Check(look).Clipboard("a").Check(look).Next().Clipboard("b").Check(look));
  // The first frame was applied inside SetInputScript, so two checks have run already, one on each
  // side of the clipboard's change. The third waits for the next frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a"}));
  PresentFrame(-1);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "b"}));
}

// Each controller button is one key press: the arrows, Enter, Escape, Shift+Tab and Tab.
TEST_F(HeadlessScreen, PadButtonsArriveAsTheKeysTheyStandFor) {
  // One row is a pad button, the key code and modifiers it arrives as, and the character it types,
  // 0 for none.
  struct Case {
    int button, code, modifiers, typed;
  };
  const Case cases[] = {
      {PAD_A, KEY_ENTER, 0, KEY_ENTER},
      {PAD_B, KEY_ESCAPE, 0, KEY_ESCAPE},
      {PAD_UP, KEY_UP, 0, 0},
      {PAD_DOWN, KEY_DOWN, 0, 0},
      {PAD_LEFT, KEY_LEFT, 0, 0},
      {PAD_RIGHT, KEY_RIGHT, 0, 0},
      {PAD_LB, KEY_TAB, MOD_SHIFT, KEY_TAB},
      {PAD_RB, KEY_TAB, 0, KEY_TAB},
  };
  std::vector<InputEvent> heard;
  SetInputObserver([&](const InputEvent& e) {
    // Frame events are left out, so that the pad button is the one event expected for each case.
    if (e.kind != InputEvent::FRAME) heard.push_back(e);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    heard.clear();
    InputScript s;
    s.Pad(c.button);
    SetInputScript(s);
    EXPECT_EQ(KeyHits(c.code), 1);
    EXPECT_EQ(Modifiers(), c.modifiers);
    EXPECT_EQ(NextTypedChar(), c.typed);
    ASSERT_EQ(heard.size(), 1u);  // heard as the button, not as its key
    EXPECT_EQ(heard[0].kind, InputEvent::PAD);
    EXPECT_EQ(heard[0].a, c.button);
    PresentFrame(-1);
  }
  SetInputObserver(nullptr);
  InputScript unknown;
  // kPadButtons is the first number past the valid buttons, and -1 lies below them; neither may
  // press a key.
  unknown.Pad(kPadButtons).Pad(-1);
  SetInputScript(unknown);
  // Reading a count resets it, and the loop above read the hits of its own keys, so none of them
  // can show up here.
  for (int code = 1; code < InputState::kKeys; ++code) ASSERT_EQ(KeyHits(code), 0) << code;
}

TEST_F(HeadlessScreen, WheelStepsAddUpUntilRead) {
  InputScript s;
  s.Wheel(3).Wheel(-1).Next().Next().Wheel(-2);
  SetInputScript(s);
  // The steps of one frame add up, 3 - 1 = 2, and reading them resets the sum.
  EXPECT_EQ(WheelHits(), 2);
  EXPECT_EQ(WheelHits(), 0);
  PresentFrame(-1);
  EXPECT_EQ(WheelHits(), 0);
  PresentFrame(-1);
  EXPECT_EQ(WheelHits(), -2);
}

TEST_F(HeadlessScreen, TheClipboardIsInMemoryAndScriptable) {
  EXPECT_EQ(ClipboardText(), "");
  SetClipboardText("copied \xC3\xA9\n");
  EXPECT_EQ(ClipboardText(), "copied \xC3\xA9\n");
  // The script's first frame is empty, so the copied text stays until PresentFrame brings in the
  // second.
  SetInputScript(InputScript().Next().Clipboard("from elsewhere"));
  EXPECT_EQ(ClipboardText(), "copied \xC3\xA9\n");
  PresentFrame(-1);
  EXPECT_EQ(ClipboardText(), "from elsewhere");
}

TEST_F(HeadlessScreen, TheObserverHearsOfClipboardUseWheelAndModifiers) {
  std::vector<InputEvent> seen;
  // Set before the script, because SetInputScript already applies the first frame and its key and
  // wheel would go unheard otherwise.
  SetInputObserver([&](const InputEvent& e) { seen.push_back(e); });
  SetInputScript(InputScript().Key('Z', MOD_CTRL | MOD_SHIFT).Wheel(-4));
  SetClipboardText("w");
  // Called only for the event it causes: reading the clipboard is reported too, with the text that
  // was read.
  ClipboardText();
  SetInputObserver(nullptr);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind, InputEvent::KEY);
  EXPECT_EQ(seen[0].b, MOD_CTRL | MOD_SHIFT);
  EXPECT_EQ(seen[1].kind, InputEvent::WHEEL);
  EXPECT_EQ(seen[1].a, -4);
  EXPECT_EQ(seen[2].kind, InputEvent::CLIPBOARD);
  EXPECT_EQ(seen[2].a, 1);  // written
  EXPECT_EQ(seen[3].a, 0);  // read
  EXPECT_EQ(seen[3].text, "w");
}

// Needs no open screen, so it does without the fixture.
TEST(Images, BadSizesGiveNoImage) {
  EXPECT_FALSE(NewImage(-1, 5, 1, 0));
  EXPECT_FALSE(NewImage(5, -1, 1, 0));
  EXPECT_FALSE(NewImage(5, 5, 0, 0));
  // 2^20 by 2^20 is 2^40 pixels, a count that 32 bits cannot hold.
  EXPECT_FALSE(NewImage(1 << 20, 1 << 20, 1, 0));
  // A size of zero is a valid, empty image, unlike a negative one.
  ASSERT_TRUE(NewImage(0, 0, 1, 0));
  TImagePtr image = NewImage(2, 3, 2, -1);
  ASSERT_TRUE(image);
  TPixmap p = Lock(image, 1);
  WritePixel(p, 1, 2, 0x12345678);
  WritePixel(p, 2, 0, 0xFFFFFFFF);  // outside: ignored
  EXPECT_EQ(ReadPixel(p, 1, 2), 0x12345678u);
  // Each frame of an image has pixels of its own: what was written to frame 1 does not show in
  // frame 0.
  EXPECT_EQ(ReadPixel(Lock(image, 0), 1, 2), 0u);
  // The image has frames 0 and 1; locking one past them gives a pixmap without pixels.
  EXPECT_EQ(Lock(image, 2).pixels, nullptr);
}

}  // namespace
}  // namespace bevel
