// A request to close the window while a dialog runs: the menu, the dialog runner and the file
// requester cancel as they do for a right click or Escape; a message box waits for its answer.
#include <gtest/gtest.h>

#include <functional>

#include "gui/button.hpp"
#include "gui/dialogs.hpp"
#include "platform/files.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

using CloseRequestTest = HeadlessTest;

// Runs a dialog whose frames the script drives; its answer as a number.
struct DialogCase {
  const char* name;
  std::function<int()> run;
  int cancelled;  // the dialog's answer when it is cancelled
  int frames;     // presented: the runner shows its answering frame, the others do not
};

TEST_F(CloseRequestTest, DialogsCancelAtTheFrameThatReadsTheRequest) {
  auto handler = TGUIHandler::Create();
  auto ok = TButton::Create(*handler, 100, 100, 50, 20, "OK", nullptr);
  auto cancel = TButton::Create(*handler, 200, 100, 50, 20, "Cancel", nullptr);
  const std::string caller_dir = CurrentDirectory();
  const DialogCase cases[] = {
      {"popup menu",
       [] {
         return PopupMenu("Menu", {"One", "Two"}, 10, 10, nullptr);
       },
       -1, 2},
      {"dialog runner", [&] { return RunDialog(*handler, ok, cancel, nullptr); }, 0, 3},
      {"file requester", [] { return FileRequester("Open", "", 0, nullptr).empty() ? 0 : 1; }, 0,
       2},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScreen(800, 600, 0, 60, 0);  // no close asked yet
    SetBlend(ALPHABLEND);
    InputScript script;
    script.Next(2).Close();  // read by the third frame
    SetInputScript(script);

    EXPECT_EQ(c.run(), c.cancelled);
    EXPECT_EQ(PresentedFrames(), c.frames);
    EXPECT_TRUE(CloseRequested()) << "the request stays for the caller's loop";
    EXPECT_EQ(CurrentDirectory(), caller_dir);
  }
}

// Its answer may matter: the box stays until a button answers it, and the request is still
// there for the caller afterwards.
TEST_F(CloseRequestTest, AMessageBoxWaitsForItsAnswer) {
  const std::function<int()> boxes[] = {
      [] { return AlertBox("Hello", nullptr); },
      [] { return YesNoBox("Sure?", nullptr); },
  };
  const int answer_x[] = {400, 350};  // OK; Yes
  const int answers[] = {0, 1};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    OpenScreen(800, 600, 0, 60, 0);
    SetBlend(ALPHABLEND);
    InputScript script;
    script.Close().Next(3).Click(answer_x[i], 308);
    SetInputScript(script);

    EXPECT_EQ(boxes[i](), answers[i]);
    EXPECT_EQ(PresentedFrames(), 4);
    EXPECT_TRUE(CloseRequested());
  }
}

TEST_F(CloseRequestTest, OpeningTheScreenAgainForgetsTheRequest) {
  InputScript script;
  script.Close();
  SetInputScript(script);
  EXPECT_TRUE(CloseRequested());
  OpenScreen(800, 600, 0, 60, 0);
  EXPECT_FALSE(CloseRequested());
}

}  // namespace
}  // namespace bevel::test
