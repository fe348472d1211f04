// The widget base and the handler's frame: hit testing, drawing order, hover, clicks, typed
// characters and drags, driven through the headless input script.
#include <cmath>
#include <string>
#include <vector>

#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Fills its rectangle with its own colour and logs every call the handler makes.
class Probe : public TWidget {
 public:
  // Makes a probe that is shown, enabled and registered, and that takes the given kinds of input.
  // Tests that need it hidden or disabled change the fields afterwards. The order of these calls
  // matters to overlapping probes, as registration order decides who is hit and who is drawn on
  // top.
  static std::shared_ptr<Probe> Create(TGUIHandler& handler, int x, int y, int w, int h, int kinds,
                                       int grey = 255) {
    auto probe = std::make_shared<Probe>();
    probe->Init(kinds);
    probe->x = x;
    probe->y = y;
    probe->w = w;
    probe->h = h;
    probe->grey = grey;
    handler.Register(probe);
    return probe;
  }
  // The character is logged as its decimal code, so 'a' appears as "key 97".
  void HandleKey(int ch) override { log.push_back("key " + std::to_string(ch)); }
  void MouseEnter() override {
    // The base sets mouse_over by its own rule. The log entry is written whether or not the base
    // accepts the hover, so a test can tell a call that was made from a hover that was shown.
    TWidget::MouseEnter();
    log.push_back("enter");
  }
  void MouseLeave() override {
    TWidget::MouseLeave();
    log.push_back("leave");
  }
  void HandleClick() override { log.push_back("click"); }
  // The two numbers are the pointer's motion since the previous frame, not its position.
  void HandleDrag(int dx, int dy) override {
    log.push_back("drag " + std::to_string(dx) + "," + std::to_string(dy));
  }
  void Draw() override {
    SetColor(grey, grey, grey);
    FillRect(x, y, w, h);
  }

  // Used for red, green and blue alike, so that overlapping probes can be told apart by one pixel.
  int grey = 255;
  // Calls in the order they arrive. Comparing the whole list also catches calls that should not
  // have come.
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;
constexpr int kAll = TWidget::HAS_CLICK | TWidget::HAS_DRAG | TWidget::HAS_KEY;

class HandlerTest : public WidgetTest {};

// ---- The widget base ----

TEST_F(HandlerTest, FreshWidgetIsHiddenDisabledAndTakesNothing) {
  // Built directly, without Init or Register, so these are the base's own starting values.
  Probe probe;
  EXPECT_EQ(probe.displayed, 0);
  EXPECT_EQ(probe.enabled, 0);
  EXPECT_EQ(probe.consumes, 0);
  EXPECT_EQ(probe.text, "");
  EXPECT_FALSE(probe.callback);
  EXPECT_EQ(probe.Owner(), nullptr);
  EXPECT_EQ(probe.mouse_over, 0);
}

TEST_F(HandlerTest, MouseEnterNeedsDisplayedAndEnabledMouseLeaveAlwaysClears) {
  struct Case {
    int displayed, enabled, hover;
  };
  for (Case c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 0, 0}, Case{1, 1, 1}}) {
    Probe probe;
    probe.displayed = c.displayed;
    probe.enabled = c.enabled;
    probe.MouseEnter();
    EXPECT_EQ(probe.mouse_over, c.hover) << c.displayed << c.enabled;
    // Set by hand so that MouseLeave has something to clear even in the three cases where
    // MouseEnter refused the hover.
    probe.mouse_over = 1;
    probe.MouseLeave();
    EXPECT_EQ(probe.mouse_over, 0);
  }
}

TEST_F(HandlerTest, DrawBoxOfOnePixelPlotsThatPixel) {
  SetColor(255, 0, 0);
  // A box this small has no separate sides; the neighbours are checked to show that nothing spills
  // over to the right, below or to the left.
  TWidget::DrawBox(10, 20, 1, 1);
  EXPECT_EQ(Rgb(10, 20), 0xFF0000u);
  EXPECT_EQ(Rgb(11, 20), 0u);
  EXPECT_EQ(Rgb(10, 21), 0u);
  EXPECT_EQ(Rgb(9, 20), 0u);
}

TEST_F(HandlerTest, DrawBoxOutlinesTheRectangleOnly) {
  SetColor(0, 255, 0);
  // Width and height count pixels, so the far column is 10 + 5 - 1 = 14 and the bottom row 10 + 4
  // - 1 = 13. Column 15 and row 14 must stay black.
  TWidget::DrawBox(10, 10, 5, 4);
  for (int x = 10; x < 15; ++x) {
    EXPECT_EQ(Rgb(x, 10), 0x00FF00u);
    EXPECT_EQ(Rgb(x, 13), 0x00FF00u);
  }
  for (int y = 10; y < 14; ++y) {
    EXPECT_EQ(Rgb(10, y), 0x00FF00u);
    EXPECT_EQ(Rgb(14, y), 0x00FF00u);
  }
  EXPECT_EQ(Rgb(12, 11), 0u);
  EXPECT_EQ(Rgb(15, 10), 0u);
  EXPECT_EQ(Rgb(10, 14), 0u);
}

TEST_F(HandlerTest, Draw3DBoxWithoutBevelIsTheFaceAndLeavesTheSecondColour) {
  for (int sunken : {0, 1}) {
    Cls();
    TWidget::Draw3DBox(10, 10, 6, 6, sunken, 0);
    for (int y = 10; y < 16; ++y)
      for (int x = 10; x < 16; ++x) EXPECT_EQ(Rgb(x, y), 0xC8C8C8u) << x << "," << y;
    // With no bevel there is nothing to see of the second shade, but it stays behind as the
    // current colour. Code that draws after the box must set its own colour.
    const int second = sunken ? 230 : 170;
    EXPECT_EQ(CurrentColor(), (TColor{second, second, second}));
  }
}

TEST_F(HandlerTest, Draw3DBoxBevelColours) {
  // As grey levels these are 230, 170 and 200.
  const uint32_t light = 0xE6E6E6, dark = 0xAAAAAA, face = 0xC8C8C8;
  for (int sunken : {0, 1}) {
    Cls();
    TWidget::Draw3DBox(10, 10, 10, 8, sunken, 2);
    // A raised box is light at the top and right and dark at the bottom and left; a sunken one
    // swaps the two shades.
    const uint32_t first = sunken ? dark : light, second = sunken ? light : dark;
    // Each ring lies one pixel further in. The box spans x 10 to 19 and y 10 to 17, so ring 1 has
    // its right side at 18 and its bottom at 16.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Rgb(14, 10 + i), first) << "top ring " << i;
      EXPECT_EQ(Rgb(19 - i, 13), first) << "right ring " << i;
      EXPECT_EQ(Rgb(14, 17 - i), second) << "bottom ring " << i;
      EXPECT_EQ(Rgb(10 + i, 13), second) << "left ring " << i;
      // The second shade wins where the sides meet, except at the top right, where both sides have
      // the first one.
      EXPECT_EQ(Rgb(10 + i, 10 + i), second) << "top-left corner " << i;
      EXPECT_EQ(Rgb(19 - i, 17 - i), second) << "bottom-right corner " << i;
      EXPECT_EQ(Rgb(19 - i, 10 + i), first) << "top-right corner " << i;
    }
    EXPECT_EQ(Rgb(14, 13), face);
    // The first face pixel inside the two rings, diagonally from the corner.
    EXPECT_EQ(Rgb(12, 12), face);
    EXPECT_EQ(Rgb(20, 13), 0u);
    EXPECT_EQ(Rgb(14, 18), 0u);
  }
}

// ---- Hit testing ----

TEST_F(HandlerTest, LocateWidgetIncludesTopLeftEdgesAndExcludesFarEdges) {
  // Covers x 100 to 119 and y 50 to 59. The cases take the two corners that are still inside and
  // one point just beyond each side.
  auto probe = Probe::Create(*handler, 100, 50, 20, 10, TWidget::HAS_CLICK);
  struct Case {
    int x, y;
    bool found;
  };
  for (Case c : {Case{100, 50, true}, Case{119, 59, true}, Case{120, 55, false},
                 Case{110, 60, false}, Case{99, 55, false}, Case{110, 49, false}}) {
    EXPECT_EQ(handler->LocateWidget(c.x, c.y) == probe, c.found) << c.x << "," << c.y;
  }
}

TEST_F(HandlerTest, LocateWidgetSkipsWidgetsThatTakeNothingButNotHiddenOrDisabledOnes) {
  // The panel is registered first and lies under the button. If it counted as a hit, it would keep
  // the pointer from everything placed on it.
  auto panel = TPanel::Create(*handler, 0, 0, 200, 200);
  auto button = TButton::Create(*handler, 10, 10, 50, 20, "B", nullptr);
  EXPECT_EQ(handler->LocateWidget(5, 5), nullptr);
  EXPECT_EQ(handler->LocateWidget(20, 20), button);
  // The search looks at the rectangle and at whether input is taken, not at these two flags.
  // Whoever uses its result has to check enabled where that matters, as the click and key steps
  // do.
  button->displayed = 0;
  button->enabled = 0;
  EXPECT_EQ(handler->LocateWidget(20, 20), button);
}

TEST_F(HandlerTest, OverlapFirstRegisteredTakesInputLastRegisteredIsDrawnOnTop) {
  // The two share the square from 120 to 149. Point 130 lies in it, and 110 in the first probe
  // alone.
  auto first = Probe::Create(*handler, 100, 100, 50, 50, TWidget::HAS_CLICK, 100);
  auto second = Probe::Create(*handler, 120, 120, 50, 50, TWidget::HAS_CLICK, 200);
  Run(std::move(InputScript().Move(130, 130).Next().Click(130, 130)));
  EXPECT_EQ(first->log, (Log{"enter", "click"}));
  EXPECT_TRUE(second->log.empty());
  // 0xC8 is 200, the second probe's grey, though the first one got the click; 0x64 is 100.
  EXPECT_EQ(Rgb(130, 130), 0xC8C8C8u);
  EXPECT_EQ(Rgb(110, 110), 0x646464u);
}

TEST_F(HandlerTest, WidgetOnAPanelIsHoveredAndClicked) {
  TPanel::Create(*handler, 0, 0, 400, 300);
  CallLog log;
  auto button = TButton::Create(*handler, 50, 50, 100, 30, "OK", log.Callback());
  Run(std::move(InputScript().Move(60, 60).Next().Click(60, 60)));
  EXPECT_EQ(button->mouse_over, 1);
  EXPECT_EQ(log.calls, 1);
  // The click is reported twice over: through the button's callback and through the handler's
  // record.
  EXPECT_EQ(handler->Clicked(), button);
}

// ---- Drawing ----

TEST_F(HandlerTest, DrawsDisplayedWidgetsDisabledOnesAtThirtyPercent) {
  auto shown = Probe::Create(*handler, 0, 0, 10, 10, 0);
  auto hidden = Probe::Create(*handler, 20, 0, 10, 10, 0);
  auto disabled = Probe::Create(*handler, 40, 0, 10, 10, 0);
  hidden->displayed = 0;
  disabled->enabled = 0;
  Frame();
  // The alpha of 0.3 becomes 77 of 255. White blended over black with it gives (255 * 77 + 127) /
  // 255 = 77 as well.
  const int a = static_cast<int>(std::lround(0.3f * 255.0f));
  const int dim = (255 * a + 127) / 255;
  EXPECT_EQ(Rgb(5, 5), 0xFFFFFFu);
  EXPECT_EQ(Rgb(25, 5), 0u);
  EXPECT_EQ(Rgb(45, 5), Rgb(dim, dim, dim));
  // The lower alpha must not leak into what is drawn after a disabled widget.
  EXPECT_FLOAT_EQ(CurrentAlpha(), 1.0f);
}

// ---- Hover ----

TEST_F(HandlerTest, HoverFollowsThePointerAndDrawingShowsLastFramesHover) {
  auto button = TButton::Create(*handler, 100, 100, 60, 20, "", nullptr);
  Run(std::move(InputScript().Move(110, 110)));
  EXPECT_EQ(button->mouse_over, 1);
  EXPECT_EQ(Rgb(100, 100), 0u) << "the first frame was drawn before the hover step";
  // The pointer has not moved, but this frame is drawn with the hover that the last one found.
  Run(std::move(InputScript().Move(110, 110)));
  EXPECT_EQ(Rgb(100, 100), 0xFFFFFFu);
  Run(std::move(InputScript().Move(300, 300)));
  EXPECT_EQ(button->mouse_over, 0);
  // The handler's own note of the hovered widget has to go as well, or a later return would not
  // count as an entry.
  EXPECT_EQ(handler->m_over, nullptr);
}

TEST_F(HandlerTest, HiddenWidgetIsNotDrawnButEnteredLeftClickedAndDragged) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, kAll);
  probe->displayed = 0;
  InputScript script;
  // Frame 0 enters, frame 1 clicks at (120, 120) and starts the drag, frame 2 reports the motion
  // to (125, 122), and frame 3 has the button up and the pointer away. Being hidden stops none of
  // this.
  script.Move(110, 110).Next().Move(120, 120).Press().Next().Move(125, 122).Next().Release().Move(
      300, 300);
  Run(std::move(script));
  EXPECT_EQ(probe->log, (Log{"enter", "click", "drag 5,2", "leave"}));
  EXPECT_EQ(probe->mouse_over, 0);
  EXPECT_EQ(Rgb(110, 110), 0u);
}

TEST_F(HandlerTest, DisabledWidgetIsEnteredAndDraggedButNeverClickedOrTyped) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, kAll);
  probe->enabled = 0;
  handler->SetFocus(probe);
  InputScript script;
  // The character and the press are both refused because the probe is disabled. The drag starts
  // all the same and reports the way from (110, 110) to (113, 114).
  script.Move(110, 110).Type("a").Next().Press().Next().Move(113, 114).Next().Release();
  Run(std::move(script));
  EXPECT_EQ(probe->log, (Log{"enter", "drag 3,4"}));
  EXPECT_EQ(probe->mouse_over, 0) << "entered while disabled";
}

TEST_F(HandlerTest, ReEnabledWidgetShowsHoverOnlyAfterThePointerLeavesAndReturns) {
  auto button = TButton::Create(*handler, 100, 100, 60, 20, "", nullptr);
  handler->SetEnable(0);
  // The handler now notes the button as the one under the pointer, while the button itself refuses
  // the hover because it is disabled.
  Run(std::move(InputScript().Move(110, 110)));
  handler->SetEnable(1);
  // The pointer rests on the same widget, so MouseEnter is not called again and enabling alone
  // does not bring the hover back.
  Run(std::move(InputScript().Next()));
  EXPECT_EQ(button->enabled, 1);
  EXPECT_EQ(button->mouse_over, 0);
  EXPECT_EQ(Rgb(100, 100), 0u);
  EXPECT_EQ(Rgb(101, 101), 0xAAAAAAu) << "drawn at full strength again";
  // Leaving clears the handler's note, so the return calls MouseEnter again, this time on an
  // enabled button.
  Run(std::move(InputScript().Move(300, 300).Next().Move(110, 110)));
  EXPECT_EQ(button->mouse_over, 1);
}

// ---- Clicks ----

TEST_F(HandlerTest, ClickedReportsOnceAndWaitsUntilAsked) {
  auto button = TButton::Create(*handler, 100, 100, 60, 20, "", nullptr);
  // The ten further frames show that the record does not expire; the first call of Clicked hands
  // it over and clears it.
  Run(std::move(InputScript().Click(110, 110).Next(10)));
  EXPECT_EQ(handler->Clicked(), button);
  EXPECT_EQ(handler->Clicked(), nullptr);
}

TEST_F(HandlerTest, ClickOnReadOnlyFieldIsStillRecorded) {
  // A read-only field takes clicks but not the focus, so the two results differ.
  auto field = TText::Create(*handler, 100, 100, "", 10, TText::READONLY, nullptr);
  Run(std::move(InputScript().Click(105, 105)));
  EXPECT_EQ(handler->Clicked(), field);
  EXPECT_EQ(handler->GetFocus(), nullptr);
}

TEST_F(HandlerTest, ClickNeedsHasClick) {
  // Any kind of input makes a widget findable, so it is still entered, but the press brings it no
  // click.
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, TWidget::HAS_KEY);
  Run(std::move(InputScript().Click(110, 110)));
  EXPECT_EQ(probe->log, (Log{"enter"}));
  EXPECT_EQ(handler->Clicked(), nullptr);
}

// ---- Typed characters ----

TEST_F(HandlerTest, CharactersTypedTogetherArriveOnePerFrame) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, TWidget::HAS_KEY);
  handler->SetFocus(probe);
  // Next(2) adds two frames to the first one, so three characters are delivered. The other two
  // stay queued and arrive in the next run.
  Run(std::move(InputScript().Type("abcde").Next(2)));
  EXPECT_EQ(probe->log, (Log{"key 97", "key 98", "key 99"}));
  Run(std::move(InputScript().Next(2)));
  EXPECT_EQ(probe->log.size(), 5u);
}

TEST_F(HandlerTest, CharacterThatNoWidgetCanTakeIsLost) {
  struct Case {
    const char* name;
    int kinds, enabled;
    bool focus;
  };
  for (Case c :
       {Case{"no focus", TWidget::HAS_KEY, 1, false}, Case{"disabled", TWidget::HAS_KEY, 0, true},
        Case{"no HAS_KEY", TWidget::HAS_CLICK, 1, true}}) {
    // A new handler for each case, so that no focus or widget is carried over from the case
    // before.
    handler = TGUIHandler::Create();
    auto probe = Probe::Create(*handler, 100, 100, 50, 50, c.kinds);
    probe->enabled = c.enabled;
    if (c.focus) handler->SetFocus(probe);
    Run(std::move(InputScript().Type("x")));
    // The probe is now made able to take characters and given the focus. Had the x been kept
    // waiting instead of dropped, it would arrive in the next run.
    probe->enabled = 1;
    probe->consumes = TWidget::HAS_KEY;
    handler->SetFocus(probe);
    Run(std::move(InputScript().Next()));
    EXPECT_TRUE(probe->log.empty()) << c.name;
  }
}

TEST_F(HandlerTest, HiddenFocusedWidgetStillTakesCharacters) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, TWidget::HAS_KEY);
  // Being shown plays no part for typed characters; being enabled does.
  probe->displayed = 0;
  handler->SetFocus(probe);
  Run(std::move(InputScript().Type("z")));
  EXPECT_EQ(probe->log, (Log{"key 122"}));
}

// A widget whose key handler gives the focus away (as a text field does on Enter) may hold
// no other reference; it must outlive its own HandleKey.
class GivesFocusAway : public TWidget {
 public:
  // Runs while handling is still set only if the object dies inside its own HandleKey.
  ~GivesFocusAway() override {
    if (handling) destroyed_while_handling = true;
  }
  void HandleKey(int) override {
    handling = true;
    // This can release the last reference but the one the caller holds for the length of the call.
    // Without that one the object would be gone when SetFocus returns.
    Owner()->SetFocus(nullptr);
    handling = false;  // only the static flags are touched once the focus is gone
  }
  void Draw() override {}
  // Static, because the flags have to be readable after the object is destroyed.
  static inline bool handling = false;
  static inline bool destroyed_while_handling = false;
};

TEST_F(HandlerTest, FocusedWidgetOutlivesAHandleKeyThatDropsTheFocus) {
  auto widget = std::make_shared<GivesFocusAway>();
  // There is no Init here, so both fields must be set by hand; otherwise the character would be
  // dropped and HandleKey never run.
  widget->enabled = 1;
  widget->consumes = TWidget::HAS_KEY;
  // Makes the handler the owner, which HandleKey needs to reach SetFocus. Clear empties the widget
  // list later, but leaves the focus and this link in place.
  handler->Register(widget);
  handler->SetFocus(widget);
  handler->Clear();
  widget.reset();  // only the handler's focus holds it now
  GivesFocusAway::destroyed_while_handling = false;
  Run(std::move(InputScript().Type("x")));
  EXPECT_EQ(handler->GetFocus(), nullptr);
  EXPECT_FALSE(GivesFocusAway::destroyed_while_handling);
}

// ---- Drags ----

// Frame 0 press: click, drag starts. Frames 1, 2 held: motion since the previous frame.
// Frame 3 not held: the drag ends and nothing more is delivered.
TEST_F(HandlerTest, PressClicksThenDragsFromTheNextFrameUntilRelease) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, kAll);
  InputScript script;
  // The third frame, held without moving, still brings a drag of 0,0. The jump to 300 comes
  // together with the release and is not reported, and the last frame shows that later motion
  // stays silent too.
  script.Move(110, 110).Press().Next().Move(115, 108).Next().Next().Release().Move(300, 100);
  script.Next().Move(310, 100);
  Run(std::move(script));
  EXPECT_EQ(probe->log, (Log{"enter", "click", "drag 5,-2", "drag 0,0", "leave"}));
  EXPECT_EQ(handler->IsDragging(), 0);
  EXPECT_EQ(handler->m_dragobj, nullptr);
}

TEST_F(HandlerTest, DragContinuesOffTheWidget) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, TWidget::HAS_DRAG);
  Run(std::move(InputScript().Move(110, 110).Press().Next().Move(400, 30).Next().Release()));
  // Leave comes from the hover step, before the drag step of the same frame.
  EXPECT_EQ(probe->log, (Log{"enter", "leave", "drag 290,-80"}));
}

TEST_F(HandlerTest, HoldingElsewhereAndMovingOntoADraggableWidgetStartsADragWithoutClick) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, kAll);
  InputScript script;
  // A click needs a press on the widget, while a drag needs just a held button over it. Frame 1
  // therefore enters and starts the drag, and frame 2 reports the motion from 110 to 112.
  script.Move(10, 10).Press().Next().Move(110, 110).Next().Move(112, 110).Next().Release();
  Run(std::move(script));
  EXPECT_EQ(probe->log, (Log{"enter", "drag 2,0"}));
  EXPECT_EQ(handler->Clicked(), nullptr);
}

TEST_F(HandlerTest, ReleaseAndPressBetweenTwoFramesContinueTheDragWithoutClick) {
  auto probe = Probe::Create(*handler, 100, 100, 50, 50, kAll);
  InputScript script;
  // The button is down at both frames, so the drag carries on as if it had never been let go, and
  // the second press brings no click while a drag is under way.
  script.Move(110, 110).Press().Next().Release().Press().Move(111, 110).Next().Release();
  Run(std::move(script));
  EXPECT_EQ(probe->log, (Log{"enter", "click", "drag 1,0"}));
}

// ---- Clear ----

TEST_F(HandlerTest, AfterClearHoverEndsButFocusAndDragCarryOn) {
  auto dragged = Probe::Create(*handler, 100, 100, 50, 50, TWidget::HAS_DRAG);
  auto focused = Probe::Create(*handler, 300, 100, 50, 50, TWidget::HAS_KEY);
  handler->SetFocus(focused);
  // The script ends with the button down, and it stays down into the next run. The second frame
  // accounts for the "drag 0,0" in the log.
  Run(std::move(InputScript().Move(110, 110).Press().Next()));
  // The rest of the test means nothing unless a drag is really under way.
  ASSERT_EQ(handler->IsDragging(), 1);
  handler->Clear();
  EXPECT_TRUE(handler->m_widgets.empty());
  // The widget list is empty, so the hover step finds nothing and sends the leave. The drag and
  // the focus hold their widgets directly and go on: 3,0 for the motion, 113 for the q.
  Run(std::move(InputScript().Move(113, 110).Type("q").Next().Release()));
  EXPECT_EQ(dragged->log, (Log{"enter", "drag 0,0", "leave", "drag 3,0"}));
  EXPECT_EQ(focused->log, (Log{"key 113"}));
  EXPECT_EQ(handler->IsDragging(), 0);
  EXPECT_EQ(Rgb(110, 110), 0u) << "nothing is drawn after Clear";
}

TEST_F(HandlerTest, RegisterMakesTheHandlerTheOwnerWithoutKeepingItAlive) {
  auto probe = Probe::Create(*handler, 0, 0, 1, 1, 0);
  EXPECT_EQ(probe->Owner(), handler);
  // This must free the handler although the probe still points to it. A strong reference back
  // would keep the two alive through each other.
  handler.reset();
  EXPECT_EQ(probe->Owner(), nullptr);
}

// A field has the focus; a second click lands elsewhere. Off, the field keeps it; with focus
// following clicks, a click elsewhere takes it (to a field that reads keys, or to none); with
// navigation alone, to any widget that takes clicks, and nowhere on empty space.
TEST_F(HandlerTest, FocusFollowsClicksWhenSwitchedOn) {
  enum Where { CHECK_BOX, EMPTY, OTHER_FIELD, DISABLED };
  struct Case {
    int click_focus, navigation;
    Where second;
    const char* focus;  // "field", "other", "box" or "none"
  };
  // In the DISABLED case the click lands on a widget that cannot act on it. It does not count as a
  // click on empty space, which would have cleared the focus.
  const Case cases[] = {
      {0, 0, CHECK_BOX, "field"}, {0, 0, EMPTY, "field"},   {0, 0, OTHER_FIELD, "other"},
      {1, 0, CHECK_BOX, "none"},  {1, 0, EMPTY, "none"},    {1, 0, OTHER_FIELD, "other"},
      {1, 0, DISABLED, "field"},  {0, 1, CHECK_BOX, "box"}, {0, 1, EMPTY, "field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.click_focus) + std::to_string(c.navigation) +
                 std::to_string(c.second));
    handler = TGUIHandler::Create();
    handler->SetClickFocus(c.click_focus);
    handler->SetNavigation(c.navigation);
    auto field = TText::Create(*handler, 10, 10, "", 10, TText::NORMAL, nullptr);
    auto other = TText::Create(*handler, 10, 100, "", 10, TText::NORMAL, nullptr);
    auto box = TCheckbox::Create(*handler, 10, 60, "Box", nullptr);
    auto off = TCheckbox::Create(*handler, 10, 140, "Off", nullptr);
    off->enabled = 0;
    // The widgets stand in one column, so y alone picks the target; 300 lies below them all.
    const int y = c.second == CHECK_BOX     ? 65
                  : c.second == OTHER_FIELD ? 105
                  : c.second == DISABLED    ? 145
                                            : 300;
    InputScript script;
    // The first click gives the field the focus, the second may take it away, and the x shows
    // where typed characters go afterwards.
    script.Click(15, 15).Next().Click(15, y).Next().Type("x").Next();
    Run(std::move(script));
    const TWidgetPtr focus = handler->GetFocus();
    const std::string name = focus == field   ? "field"
                             : focus == other ? "other"
                             : focus == box   ? "box"
                             : focus          ? "?"
                                              : "none";
    EXPECT_EQ(name, c.focus);
    // Confirms the focus by its effect: the x lands in the field only if the field kept the focus,
    // and is not written there when the other field or the box has it.
    EXPECT_EQ(field->text, name == "field" ? "x" : "");
  }
}

TEST_F(HandlerTest, HandlersTakeTheClickFocusDefault) {
  EXPECT_EQ(handler->GetClickFocus(), 0);
  SetClickFocusDefault(1);
  EXPECT_EQ(TGUIHandler::Create()->GetClickFocus(), 1);
  // The default reaches handlers created later, so it is put back to 0 to keep them from starting
  // with it switched on.
  SetClickFocusDefault(0);
  EXPECT_EQ(TGUIHandler::Create()->GetClickFocus(), 0);
}

}  // namespace
}  // namespace bevel::test
