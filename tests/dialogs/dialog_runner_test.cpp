/*
 * Checks what RunDialog answers, how many frames it presents and what it leaves behind. The
 * fixture's handler holds a text field and two buttons, and a scripted user clicks and types while
 * the dialog's loop runs. OK gives 1, Cancel or an Escape that no focused field takes gives 0. The
 * frame count matters as much as the answer, since it tells at which frame the dialog ended.
 */
#include "gui/dialog_runner.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "gui/button.hpp"
#include "gui/text_entry.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

// A dialog handler with a text field holding "abc" at (300, 200), OK at (300, 250) and Cancel
// at (400, 250), both 80 × 20.
class DialogRunnerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dialog = TGUIHandler::Create();
    field = TText::Create(*dialog, 300, 200, "abc", 10, TText::NORMAL, nullptr);
    ok = TButton::Create(*dialog, 300, 250, 80, 20, "OK", nullptr);
    cancel = TButton::Create(*dialog, 400, 250, 80, 20, "Cancel", nullptr);
  }

  int Run() { return RunDialog(*dialog, ok, cancel, nullptr); }

  TGUIHandlerPtr dialog;
  std::shared_ptr<TText> field;
  std::shared_ptr<TButton> ok, cancel;
};

// Points inside the fixture's widgets: x 310 lies in OK's 300 to 379, and x 410 in Cancel's 400 to
// 479.
constexpr int kOkX = 310, kCancelX = 410, kButtonY = 255, kFieldX = 305, kFieldY = 203;

struct AnswerCase {
  const char* name;
  std::function<void(InputScript&)> user;  // from the dialog's first frame on
  int result;
  int frames;  // presented before it returned
};

TEST_F(DialogRunnerTest, AnswersByButtonOrEscape) {
  const AnswerCase cases[] = {
      {"OK", [](InputScript& s) { s.Click(kOkX, kButtonY); }, 1, 2},
      {"Cancel", [](InputScript& s) { s.Click(kCancelX, kButtonY); }, 0, 2},
      {"Escape without focus", [](InputScript& s) { s.Next().Key(KEY_ESCAPE); }, 0, 3},
      {"OK and Escape in one frame",
       [](InputScript& s) { s.Click(kOkX, kButtonY).Key(KEY_ESCAPE); }, 0, 2},
      {"clicks elsewhere do nothing",
       [](InputScript& s) { s.Click(10, 10).Next().Click(390, 255).Next().Click(kOkX, kButtonY); },
       1, 4},
      {"Escape goes to the focused field",
       [](InputScript& s) {
         s.Click(kFieldX, kFieldY).Next().Key(KEY_ESCAPE).Next().Click(kOkX, kButtonY);
       },
       1, 4},
      {"Enter in a field without callback keeps the focus from Escape",
       [](InputScript& s) {
         // Escape and Cancel both answer 0, so only the count tells them apart: had Enter dropped
         // the focus, Escape would have ended the dialog after 4 frames instead of 5.
         s.Click(kFieldX, kFieldY)
             .Next()
             .Key(KEY_ENTER)
             .Next()
             .Key(KEY_ESCAPE)
             .Next()
             .Click(kCancelX, kButtonY);
       },
       0, 5},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The focus belongs to the handler and outlasts a run; left in place, it could take the Escape
    // of a later case.
    dialog->SetFocus(nullptr);
    InputScript script;
    script.Next();  // the dialog's first frame reads this empty frame
    c.user(script);
    SetInputScript(script);

    EXPECT_EQ(Run(), c.result);
    EXPECT_EQ(PresentedFrames(), c.frames);
  }
}

TEST_F(DialogRunnerTest, OpenedFromACallbackItRunsOverTheDimmedCallerScreen) {
  auto caller = TGUIHandler::Create();
  int result = -1;
  TButton::Create(*caller, 0, 0, 100, 30, "Dialog", [&](TWidget&) { result = Run(); });
  InputScript script;
  script.Click(50, 15).Next().Click(kOkX, kButtonY);
  SetInputScript(script);
  FrameRecorder frames;

  Cls();
  // CallerFrame's two steps are written out here, because the rectangle must be drawn after Cls
  // and before the callback opens the dialog over it.
  SetColor(200, 100, 50);
  DrawRect(0, 400, 800, 200);
  caller->EventLoop();

  EXPECT_EQ(result, 1);
  EXPECT_EQ(PresentedFrames(), 2);
  // Each channel goes through Dimmed: for 200, (200 * 128 + 127) / 255 = 100.
  EXPECT_EQ(RgbOf(frames.Last(), 10, 500), Rgb(100, 50, 25));
  EXPECT_EQ(RgbOf(frames.Last(), 1, 1), Gray(Dimmed(170)));      // the caller's button, dimmed
  EXPECT_TRUE(RaisedBoxAt(frames.Last(), 301, 251, 78, 18, 0));  // OK drawn by the dialog
}

TEST_F(DialogRunnerTest, AnEscapePendingBeforeTheCallDoesNotCancel) {
  InputScript script;
  script.Key(KEY_ESCAPE).Next().Click(kOkX, kButtonY);
  SetInputScript(script);  // frame 0's Escape is pending when the dialog opens

  // Had the pending Escape counted, the answer would be 0.
  EXPECT_EQ(Run(), 1);
}

TEST_F(DialogRunnerTest, NothingPressedInTheDialogIsLeftForTheCaller) {
  InputScript script;
  script.Key(KEY_ESCAPE)
      .Next()
      .Click(kFieldX, kFieldY)
      .Next()
      .Type("xyz")
      .Key('A')
      .Next()
      .Click(kOkX, kButtonY);
  SetInputScript(script);

  EXPECT_EQ(Run(), 1);
  // Key and Type feed separate inputs, so both are asked for.
  EXPECT_EQ(KeyHits('A'), 0);
  EXPECT_EQ(NextTypedChar(), 0);
}

TEST_F(DialogRunnerTest, ValuesTypedInTheDialogStayInTheCallersWidgets) {
  const char* answers[] = {"OK", "Cancel"};
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    // The field keeps its text between runs; without this the second run would start from "42".
    field->text = "";
    InputScript script;
    script.Click(kFieldX, kFieldY).Next().Type("42");
    // Next(3) gives the field frames to take in both characters before the button ends the dialog.
    script.Next(3).Click(answer[0] == 'O' ? kOkX : kCancelX, kButtonY);
    SetInputScript(script);

    Run();

    EXPECT_EQ(field->text, "42");
    EXPECT_EQ(dialog->GetFocus(), field);
  }
}

// In frames without a click there is no clicked widget, and a null OK must not match that: the
// dialog would end early with 1 instead of reaching Cancel in its third frame.
TEST_F(DialogRunnerTest, ANoneButtonIsNeverTheOneClicked) {
  InputScript script;
  script.Next().Click(10, 10).Next().Click(kCancelX, kButtonY);
  SetInputScript(script);

  EXPECT_EQ(RunDialog(*dialog, nullptr, cancel, nullptr), 0);
  EXPECT_EQ(PresentedFrames(), 3);
}

}  // namespace
}  // namespace bevel::test
