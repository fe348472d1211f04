// A web page's DOM events as bevel's input: key names, typed text, wheel steps, where the
// pointer lands on a scaled canvas, and the order of a click.
#include "platform/dom_input.hpp"

#include <gtest/gtest.h>

namespace bevel {
namespace {

// Each row gives a DOM event's key and code and the bevel code expected for them. The key decides
// where bevel has a code for it, the physical code is the fallback, and 0 means that neither names
// a key bevel knows.
TEST(DomInput, KeyCodesOfDomKeys) {
  struct Case {
    const char* key;
    const char* code;
    int expected;
  };
  const Case cases[] = {
      {"a", "KeyA", 'A'},
      {"Z", "KeyZ", 'Z'},
      {"7", "Digit7", '7'},
      {"Enter", "Enter", KEY_ENTER},
      {"Enter", "NumpadEnter", KEY_ENTER},
      {"Escape", "Escape", KEY_ESCAPE},
      {" ", "Space", KEY_SPACE},
      {"Backspace", "Backspace", KEY_BACKSPACE},
      {"Tab", "Tab", KEY_TAB},
      {"ArrowLeft", "ArrowLeft", KEY_LEFT},
      {"ArrowDown", "ArrowDown", KEY_DOWN},
      {"PageUp", "PageUp", KEY_PAGE_UP},
      {"Home", "Home", KEY_HOME},
      {"Delete", "Delete", KEY_DELETE},
      {"F1", "F1", KEY_F1},
      {"F12", "F12", KEY_F12},
      {"Shift", "ShiftRight", KEY_SHIFT},
      {"Control", "ControlLeft", KEY_CTRL},
      {"Alt", "AltLeft", KEY_ALT},
      {"q", "KeyA", 'Q'},  // the layout's letter, not the physical key
      {"å", "KeyA", 'A'},  // a letter bevel has no code for: the physical key
      {"Dead", "Digit2", '2'},
      {"é", "", 0},
      {"F13", "F13", 0},
      {"F0", "", 0},
      {"Unidentified", "", 0},
      {"", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyCodeOfDom(c.key, c.code), c.expected) << c.key << " " << c.code;
}

// Text is a key string holding exactly one printable character, counted in characters and not in
// bytes: "é" is two bytes of UTF-8 and "€" three, yet both are typed, while a key's name such as
// "Enter" is not.
TEST(DomInput, TextOfKeys) {
  EXPECT_EQ(TextOfDomKey("a", 0), "a");
  EXPECT_EQ(TextOfDomKey("A", MOD_SHIFT), "A");
  EXPECT_EQ(TextOfDomKey(" ", 0), " ");
  EXPECT_EQ(TextOfDomKey("é", MOD_ALT), "é");  // AltGr and Option type characters
  EXPECT_EQ(TextOfDomKey("€", 0), "€");
  EXPECT_EQ(TextOfDomKey("c", MOD_CTRL), "");  // a shortcut types nothing
  EXPECT_EQ(TextOfDomKey("Enter", 0), "");
  // Delete and tab are single characters too, but control characters are not text.
  EXPECT_EQ(TextOfDomKey("\x7f", 0), "");
  EXPECT_EQ(TextOfDomKey("\t", 0), "");
  EXPECT_EQ(TextOfDomKey("", 0), "");
}

// The second argument is the DOM's delta mode: 0 for pixels, 1 for lines, 2 for pages. One
// DomInput serves all the calls and carries small movements over, so the order of the calls
// matters.
TEST(DomInput, WheelNotchesAreOneStepAndSmallMovementsAddUp) {
  DomInput dom;
  EXPECT_EQ(dom.WheelSteps(100, 0), 1);
  EXPECT_EQ(dom.WheelSteps(53, 0), 1);  // a smaller notch
  EXPECT_EQ(dom.WheelSteps(-120, 0), -1);
  EXPECT_EQ(dom.WheelSteps(300, 0), 3);
  EXPECT_EQ(dom.WheelSteps(3, 1), 1);  // three lines
  EXPECT_EQ(dom.WheelSteps(1, 2), 1);  // a page
  int steps = 0;
  // A single movement of 20 pixels is less than a step, so the remainder has to survive from call
  // to call: 10 * 20 = 200 pixels, at 100 a step, makes 2.
  for (int i = 0; i < 10; ++i) steps += dom.WheelSteps(20, 0);  // a touchpad's 200 pixels
  EXPECT_EQ(steps, 2);
  // 0.0 / 0.0 is NaN, which has no int value. It gives no step and must not stick in the carried
  // remainder, or the next call would fail as well.
  EXPECT_EQ(dom.WheelSteps(0.0 / 0.0, 0), 0);
  // The movement is limited to 1000000000 pixels before it is divided into steps, because 1e300 /
  // 100 would not fit an int.
  EXPECT_EQ(dom.WheelSteps(1e300, 0), 1000000000 / 100);
}

class DomInputOnCanvas : public ::testing::Test {
 protected:
  // Both objects get the same size, so a position that dom works out is one on input's screen.
  DomInputOnCanvas() {
    input.SetScreenSize(800, 600);
    dom.SetCanvasSize(800, 600);
  }
  // A mouse event on a canvas shown twice its size.
  static DomEvent Mouse(DomEvent::Kind kind, double x, double y, int button = 0) {
    DomEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    // Twice the canvas's 800 by 600, so positions on the page are halved: x = 100 lands on canvas
    // pixel 50.
    e.shown_w = 1600;
    e.shown_h = 1200;
    e.button = button;
    return e;
  }
  static DomEvent Key(DomEvent::Kind kind, const char* key, const char* code, int mods = 0) {
    DomEvent e;
    e.kind = kind;
    e.key = key;
    e.code = code;
    e.modifiers = mods;
    return e;
  }
  InputState input;
  DomInput dom;
};

TEST_F(DomInputOnCanvas, PointerLandsOnTheCanvasPixelUnderIt) {
  struct Case {
    double x, y;
    int cx, cy;
  };
  const Case cases[] = {{0, 0, 0, 0},        {1.9, 1.9, 0, 0},
                        {2, 3, 1, 1},        {1599.5, 1199, 799, 599},
                        {-40, 5000, 0, 599}, {2000, -1, 799, 0}};
  for (const Case& c : cases) {
    dom.Apply(Mouse(DomEvent::POINTER_MOVE, c.x, c.y), input);
    EXPECT_EQ(input.pointer_x, c.cx) << c.x;
    EXPECT_EQ(input.pointer_y, c.cy) << c.y;
  }
  // The last case left pointer_x at 799, so the 0 below shows that this event does set the
  // position, without dividing by the width of 0.
  DomEvent hidden = Mouse(DomEvent::POINTER_MOVE, 10, 10);
  hidden.shown_w = 0;  // a canvas not shown has no pixel under the pointer
  dom.Apply(hidden, input);
  EXPECT_EQ(input.pointer_x, 0);
}

// No move comes before the press, so the button event itself has to place the pointer. The DOM
// numbers its buttons 0 left, 1 middle, 2 right.
TEST_F(DomInputOnCanvas, ClicksPressWhereTheyHappen) {
  dom.Apply(Mouse(DomEvent::BUTTON_DOWN, 100, 200, 2), input);
  dom.Apply(Mouse(DomEvent::BUTTON_UP, 100, 200, 2), input);
  EXPECT_EQ(input.pointer_x, 50);
  EXPECT_EQ(input.pointer_y, 100);
  EXPECT_EQ(input.ButtonHits(MOUSE_RIGHT), 1);
  dom.Apply(Mouse(DomEvent::BUTTON_DOWN, 0, 0, 1), input);
  EXPECT_EQ(input.ButtonHits(MOUSE_MIDDLE), 1);
  dom.Apply(Mouse(DomEvent::BUTTON_DOWN, 0, 0, 4), input);  // a fifth button: nothing
  EXPECT_EQ(input.ButtonHits(MOUSE_LEFT), 0);
}

TEST_F(DomInputOnCanvas, AFingerTapsAndDrags) {
  // The finger goes from canvas pixel (150, 200) to (151, 202), a movement small enough to stay a
  // tap.
  dom.Apply(Mouse(DomEvent::TOUCH_START, 300, 400), input);
  dom.Apply(Mouse(DomEvent::TOUCH_MOVE, 302, 404), input);
  dom.Apply(Mouse(DomEvent::TOUCH_END, 302, 404), input);
  // The hit is read only after three frames, so the click must neither get lost nor be counted
  // twice while frames pass.
  for (int frame = 0; frame < 3; ++frame) input.FramePresented();
  EXPECT_EQ(input.pointer_x, 151);
  EXPECT_EQ(input.pointer_y, 202);
  EXPECT_EQ(input.ButtonHits(MOUSE_LEFT), 1);  // a tap clicks

  dom.Apply(Mouse(DomEvent::TOUCH_START, 200, 200), input);
  input.FramePresented();
  // 60 pixels down the page are 30 on the canvas.
  dom.Apply(Mouse(DomEvent::TOUCH_MOVE, 200, 260), input);
  EXPECT_TRUE(input.TouchDragged().active);
  EXPECT_EQ(input.TouchDragged().dy, 30);  // canvas pixels
}

// Shift itself types nothing, so the first character waiting is the X. Enter has no text either,
// but it still arrives among the typed characters as KEY_ENTER.
TEST_F(DomInputOnCanvas, KeysTypeTheirTextAndCarryModifiers) {
  dom.Apply(Key(DomEvent::KEY_DOWN, "Shift", "ShiftLeft", MOD_SHIFT), input);
  dom.Apply(Key(DomEvent::KEY_DOWN, "X", "KeyX", MOD_SHIFT), input);
  EXPECT_EQ(input.KeyHits('X'), 1);
  EXPECT_EQ(input.KeyHeld(KEY_SHIFT), 1);
  EXPECT_EQ(input.Modifiers(), MOD_SHIFT);
  EXPECT_EQ(input.NextTypedChar(), 'X');
  dom.Apply(Key(DomEvent::KEY_DOWN, "Enter", "Enter"), input);
  EXPECT_EQ(input.NextTypedChar(), KEY_ENTER);
  dom.Apply(Key(DomEvent::KEY_DOWN, "v", "KeyV", MOD_CTRL), input);
  EXPECT_EQ(input.KeyHits('V'), 1);
  EXPECT_EQ(input.NextTypedChar(), 0);  // Ctrl+V types nothing
}

// No KEY_UP is sent here: a page without the focus does not hear of keys being released, so losing
// the focus has to let go of them all, modifiers included.
TEST_F(DomInputOnCanvas, FocusLostReleasesHeldKeys) {
  dom.Apply(Key(DomEvent::KEY_DOWN, "Control", "ControlLeft", MOD_CTRL), input);
  dom.Apply(Key(DomEvent::KEY_DOWN, "ArrowLeft", "ArrowLeft", MOD_CTRL), input);
  // A frame passes first, to show that the keys stay held beyond the frame they went down in.
  input.FramePresented();
  EXPECT_EQ(input.KeyHeld(KEY_LEFT), 1);
  EXPECT_EQ(input.Modifiers(), MOD_CTRL);
  DomEvent blur;
  blur.kind = DomEvent::FOCUS_LOST;
  dom.Apply(blur, input);
  input.FramePresented();
  EXPECT_EQ(input.KeyHeld(KEY_LEFT), 0);
  EXPECT_EQ(input.KeyHeld(KEY_CTRL), 0);
  EXPECT_EQ(input.Modifiers(), 0);
}

TEST_F(DomInputOnCanvas, PasteOffersTheClipboardsText) {
  DomEvent paste;
  paste.kind = DomEvent::PASTE;
  // A paste carries its text in the key field.
  paste.key = "from the page";
  dom.Apply(paste, input);
  EXPECT_EQ(input.Clipboard(), "from the page");
}

TEST_F(DomInputOnCanvas, WheelEventsBecomeSteps) {
  DomEvent wheel;
  wheel.kind = DomEvent::WHEEL;
  wheel.delta = -100;
  // Steps add up until they are read: two events of -100 pixels make -2.
  dom.Apply(wheel, input);
  dom.Apply(wheel, input);
  EXPECT_EQ(input.WheelHits(), -2);
}

}  // namespace
}  // namespace bevel
