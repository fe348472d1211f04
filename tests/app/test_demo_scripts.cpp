// The demonstration walked through as a user would, by the scripts of tests/e2e, checked on the
// screenshots that the scripts take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gui/navigation.hpp"
#include "platform/files.hpp"
#include "tests/app/demo_test_support.hpp"

namespace bevel::test {
namespace {

namespace fs = std::filesystem;
using demo::LoopEnd;
using DemoScriptTest = DemoTest;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kTrack = 0x404040;
constexpr uint32_t kFace = 0xC8C8C8;
constexpr uint32_t kMark = 0xFF6464;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '|')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// Whether the frame shows a message box with `text` (lines split at "|") and its "OK", or its
// "Yes" and "No", where the box layout puts them on the 800×600 screen.
::testing::AssertionResult ShowsBox(const Canvas& frame, const std::string& text, bool yes_no) {
  const std::vector<std::string> lines = Lines(text);
  int width = 0, height = 0;
  for (const std::string& line : lines) {
    width = std::max(width, GuiTextWidth(line));
    height += GuiTextHeight(line);
  }
  const int mh = GuiMaxHeight();
  const int bw = std::max(width + 10, 800 / 4), bh = height + 4 * mh;
  const int bx = 400 - bw / 2, by = 300 - bh / 2;
  const int button_y = static_cast<int>(by + bh - 2.5 * mh);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto shown = TextAt(frame, lines[i], bx + 6, by + 6 + static_cast<int>(i) * mh);
    if (!shown) return shown;
  }
  struct Button {
    std::string caption;
    int x, w;
  };
  std::vector<Button> buttons;
  if (yes_no)
    buttons = {{"Yes", bx + 5, bw / 2 - 10}, {"No", bx + bw / 2 + 5, bw / 2 - 10}};
  else
    buttons = {{"OK", bx + 5, bw - 10}};
  for (const Button& b : buttons) {
    const int ox = b.x + b.w / 2 - GuiTextWidth(b.caption) / 2;
    const int oy = button_y + mh - GuiTextHeight(b.caption) / 2;
    auto shown = TextAt(frame, b.caption, ox, oy);
    if (!shown) return shown;
  }
  return ::testing::AssertionSuccess();
}

// Rows of colour `rgb` from y 300 down in column x: the height of a value bar.
int BarHeight(const Canvas& frame, int x, uint32_t rgb) {
  int h = 0;
  while (RgbOf(frame, x, 300 + h) == rgb) ++h;
  return h;
}

// The screen is the main screen with no dialog over it: the "Test Alerts" caption is there,
// undimmed, and the middle of the screen, where boxes open, is black.
::testing::AssertionResult ShowsMainScreen(const Canvas& frame) {
  if (RgbOf(frame, 300, 290) != 0 || RgbOf(frame, 500, 320) != 0)
    return ::testing::AssertionFailure() << "something covers the middle of the screen";
  return TextAt(frame, "Test Alerts", 15, 371);
}

std::string SpinnerText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%#.17lg", value);
  return text;
}

TEST_F(DemoScriptTest, TestAlertsOpensSixBoxesInOrder) {
  EXPECT_EQ(RunScriptFile("alerts"), LoopEnd::SCRIPT_END);

  struct Box {
    const char* shot;
    const char* text;
    bool yes_no;
  };
  const Box boxes[] = {
      {"alerts-1.png", "Test Alerts pressed", false},
      {"alerts-2.png", "Hello|World", false},
      {"alerts-3.png", "Test yes/no?", true},
      {"alerts-4.png", "yes", false},  // answered Yes
      {"alerts-5.png", "Test yes/no|with some very very very long|multiple lines?", true},
      {"alerts-6.png", "no", false},  // answered No
  };
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.shot);
    EXPECT_TRUE(ShowsBox(Shot(box.shot), box.text, box.yes_no));
  }
  EXPECT_TRUE(ShowsMainScreen(Shot("alerts-done.png")));
}

TEST_F(DemoScriptTest, QuitAnsweredNoKeepsRunningAndYesEndsAfterThePassIsShown) {
  EXPECT_EQ(RunScriptFile("quit"), LoopEnd::QUIT);

  EXPECT_TRUE(ShowsBox(Shot("quit-ask.png"),
                       "Really quit this really rather impressive (cough) demo?", true));
  EXPECT_TRUE(ShowsMainScreen(Shot("quit-no.png")));
  EXPECT_EQ(app->quit_flag, 1);
  // The Yes box's answering frame, then the main pass that set the quit request.
  EXPECT_EQ(PresentedFrames(), last_event_frame + 2);
}

TEST_F(DemoScriptTest, CheckOneEnablesAndDisablesThreeWidgetsFromItsSecondClickOn) {
  EXPECT_EQ(RunScriptFile("checks"), LoopEnd::SCRIPT_END);

  struct State {
    const char* shot;
    bool checked;
    bool enabled;  // "Check 2", "Text entry 2" and "Quit"
  };
  const State states[] = {
      {"checks-start.png", false, true}, {"checks-on.png", true, true},
      {"checks-off.png", false, false},  {"checks-ignored.png", false, false},
      {"checks-again.png", true, true},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.shot);
    const Canvas& frame = Shot(s.shot);
    EXPECT_EQ(RgbOf(frame, 403, 3) == kMark, s.checked);
    const auto look = [&](uint32_t rgb) { return s.enabled ? rgb : Faded(rgb); };
    EXPECT_EQ(RgbOf(frame, 400, 24), look(Gray(200))) << "Check 2's box";
    EXPECT_EQ(RgbOf(frame, 290, 25), look(Gray(64))) << "Text entry 2";
    EXPECT_EQ(RgbOf(frame, 120, 365), look(kFace)) << "Quit";
  }
  // The clicks and keys on the disabled widgets changed nothing.
  EXPECT_TRUE(ShowsMainScreen(Shot("checks-ignored.png")));
  EXPECT_EQ(app->entry2->text, "Text entry 2");
  EXPECT_EQ(app->check2->checked, 0);
  EXPECT_EQ(app->quit_flag, 0);
  EXPECT_EQ(app->main_gui->GetFocus(), nullptr);
  EXPECT_EQ(app->quit_button->enabled, 1);
}

TEST_F(DemoScriptTest, EnterInTextEntryOneShowsItsTextAndInTextEntryTwoDoesNothing) {
  EXPECT_EQ(RunScriptFile("entry"), LoopEnd::SCRIPT_END);

  EXPECT_TRUE(ShowsBox(Shot("entry-box.png"), "Text entry 1|x", false));
  const Canvas& done = Shot("entry-done.png");
  EXPECT_TRUE(ShowsMainScreen(done));
  EXPECT_TRUE(TextAt(done, "Text entry 1|x", 41, 1));
  EXPECT_FALSE(TextAt(done, "Text entry 1|x_", 41, 1)) << "no cursor: the focus was given up";
  EXPECT_EQ(RgbOf(done, 200, 5), Gray(64));

  const Canvas& second = Shot("entry2.png");
  EXPECT_TRUE(ShowsMainScreen(second));
  EXPECT_TRUE(TextAt(second, "Text entry 2!_", 45, 21)) << "still focused";
  EXPECT_EQ(RgbOf(second, 290, 25), Gray(128));
  EXPECT_EQ(app->main_gui->GetFocus(), app->entry2);
}

TEST_F(DemoScriptTest, DraggingTheValueBarsSetsTheFloatSpinnerAndTheRedBar) {
  EXPECT_EQ(RunScriptFile("bars"), LoopEnd::SCRIPT_END);

  struct Drag {
    const char* shot;
    double value;
  };
  const Drag drags[] = {
      {"bars-tall.png", 19},  // the vertical bar's far end
      {"bars-wide.png", 9},   // the horizontal bar's, also when dragged past the screen
      {"bars-full.png", 9},   // the full bar cannot move and leaves the value alone
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.shot);
    const Canvas& frame = Shot(d.shot);
    EXPECT_EQ(BarHeight(frame, 395, kRed), static_cast<int>(d.value));
    EXPECT_EQ(BarHeight(frame, 390, kRed), static_cast<int>(d.value));
    EXPECT_EQ(RgbOf(frame, 389, 300), 0u);
    EXPECT_EQ(RgbOf(frame, 400, 300), 0u) << "the green bar is 0 high";
    EXPECT_TRUE(TextAt(frame, SpinnerText(d.value), 106, 61));
  }
  EXPECT_EQ(app->float_spinner->value, 9);
}

TEST_F(DemoScriptTest, ListBarAndListButtonsScrollTheList) {
  EXPECT_EQ(RunScriptFile("list"), LoopEnd::SCRIPT_END);

  // The thumb's top edge: the first pixel down the bar that is not the track.
  const auto thumb_top = [](const Canvas& frame) {
    int y = 400;
    while (y < 440 && RgbOf(frame, 106, y) == kTrack) ++y;
    return y;
  };
  struct View {
    const char* shot;
    int top;        // the list's top row
    int thumb_top;  // 400 + bar value / 0.225, truncated
  };
  const View views[] = {
      {"list-ensure.png", 2, 408},   // 1.8
      {"list-top3.png", 3, 413},     // 2.925
      {"list-bar.png", 2, 412},      // pressed at 2.7
      {"list-bar-end.png", 8, 436},  // 8.1: rows 8 to 12
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.shot);
    const Canvas& frame = Shot(v.shot);
    EXPECT_TRUE(TextAt(frame, std::to_string(v.top), 0, 400));
    EXPECT_TRUE(TextAt(frame, std::to_string(v.top + 4), 0, 432));
    EXPECT_EQ(thumb_top(frame), v.thumb_top);
  }
  EXPECT_TRUE(ShowsBox(Shot("list-item.png"), "Item=10|index=10", false));
  EXPECT_TRUE(ShowsMainScreen(Shot("list-done.png")));
  EXPECT_EQ(app->text_list->GetTopRow(), 8);
  EXPECT_EQ(app->text_list->GetSelectedIndex(), 10);
  EXPECT_DOUBLE_EQ(app->list_bar->GetValue(), 8.1);
}

TEST_F(DemoScriptTest, TapsClickAndADragScrollsTheListWithTheFinger) {
  EXPECT_EQ(RunScriptFile("touch"), LoopEnd::SCRIPT_END);
  EXPECT_TRUE(TextAt(Shot("touch-top3.png"), "3", 0, 400));
  EXPECT_TRUE(TextAt(Shot("touch-dragged.png"), "6", 0, 400)) << "three rows of 8 pixels";
  EXPECT_TRUE(ShowsBox(Shot("touch-item.png"), "Item=8|index=8", false));
  EXPECT_TRUE(ShowsMainScreen(Shot("touch-done.png")));
  EXPECT_EQ(app->text_list->GetTopRow(), 6);
  EXPECT_EQ(app->text_list->GetSelectedIndex(), 8);
  EXPECT_NEAR(app->list_bar->GetValue(), 6, 0.225) << "the bar follows, to its pixel";
}

TEST_F(DemoScriptTest, TestDialogConfirmedCancelledEscapedAndOptionChosen) {
  EXPECT_EQ(RunScriptFile("test_dialog"), LoopEnd::SCRIPT_END);

  const Canvas& menu = Shot("dialog-menu.png");
  EXPECT_TRUE(TextAt(menu, "A long long Menu", 306, 203)) << "the menu opens at the pointer";
  EXPECT_TRUE(TextAt(menu, "Option 3", 365 - GuiTextWidth("Option 3") / 2, 267));

  struct Step {
    const char* shot;
    const char* number;  // the dialog's number, or "" when the dialog is closed
    int green;           // the green bar's height when the main screen shows
  };
  const Step steps[] = {
      {"dialog-edit.png", "20", 0},   {"dialog-confirmed.png", "", 20},
      {"dialog-edit2.png", "30", 0},  {"dialog-cancelled.png", "", 20},
      {"dialog-escaped.png", "", 20}, {"dialog-dismissed.png", "", 20},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shot);
    const Canvas& frame = Shot(s.shot);
    if (*s.number) {
      EXPECT_TRUE(TextAt(frame, "Enter a number:", 206, 156));
      EXPECT_TRUE(TextAt(frame, s.number, 251, 176));
      EXPECT_EQ(RgbOf(frame, 200, 150), 0xFFFFFFu) << "the panel's frame";
    } else {
      EXPECT_TRUE(TextAt(frame, "Test Alerts", 15, 371));
      EXPECT_EQ(BarHeight(frame, 405, kGreen), s.green);
      EXPECT_EQ(RgbOf(frame, 200, 150), 0u) << "no dialog";
    }
  }
  EXPECT_TRUE(ShowsBox(Shot("dialog-selected.png"), "Selected 3", false));
  EXPECT_EQ(app->int_spinner->value, 20);
  EXPECT_EQ(app->dialog_int->value, 20) << "the last opening copied the spinner in";
}

// Makes a small folder tree and works in it for the life of the object.
class FolderFixture {
 public:
  explicit FolderFixture(const fs::path& root) : previous_(fs::current_path()) {
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    std::ofstream(root / "alpha.txt") << "alpha\n";
    std::ofstream(root / "beta.txt") << "beta\n";
    std::ofstream(root / "sub" / "inner.txt") << "inner\n";
    fs::current_path(root);
  }
  ~FolderFixture() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST_F(DemoScriptTest, LoadAndSaveGoThroughTheFileRequester) {
  FolderFixture folder(fs::current_path() / "test-output" / "e2e-files");
  const std::string dir = CurrentDirectory();
  EXPECT_EQ(RunScriptFile("files"), LoopEnd::SCRIPT_END) << "Escape in the requester ends nothing";

  const Canvas& load = Shot("files-load.png");
  EXPECT_TRUE(TextAt(load, "Load a file", 11, 5));
  EXPECT_TRUE(TextAt(load, dir, 20, 539));
  EXPECT_TRUE(ShowsBox(Shot("files-loaded.png"), "path=" + dir + "/alpha.txt", false));

  const Canvas& save = Shot("files-save.png");
  EXPECT_TRUE(TextAt(save, "Save a file", 11, 5));
  EXPECT_TRUE(TextAt(save, "alpha.txt", 21, 553)) << "it starts from the last path";
  EXPECT_TRUE(ShowsBox(Shot("files-saved.png"), "path=" + dir + "/new.txt", false));

  const Canvas& again = Shot("files-load-again.png");
  EXPECT_TRUE(TextAt(again, dir, 20, 539));
  EXPECT_EQ(RgbOf(again, 640, 578), Faded(kFace)) << "OK is disabled: the name is empty";

  EXPECT_TRUE(ShowsBox(Shot("files-sub.png"), "path=" + dir + "/sub/inner.txt", false));
  EXPECT_TRUE(ShowsMainScreen(Shot("files-done.png")));
  EXPECT_EQ(app->last_path, dir + "/sub/inner.txt");
  EXPECT_EQ(CurrentDirectory(), dir);
  EXPECT_FALSE(fs::exists("new.txt")) << "the demonstration writes no files";
}

// bevel-demo --keyboard: every callback of the main screen and every dialog, with keys only.
TEST_F(DemoScriptTest, WithNavigationOnKeysAloneRunTheWholeDemonstration) {
  FolderFixture folder(fs::current_path() / "test-output" / "e2e-keyboard");
  const std::string dir = CurrentDirectory();
  struct NavigationOn {
    NavigationOn() { SetNavigationDefault(1); }
    ~NavigationOn() { SetNavigationDefault(0); }
  } navigation;  // for the main screen and every dialog's handler
  StartAgain();
  EXPECT_EQ(RunScriptFile("keyboard"), LoopEnd::QUIT);

  EXPECT_TRUE(ShowsBox(Shot("keyboard-entry.png"), "Text entry 1", false));
  EXPECT_EQ(app->entry2->text, "Text entry 2!");
  EXPECT_EQ(RgbOf(Shot("keyboard-unchecked.png"), 115, 365), Faded(kFace)) << "Quit disabled";
  EXPECT_EQ(app->check1->checked, 1);
  EXPECT_EQ(app->check2->checked, 1);
  EXPECT_TRUE(ShowsBox(Shot("keyboard-alerts-no.png"), "no", false));
  EXPECT_DOUBLE_EQ(app->float_spinner->value, 1.05) << "the wide bar's step, then the spinner's";
  EXPECT_TRUE(ShowsBox(Shot("keyboard-list.png"), "Item=2|index=2", false));
  EXPECT_EQ(app->text_list->GetTopRow(), 3) << "Top Row to 3, then Ens. Vis. to 6";
  EXPECT_TRUE(TextAt(Shot("keyboard-sub.png"), dir + "/sub", 20, 539));
  EXPECT_TRUE(ShowsBox(Shot("keyboard-loaded.png"), "path=" + dir + "/alpha.txt", false));
  EXPECT_TRUE(ShowsBox(Shot("keyboard-saved.png"), "path=" + dir + "/new.txt", false));
  EXPECT_EQ(app->int_spinner->value, 30) << "the test dialog's number, one step up";
  EXPECT_TRUE(ShowsMainScreen(Shot("keyboard-done.png")));
  EXPECT_EQ(app->quit_flag, 1);
}

TEST_F(DemoScriptTest, EscapeEndsTheProgramAtTheNextLoopTest) {
  struct Case {
    const char* script;
    int frames_after_last_event;
  };
  const Case cases[] = {
      {"escape_in_box", 2},  // the box's answering frame, then the pass that opened it
      {"escape_in_field", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartAgain();
    EXPECT_EQ(RunScriptFile(c.script), LoopEnd::ESCAPE);
    EXPECT_EQ(PresentedFrames(), last_event_frame + c.frames_after_last_event);
  }
}

// The menu, the number dialog and the file requester cancel at once; a message box stays until
// it is answered. Then the program ends at the next test of its frame loop.
TEST_F(DemoScriptTest, ClosingTheWindowInADialogEndsTheProgram) {
  struct Case {
    const char* name;
    std::string script;
    int frames_after_last_event;  // the dialog's last frame, if it shows one, and the pass
  };
  const Case cases[] = {
      {"menu", "move 300 200\nkey f1\nwait 2\nclose\nwait 10", 1},
      {"number dialog", "", 2},  // tests/e2e/close.script
      {"file requester", "click 350 516\nwait 2\nclose\nwait 10", 1},
      {"message box", "click 100 4\nwait\nkey enter\nwait 3\nclose\nwait 2\nclick 400 308\nwait 10",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScreen(800, 600, 0, 60, 0);  // no close asked yet
    SetBlend(ALPHABLEND);
    StartAgain();
    if (c.script.empty()) {
      EXPECT_EQ(RunScriptFile("close"), LoopEnd::WINDOW_CLOSED);
    } else {
      Script script;
      ScriptError error;
      ASSERT_TRUE(ParseScript(c.script, script, error)) << error.message;
      EXPECT_EQ(Run(std::move(script)), LoopEnd::WINDOW_CLOSED);
    }
    EXPECT_EQ(PresentedFrames(), last_event_frame + c.frames_after_last_event);
  }
}

TEST_F(DemoScriptTest, AScriptThatEndsWhileABoxWaitsRunsOutOfInput) {
  EXPECT_THROW(RunScriptFile("unanswered"), ScriptExhausted);
}

TEST(DemoScripts, EveryScriptUnderE2eParsesButTheMalformedOne) {
  int scripts = 0;
  for (const auto& entry : fs::directory_iterator(BEVEL_E2E_DIR)) {
    if (entry.path().extension() != ".script") continue;
    ++scripts;
    SCOPED_TRACE(entry.path().string());
    Script script;
    std::string error;
    const bool malformed = entry.path().stem() == "malformed";
    EXPECT_EQ(LoadScript(entry.path().string(), script, error), !malformed) << error;
    if (malformed) {
      EXPECT_NE(error.find("malformed.script:4: Y must be"), std::string::npos);
    }
  }
  EXPECT_GT(scripts, 0);
}

}  // namespace
}  // namespace bevel::test
