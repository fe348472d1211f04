// Every dialog driven with keys alone, with navigation on for the handlers they make: the keys
// each one takes, and that a key a dialog uses does not reach its caller.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/dialogs.hpp"
#include "gui/navigation.hpp"
#include "gui/widgets.hpp"
#include "platform/files.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRing = 0x0080FF;

class DialogNavigationTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetNavigationDefault(1);
  }
  void TearDown() override {
    SetNavigationDefault(0);
    HeadlessTest::TearDown();
  }
  // One key per frame from the dialog's first frame on (0: a frame without a key). The runner
  // and the requester drop what was pressed before they start, so their scripts begin a frame
  // later.
  static void Keys(const std::vector<int>& codes, bool late = false) {
    InputScript script;
    if (late) script.Next();
    for (int code : codes) {
      if (code != 0) script.Key(code);
      script.Next();
    }
    SetInputScript(script);
  }
  // Nothing pressed in the dialog is left for the caller.
  static void ExpectKeysUsedUp() {
    for (int code : {KEY_ESCAPE, KEY_ENTER, KEY_TAB, KEY_SPACE, KEY_DOWN})
      EXPECT_EQ(KeyHits(code), 0) << code;
    EXPECT_EQ(NextTypedChar(), 0);
  }
};

TEST_F(DialogNavigationTest, AlertBoxStartsOnOkWithTheRingAndEnterOrEscapeAnswers) {
  for (int key : {KEY_ENTER, KEY_SPACE, KEY_ESCAPE}) {
    Keys({key});
    FrameRecorder frames;
    EXPECT_EQ(AlertBox("Hello|World", nullptr), 0);
    EXPECT_EQ(PresentedFrames(), 1) << key;
    EXPECT_EQ(RgbOf(frames.Last(), 304, 303), kRing);  // just outside OK at (305, 304)
    ExpectKeysUsedUp();
  }
}

TEST_F(DialogNavigationTest, KeysPressedAfterTheAnsweringFrameAreTheCallers) {
  Keys({KEY_ENTER, KEY_TAB});
  EXPECT_EQ(AlertBox("Hello", nullptr), 0);
  EXPECT_EQ(KeyHits(KEY_ENTER), 0);
  EXPECT_EQ(KeyHits(KEY_TAB), 1);
  Keys({KEY_DOWN, KEY_ENTER, KEY_TAB});
  EXPECT_EQ(PopupMenu("Menu", {"One", "Two"}, 100, 100, nullptr), 1);
  EXPECT_EQ(KeyHits(KEY_TAB), 1);
}

struct YesNoCase {
  std::vector<int> keys;
  int answer;
};

TEST_F(DialogNavigationTest, YesNoBoxKeysChooseAndAnswer) {
  const YesNoCase cases[] = {
      {{KEY_ENTER}, 1},
      {{KEY_SPACE}, 1},
      {{KEY_RIGHT, KEY_ENTER}, 0},
      {{KEY_TAB, KEY_ENTER}, 0},
      {{KEY_TAB, KEY_TAB, KEY_ENTER}, 1},  // round to Yes again
      {{KEY_LEFT, KEY_ENTER}, 0},          // back from Yes wraps to No
      {{KEY_RIGHT, KEY_LEFT, KEY_ENTER}, 1},
      {{KEY_ESCAPE}, 0},
      {{KEY_DOWN, KEY_ESCAPE}, 0},
  };
  for (const YesNoCase& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(YesNoBox("Sure?", nullptr), c.answer) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(PresentedFrames(), static_cast<int>(c.keys.size()));
    ExpectKeysUsedUp();
  }
}

struct MenuCase {
  std::vector<int> keys;
  int choice;
};

TEST_F(DialogNavigationTest, PopupMenuUpDownHighlightEnterChoosesEscapeDismisses) {
  const std::vector<std::string> options = {"One", "Two", "Three"};
  const MenuCase cases[] = {
      {{KEY_ENTER}, 0},           {{KEY_DOWN, KEY_DOWN, KEY_ENTER}, 2},
      {{KEY_UP, KEY_ENTER}, 2},  // up from the first wraps to the last
      {{KEY_DOWN, KEY_SPACE}, 1}, {{KEY_DOWN, KEY_ESCAPE}, -1},
  };
  for (const MenuCase& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(PopupMenu("Menu", options, 100, 100, nullptr), c.choice)
        << ::testing::PrintToString(c.keys);
    ExpectKeysUsedUp();
  }
}

TEST_F(DialogNavigationTest, PopupMenuShowsTheRingOnTheHighlightedOption) {
  Keys({KEY_DOWN, 0, KEY_ESCAPE});
  FrameRecorder frames;
  PopupMenu("Menu", {"One", "Two"}, 100, 100, nullptr);
  // Option buttons at x 105, y 116 and 132, 14 high: the second is ringed in the last frame.
  EXPECT_EQ(RgbOf(frames.Last(), 104, 131), kRing);
  EXPECT_NE(RgbOf(frames.Last(), 104, 115), kRing);
}

TEST_F(DialogNavigationTest, EnterOpensAButtonListsMenuAndTheChoiceIsReported) {
  auto handler = TGUIHandler::Create();
  auto options = std::make_shared<const TStringArray>(TStringArray{"a", "b", "c"});
  int reports = 0;
  auto list = TButtonList::Create(*handler, 10, 10, options, 0, [&](TWidget&) { ++reports; });
  handler->SetFocus(list);
  Keys({KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_ENTER});
  CallerFrame(*handler);
  EXPECT_EQ(list->selected, 2);
  EXPECT_EQ(list->text, "c");
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(handler->Clicked(), list);
  ExpectKeysUsedUp();
}

// The runner's handler: a spinner, OK and Cancel, made with navigation on.
class RunnerNavigationTest : public DialogNavigationTest {
 protected:
  void SetUp() override {
    DialogNavigationTest::SetUp();
    dialog = TGUIHandler::Create();
    spinner = TNumberInt::Create(*dialog, 300, 200, nullptr);
    ok = TButton::Create(*dialog, 300, 250, 80, 20, "OK", nullptr);
    cancel = TButton::Create(*dialog, 400, 250, 80, 20, "Cancel", nullptr);
  }
  TGUIHandlerPtr dialog;
  std::shared_ptr<TNumberInt> spinner;
  std::shared_ptr<TButton> ok, cancel;
};

struct RunnerCase {
  std::vector<int> keys;
  int result;
  int value;
};

TEST_F(RunnerNavigationTest, EnterPressesTheFocusedButtonAndEscapeCancels) {
  const RunnerCase cases[] = {
      {{KEY_TAB, KEY_UP, KEY_UP, KEY_TAB, KEY_ENTER}, 1, 20},
      {{KEY_TAB, KEY_RIGHT, KEY_TAB, KEY_TAB, KEY_ENTER}, 0, 10},  // Cancel
      {{KEY_TAB, KEY_UP, KEY_ESCAPE}, 0, 10},  // the spinner leaves Escape to the dialog
      {{KEY_ESCAPE}, 0, 0},
  };
  for (const RunnerCase& c : cases) {
    spinner->value = 0;
    dialog->SetFocus(nullptr);
    Keys(c.keys, true);
    EXPECT_EQ(RunDialog(*dialog, ok, cancel, nullptr), c.result)
        << ::testing::PrintToString(c.keys);
    EXPECT_EQ(spinner->value, c.value);
    ExpectKeysUsedUp();
  }
}

TEST_F(RunnerNavigationTest, EscapeInAFocusedTextFieldClearsItInsteadOfCancelling) {
  auto field = TText::Create(*dialog, 300, 220, "abc", 10, TText::NORMAL, nullptr);
  dialog->SetFocus(field);
  Keys({KEY_ESCAPE, KEY_TAB, KEY_TAB, KEY_ENTER}, true);  // Tab from the field wraps to the spinner
  EXPECT_EQ(RunDialog(*dialog, ok, cancel, nullptr), 1);
  EXPECT_EQ(field->text, "");
}

// A folder made for each test; its rows are ".", "..", "sub", "alpha.txt", "beta.txt", and
// sub/ holds inner.txt.
class RequesterNavigationTest : public DialogNavigationTest {
 protected:
  void SetUp() override {
    DialogNavigationTest::SetUp();
    caller_dir = CurrentDirectory();
    std::string pattern = (fs::temp_directory_path() / "bevel-navigation-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = fs::canonical(pattern).string();
    fs::create_directory(root + "/sub");
    for (const char* name : {"sub/inner.txt", "alpha.txt", "beta.txt"})
      std::ofstream(root + "/" + name) << "x";
  }
  void TearDown() override {
    ChangeDirectory(caller_dir);
    std::error_code ec;
    fs::remove_all(root, ec);
    DialogNavigationTest::TearDown();
  }
  // The requester drops what was pressed before it starts: scripts begin with a bare frame.
  std::string Request(const InputScript& script, int save = 0) {
    SetInputScript(script);
    return FileRequester("Files", root + "/", save, nullptr);
  }

  std::string caller_dir, root;
};

TEST_F(RequesterNavigationTest, DownAndEnterBrowseIntoADirectoryAndConfirmAFile) {
  InputScript s;
  s.Next();
  for (int i = 0; i < 3; ++i) s.Key(KEY_DOWN).Next();  // "sub"
  s.Key(KEY_ENTER).Next();                             // enters it
  for (int i = 0; i < 3; ++i) s.Key(KEY_DOWN).Next();  // "inner.txt"
  s.Key(KEY_ENTER);
  EXPECT_EQ(Request(s), root + "/sub/inner.txt");
  EXPECT_EQ(CurrentDirectory(), caller_dir);
  ExpectKeysUsedUp();
}

TEST_F(RequesterNavigationTest, LettersJumpBackspaceGoesUpAndMovingShowsTheFileName) {
  InputScript s;
  s.Next();
  s.Type("s").Next().Key(KEY_ENTER).Next();   // into "sub"
  s.Key(KEY_BACKSPACE).Next();                // back up to the folder
  s.Type("b").Next();                         // "beta.txt": its name goes into the field
  s.Key(KEY_TAB).Next().Key(KEY_TAB).Next();  // the bar, the name field
  s.Key(KEY_TAB).Next().Key(KEY_TAB).Next();  // Cancel, OK (enabled by the name)
  s.Key(KEY_ENTER);
  EXPECT_EQ(Request(s), root + "/beta.txt");
}

TEST_F(RequesterNavigationTest, PageKeysMoveTheSelectionAndTheBarFollowsTheList) {
  for (int i = 0; i < 80; ++i) std::ofstream(root + "/f" + std::to_string(100 + i)) << "";
  InputScript s;
  s.Next();
  s.Key(KEY_PAGE_DOWN).Next().Key(KEY_PAGE_DOWN).Next().Key(KEY_DOWN).Next();
  s.Key(KEY_ENTER);
  FrameRecorder frames;
  // 85 rows, 65 of them in view: none selected → 64 → 84, the last, shown on the bottom row.
  EXPECT_EQ(Request(s), root + "/f179");
  EXPECT_TRUE(TextAt(frames.Last(), "f179", 20, 16 + 64 * 8));
}

TEST_F(RequesterNavigationTest, InTheNameFieldBackspaceEditsAndTabMovesOn) {
  InputScript s;
  s.Next();
  s.Key(KEY_TAB).Next().Key(KEY_TAB).Next();  // the bar, the name field
  s.Type("newer").Next(5);
  s.Key(KEY_BACKSPACE).Next(2);  // takes the "r" back, does not leave the folder
  s.Key(KEY_TAB).Next().Key(KEY_TAB).Next().Key(KEY_ENTER);  // Cancel, OK
  EXPECT_EQ(Request(s, 1), root + "/newe");
}

TEST_F(RequesterNavigationTest, EscapeCancelsFromTheListAndIsUsedUp) {
  InputScript s;
  s.Next();
  s.Key(KEY_DOWN).Next().Key(KEY_ESCAPE);
  EXPECT_EQ(Request(s), "");
  ExpectKeysUsedUp();
}

}  // namespace
}  // namespace bevel::test
