// The command line and whole runs of the demonstration: exit codes and what they say.
#include "app/run_demo.hpp"
#include "gui/navigation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/demo.hpp"
#include "app/gallery.hpp"
#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "platform/png.hpp"
#include "platform/stream.hpp"

namespace bevel::test {
namespace {

namespace fs = std::filesystem;
using demo::DemoOptions;

// Each row is parsed into a fresh DemoOptions, so no switch carries over from one row to the next.
// A refused line ends the whole test, because the fields checked below it would say nothing.
TEST(DemoArguments, AcceptedCommandLines) {
  struct Case {
    std::vector<std::string> args;
    bool windowed, headless, help;
    std::string script, record;
  };
  // The pairs of --headless and --script in both orders hold the parser to judging combinations
  // only once all arguments are read. The -h row carries --headless with --record, a pair that
  // MalformedCommandLinesSayWhatIsWrong expects to be refused when no help is asked for.
  const Case cases[] = {
      {{}, false, false, false, "", ""},
      {{"--windowed"}, true, false, false, "", ""},
      {{"--headless"}, false, true, false, "", ""},
      {{"--headless", "--script", "a.script"}, false, true, false, "a.script", ""},
      {{"--script", "a.script", "--headless"}, false, true, false, "a.script", ""},
      {{"--record", "r.script"}, false, false, false, "", "r.script"},
      {{"--windowed", "--record", "r.script"}, true, false, false, "", "r.script"},
      {{"--help"}, false, false, true, "", ""},
      {{"-h", "--headless", "--record", "r"}, false, true, true, "", "r"},  // help wins
      {{"--headless", "--font", "f.bmf"}, false, true, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    DemoOptions options;
    std::string error;
    ASSERT_TRUE(demo::ParseArguments(c.args, options, error)) << error;
    EXPECT_EQ(options.windowed, c.windowed);
    EXPECT_EQ(options.headless, c.headless);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.script_path, c.script);
    EXPECT_EQ(options.record_path, c.record);
  }
  // The table has no font column, so the font path is checked here. A name with a space is one
  // element of the list and must come back whole.
  DemoOptions options;
  std::string error;
  ASSERT_TRUE(demo::ParseArguments({"--font", "my font.bmf", "--windowed"}, options, error));
  EXPECT_EQ(options.font_path, "my font.bmf");
}

TEST(DemoArguments, ScreenOptions) {
  struct Case {
    std::vector<std::string> args;
    bool windowed;
    int scale, scale_mode;
    // Three states: -1 when neither switch is given, 1 for --idle-wait, 0 for --no-idle-wait. Rows
    // that leave it out expect -1.
    int idle_wait = -1;
  };
  // --scale turns the window on by itself, so {"--scale", "2"} expects windowed without
  // --windowed, while --scale-mode alone does not. A repeated --scale-mode or idle switch takes
  // the last one given, unlike --script, --record and --font, which are refused when given twice.
  const Case cases[] = {
      {{}, false, 1, SCALE_SHARP},
      {{"--scale-mode", "integer"}, false, 1, SCALE_INTEGER},
      {{"--scale-mode", "fit", "--windowed"}, true, 1, SCALE_FIT},
      {{"--scale-mode", "fit", "--scale-mode", "sharp"}, false, 1, SCALE_SHARP},
      {{"--scale", "2"}, true, 2, SCALE_SHARP},  // a window twice the canvas size
      {{"--windowed", "--scale", "16", "--record", "r"}, true, 16, SCALE_SHARP},
      {{"--idle-wait"}, false, 1, SCALE_SHARP, 1},
      {{"--windowed", "--no-idle-wait"}, true, 1, SCALE_SHARP, 0},
      {{"--no-idle-wait", "--idle-wait"}, false, 1, SCALE_SHARP, 1},  // the last one counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    DemoOptions options;
    std::string error;
    ASSERT_TRUE(demo::ParseArguments(c.args, options, error)) << error;
    EXPECT_EQ(options.windowed, c.windowed);
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.scale_mode, c.scale_mode);
    EXPECT_EQ(options.idle_wait, c.idle_wait);
  }
}

TEST(DemoArguments, MalformedCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected message, searched for anywhere in the error, so the wording around it
    // may change.
    std::string error;
  };
  // Help lifts the conflicts between known switches but not an unknown word, hence the --help
  // --fast row. For --scale, 0 and 17 are the neighbours of the accepted range, and "2x" shows
  // that a number followed by other characters is refused rather than read as 2.
  const Case cases[] = {
      {{"--fast"}, "unknown argument '--fast'"},
      {{"--help", "--fast"}, "unknown argument '--fast'"},
      {{"windowed"}, "unknown argument 'windowed'"},
      {{"--script"}, "--script needs a file name"},
      {{"--headless", "--script", ""}, "--script needs a file name"},
      {{"--headless", "--script", "a", "--script", "b"}, "--script is given twice"},
      {{"--record"}, "--record needs a file name"},
      {{"--record", "a", "--record", "b"}, "--record is given twice"},
      {{"--windowed", "--headless"}, "--windowed and --headless exclude each other"},
      {{"--script", "a.script"}, "--script needs --headless"},
      {{"--headless", "--record", "r"}, "--record records a window session"},
      {{"--font"}, "--font needs a file name"},
      {{"--font", "a.bmf", "--font", "b.bmf"}, "--font is given twice"},
      {{"--scale"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "17"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "2x"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "-1"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale-mode"}, "--scale-mode needs sharp, integer or fit"},
      {{"--scale-mode", "smooth"}, "--scale-mode needs sharp, integer or fit"},
      {{"--headless", "--scale-mode", "fit"}, "a headless run has none"},
      {{"--scale", "2", "--headless"}, "a headless run has none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    DemoOptions options;
    std::string error;
    EXPECT_FALSE(demo::ParseArguments(c.args, options, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(DemoArguments, UsageNamesEveryOptionAndTheKeys) {
  const std::string usage = demo::Usage();
  for (const char* word : {"--windowed", "--scale", "--scale-mode", "sharp", "integer", "fit",
                           "--headless", "--script", "--record", "--font", "--keyboard",
                           "--idle-wait", "--no-idle-wait", "Escape", "F1"})
    EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// Whole headless runs, each test in a folder of its own under the build tree.
class RunDemoTest : public ::testing::Test {
 protected:
  // Scripts, fonts and screenshots are named by relative paths, so the working directory moves
  // into the test's own folder. The old one is kept first, because the folder is built from it and
  // TearDown needs it.
  void SetUp() override {
    previous_ = fs::current_path();
    const fs::path dir = previous_ / "test-output" / "run-demo" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Emptied first, so that a screenshot left by an earlier run cannot pass for one this run
    // should have written. A folder that does not exist yet is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  // Without this the next test would build its folder inside this one, as in
  // run-demo/A/test-output/run-demo/B.
  void TearDown() override { fs::current_path(previous_); }

  // The unnamed stream is destroyed at the end of its statement, which closes the file before the
  // run reads it. The name run.script is also what the expected messages quote.
  int Run(const std::string& script_text) {
    std::ofstream("run.script") << script_text;
    DemoOptions options;
    options.headless = true;
    options.script_path = "run.script";
    return Run(options);
  }
  // The other helpers end up here. The messages are replaced on each call, so a check on them
  // concerns the latest run alone.
  int Run(const DemoOptions& options, const demo::ShellInfo& shell = demo::DemoShell()) {
    std::ostringstream err;
    const int code = demo::RunShell(shell, options, err);
    messages = err.str();
    return code;
  }
  int RunGallery(const std::string& script_text) {
    std::ofstream("run.script") << script_text;
    DemoOptions options;
    options.headless = true;
    options.script_path = "run.script";
    return Run(options, demo::GalleryShell());
  }

  // What the latest run wrote to its error stream.
  std::string messages;

 private:
  fs::path previous_;
};

// The expected codes are 0 for a run without complaint, 1 for a screenshot that cannot be saved or
// a failed clipboard check, and 2 for a malformed script or one that does not fit the program's
// course. The last row has both kinds of failure and expects 2.
TEST_F(RunDemoTest, HeadlessRunsEndWithTheirScript) {
  struct Case {
    std::string script;
    int code;
    // Compared with the start of the output only, so a row can stop at "(frame " and leave the
    // frame number open.
    std::string message;  // "" for none
  };
  // In the Escape row the key falls in frame 0 and wait moves on to frame 1, but the program has
  // ended by then, so the screenshot is never taken. Clipboard text runs to the end of its line, #
  // included, and its backslash escapes are decoded: \n becomes a line feed, which the message
  // shows as \x0A. Long contents are cut in the message: of 100 x's, 32 are shown, then "...". The
  // last row expects an empty clipboard although the row before it filled one, so each run must
  // start with none.
  const Case cases[] = {
      {"", 0, ""},
      {"click 100 4\nwait\nkey enter\nwait 3\nclick 400 308\nwait 2", 0, ""},  // a box answered
      {"move 1\n", 2, "bevel-demo: run.script:1: 'move' needs X and Y\n"},
      {"click 50 375\nwait 2\n", 2,
       "bevel-demo: run.script: the script ended while a dialog was still waiting for input "
       "(frame "},
      {"key escape\nwait\nscreenshot late.png\n", 2,
       "bevel-demo: run.script:3: screenshot \"late.png\" not taken: the program ended after "
       "frame 0\n"},
      {"screenshot no-such-folder/shot.png\n", 1,
       "bevel-demo: run.script:1: cannot save the screenshot"},
      {"expect-clipboard\nclipboard a \\t\\\\\nexpect-clipboard a \\t\\\\\nwait\nexpect-clipboard "
       "a \\t\\\\",
       0, ""},
      {"clipboard abc\nwait\nexpect-clipboard abd # no comment\n", 1,
       "bevel-demo: run.script:3: expect-clipboard: expected 'abd # no comment', the clipboard "
       "holds 'abc'\n"},
      {"clipboard " + std::string(100, 'x') + "\nexpect-clipboard line\\none\n", 1,
       "bevel-demo: run.script:2: expect-clipboard: expected 'line\\x0Aone', the clipboard holds "
       "'" +
           std::string(32, 'x') + "...'\n"},
      // Every failed check is told, before what it likely caused.
      {"expect-clipboard a\nclick 50 375\nwait\nexpect-clipboard b\nwait\n", 2,
       "bevel-demo: run.script:1: expect-clipboard: expected 'a', the clipboard holds ''\n"
       "bevel-demo: run.script:4: expect-clipboard: expected 'b', the clipboard holds ''\n"
       "bevel-demo: run.script: the script ended while a dialog was still waiting for input "
       "(frame "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), c.code);
    // rfind with position 0 can match only at the very start, which makes it a prefix test. An
    // empty prefix would match any output, so rows without a message compare the whole of it.
    if (!c.message.empty())
      EXPECT_EQ(messages.rfind(c.message, 0), 0u) << messages;
    else
      EXPECT_EQ(messages, "");
  }
}

// --keyboard turns navigation on for the run, dialogs included, and off again afterwards.
TEST_F(RunDemoTest, KeyboardRunsNavigateAndLeaveTheDefaultOff) {
  // A wait after each key gives every key a frame of its own, so the focus moves one step at a
  // time.
  std::ofstream("keys.script") << "key tab\nwait\nkey tab\nwait\nkey tab\nwait\n"
                                  "key enter\nwait\nkey space\nwait\nscreenshot keys.png\n";
  std::string error;
  DemoOptions options;
  // The options come from the parser here, so the switch is tested all the way from the command
  // line to the screen.
  ASSERT_TRUE(
      demo::ParseArguments({"--headless", "--keyboard", "--script", "keys.script"}, options, error))
      << error;
  EXPECT_TRUE(options.keyboard);
  // Text entry 1, Text entry 2, Check 1: Enter checks it and Space unchecks it.
  EXPECT_EQ(Run(options), 0) << messages;
  EXPECT_EQ(NavigationDefault(), 0);
  std::vector<uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng("keys.png", shot, w, h));
  // A pixel is found at row times the width of 800 plus column, here row 3, column 403. The mask
  // drops the top byte and leaves the colour.
  EXPECT_EQ(shot[3 * 800 + 403] & 0xFFFFFF, 0u) << "Check 1 unchecked again";
  EXPECT_EQ(shot[4 * 800 + 399] & 0xFFFFFF, 0x0080FFu) << "the focus ring on Check 1";
}

TEST_F(RunDemoTest, ScreenshotsAreSavedAsPngFiles) {
  // The first shot comes before the click and the second a frame after it, so the two differ by
  // what the click did.
  EXPECT_EQ(Run("screenshot first.png\nwait\nclick 84 84\nwait\nscreenshot second.png\n"), 0)
      << messages;
  std::vector<uint32_t> first, second;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng("first.png", first, w, h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  ASSERT_TRUE(ReadPng("second.png", second, w, h));
  const auto green = [](const std::vector<uint32_t>& px, int x, int y) {
    return (px[y * 800 + x] & 0xFFFFFF) == 0x00FF00;
  };
  // In column 405 the green must end exactly after row 309: row 309 has it and row 310 does not.
  // The first shot shows that row 300 was not green before the click.
  EXPECT_FALSE(green(first, 405, 300));
  EXPECT_TRUE(green(second, 405, 309)) << "the Int spinner went to 10";
  EXPECT_FALSE(green(second, 405, 310));
}

// What a program copied, checked by the script: a Shift+click selects part of the gallery's
// editing field, and Ctrl+C copies it.
TEST_F(RunDemoTest, ExpectClipboardChecksWhatTheProgramCopied) {
  // The script is kept in two halves so that both runs below share everything but the word shift
  // on the line between them.
  const std::string select =
      "click 90 25         # Lists and text\n"
      "wait\n"
      "click 11 222        # the editing field, caret at its start\n"
      "wait 30\n";
  const std::string copy =
      "wait\n"
      "key ctrl+c\n"
      "wait\n"
      "expect-clipboard Click, th\n";
  EXPECT_EQ(RunGallery(select + "shift+click 57 222\n" + copy), 0) << messages;
  EXPECT_EQ(messages, "");
  EXPECT_EQ(RunGallery(select + "click 57 222\n" + copy), 1);
  EXPECT_EQ(messages,
            "bevel-gallery: run.script:9: expect-clipboard: expected 'Click, th', the clipboard "
            "holds ''\n");
}

// The gallery lets the focus follow clicks: after a click on empty space, typing no longer goes
// into the editing field. The same gallery without the switch shows the difference.
TEST_F(RunDemoTest, InTheGalleryFocusFollowsClicks) {
  // The Z is typed after the click on empty space. Copying from the field's start to x 57 then
  // shows whether it arrived: "Click, th" if it did not.
  std::ofstream("focus.script") << "click 90 25         # Lists and text\n"
                                   "wait\n"
                                   "click 11 222        # the editing field\n"
                                   "wait 30\n"
                                   "click 790 500       # empty space\n"
                                   "wait\n"
                                   "type Z\n"
                                   "wait\n"
                                   "click 11 222        # the field again, caret at its start\n"
                                   "wait 30\n"
                                   "shift+click 57 222\n"
                                   "wait\n"
                                   "key ctrl+c\n"
                                   "wait\n"
                                   "expect-clipboard Click, th\n";
  DemoOptions options;
  options.headless = true;
  options.script_path = "focus.script";
  EXPECT_TRUE(demo::GalleryShell().click_focus);
  EXPECT_EQ(Run(options, demo::GalleryShell()), 0) << messages;
  EXPECT_EQ(ClickFocusDefault(), 0) << "off again after the run";
  // A copy that differs in this one switch. Now the field keeps the focus, so Z goes in at the
  // caret at its start and pushes the text to the right. The same stretch of pixels then covers
  // "ZClick, " instead of "Click, th".
  demo::ShellInfo without = demo::GalleryShell();
  without.click_focus = false;
  EXPECT_EQ(Run(options, without), 1);
  EXPECT_NE(messages.find("the clipboard holds 'ZClick, '"), std::string::npos) << messages;
  EXPECT_FALSE(demo::DemoShell().click_focus) << "the demonstration stays as it is";
}

// --resizable: the gallery's canvas follows a script's resize lines; the demonstration, placed
// for 800x600, refuses it.
TEST_F(RunDemoTest, OnlyTheGalleryTakesResizable) {
  // Written by hand rather than through Run(script_text), because the options come from the parser
  // and the same ones are used for both programs.
  std::ofstream("run.script") << "resize 640 480\nwait\nscreenshot small.png\n";
  DemoOptions options;
  std::string error;
  ASSERT_TRUE(
      demo::ParseArguments({"--headless", "--resizable", "--script", "run.script"}, options, error))
      << error;
  EXPECT_TRUE(options.resizable);
  // The refusal comes from the run, not from the parser, which accepted the switch above without
  // knowing the program.
  EXPECT_EQ(Run(options), 2);
  EXPECT_EQ(messages, "bevel-demo: --resizable is not taken: the screen is placed for 800x600\n");
  EXPECT_EQ(Run(options, demo::GalleryShell()), 0) << messages;
  std::vector<uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng("small.png", shot, w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // The resize line is still accepted, as the exit code 0 shows, but has no effect on the canvas.
  // The file held a shot 640 wide from the run before, so a width of 800 also proves that this run
  // wrote it again.
  options.resizable = false;
  ASSERT_EQ(Run(options, demo::GalleryShell()), 0) << messages;
  ASSERT_TRUE(ReadPng("small.png", shot, w, h));
  EXPECT_EQ(w, 800) << "without --resizable the canvas keeps its size";
}

// An empty script path is no error, and the run must end by itself, since there is no script to
// end it.
TEST_F(RunDemoTest, HeadlessWithoutAScriptRunsOneFrame) {
  DemoOptions options;
  options.headless = true;
  EXPECT_EQ(Run(options), 0);
  EXPECT_EQ(messages, "");
}

TEST_F(RunDemoTest, EachProgramOpensItsScreenWithItsOwnTitle) {
  DemoOptions options;
  options.headless = true;
  ASSERT_EQ(Run(options), 0);
  EXPECT_EQ(WindowTitle(), "bevel-demo");
  ASSERT_EQ(Run(options, demo::GalleryShell()), 0);
  EXPECT_EQ(WindowTitle(), "bevel-gallery — every widget and dialog");
  // The title outlasts a run, as the checks above rely on, so it is replaced for the tests that
  // follow.
  SetWindowTitle("bevel");
}

TEST_F(RunDemoTest, FilesThatCannotBeUsedAreReportedBeforeAnythingOpens) {
  DemoOptions missing;
  missing.headless = true;
  missing.script_path = "no-such.script";
  EXPECT_EQ(Run(missing), 2);
  // Only the start is compared, up to the bracket where the system's own reason begins.
  EXPECT_EQ(messages.rfind("bevel-demo: no-such.script: cannot open it (", 0), 0u) << messages;

  DemoOptions record;
  // A window session is asked for, but the recording file must fail first, before any window is
  // opened.
  record.windowed = true;
  record.record_path = "no-such-folder/session.script";
  EXPECT_EQ(Run(record), 1);
  EXPECT_EQ(messages,
            "bevel-demo: no-such-folder/session.script: cannot open for writing (No such file or "
            "directory)\n");
}

// A recording that cannot be written says why: opened before the session (a missing folder
// above), written after it.
TEST_F(RunDemoTest, ARecordingThatCannotBeWrittenSaysWhy) {
  struct Case {
    std::string path;
    std::string message;
  };
  // The two paths fail at different moments. A directory cannot be opened for writing at all,
  // while /dev/full opens normally and then refuses what is written to it, so that error appears
  // only when the recording is saved.
  const Case cases[] = {
      {".", "bevel-demo: .: cannot open for writing (Is a directory)\n"},
      {"/dev/full", "bevel-demo: /dev/full: write failed (No space left on device)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    DemoOptions options;
    // The parser refuses --record with --headless. Filling the options directly gets round that,
    // so the recording can be tested without a window.
    options.headless = true;
    options.record_path = c.path;
    EXPECT_EQ(Run(options), 1);
    EXPECT_EQ(messages, c.message);
  }
}

// Another font: every widget measures with it, so the layout follows; a bad file is reported.
TEST_F(RunDemoTest, FontOptionSetsTheScreenInAnotherFont) {
  // The demonstration font with every glyph drawn twice as wide (columns doubled).
  TBitmapFontPtr demo_font = [] {
    // The built-in files must be registered before the load, which looks the font up by its
    // embedded name.
    demo::EmbedFiles();
    return TBitmapFont::Load("incbin::font.bmf", 0);
  }();
  ASSERT_TRUE(demo_font);
  // The file is put together in memory: the four characters BMF1, a word of 0, then for each glyph
  // its width, its height and its pixels, each as one 32-bit word.
  std::string wide = "BMF1";
  // Writes the lowest byte first, whatever the machine's own order: 0x01020304 becomes 04 03 02
  // 01.
  auto put = [&wide](uint32_t v) {
    for (int i = 0; i < 4; ++i) wide += static_cast<char>(v >> (8 * i));
  };
  put(0);
  for (int i = 0; i < TBitmapFont::NOCHR; ++i) {
    put(2 * demo_font->width[i]);
    put(demo_font->height[i]);
    TPixmap p = Lock(demo_font->img[i], 0);
    // Pixels go column by column, so x is the outer loop. Halving x repeats each source column: a
    // glyph 3 wide is read at columns 0, 0, 1, 1, 2, 2.
    for (int x = 0; x < 2 * demo_font->width[i]; ++x)
      for (int y = 0; y < demo_font->height[i]; ++y) put(ReadPixel(p, x / 2, y));
  }
  // Binary mode, so that no pixel byte is changed as if it were a line end.
  std::ofstream("wide.bmf", std::ios::binary) << wide;

  std::ofstream("shot.script") << "screenshot shot.png\n";
  DemoOptions options;
  options.headless = true;
  options.script_path = "shot.script";
  options.font_path = "wide.bmf";
  ASSERT_EQ(Run(options), 0) << messages;
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng("shot.png", px, w, h));
  // The same script runs again with the built-in font and overwrites shot.png, which is why the
  // first picture was read into px beforehand.
  options.font_path.clear();
  ASSERT_EQ(Run(options), 0) << messages;
  std::vector<uint32_t> normal;
  ASSERT_TRUE(ReadPng("shot.png", normal, w, h));
  EXPECT_NE(px, normal) << "the wide font changes the screen";

  options.font_path = "no-such-font.bmf";
  EXPECT_EQ(Run(options), 1);
  EXPECT_EQ(messages, "bevel-demo: cannot open no-such-font.bmf: No such file or directory\n");
  // The first 100 bytes keep a valid beginning, so the loader gets going and must notice the early
  // end. The message gives that position, byte 100.
  std::ofstream("short.bmf", std::ios::binary) << wide.substr(0, 100);
  options.font_path = "short.bmf";
  EXPECT_EQ(Run(options), 1);
  EXPECT_EQ(messages, "bevel-demo: short.bmf: ends at byte 100\n");
  // gui_font is shared by the whole process, so the font is dropped here rather than left to later
  // tests.
  gui_font.reset();
}

TEST(DemoFont, AFontThatCannotBeLoadedIsReported) {
  const auto real = DemoFontBytes();
  const std::string garbage = "not a font at all";
  struct Case {
    // Borrowed from garbage or real, which therefore have to live as long as the table.
    const void* bytes;
    size_t size;
    const char* message;
  };
  const Case cases[] = {
      {garbage.data(), garbage.size(), "it is missing or malformed"},
      {real.data(), 100, "Error reading from stream"},  // ends early
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Puts the bad bytes under the name that LoadFont looks up, in place of the font registered
    // there.
    EmbedFile("font.bmf", c.bytes, c.size);
    std::string error;
    EXPECT_FALSE(demo::LoadFont(error));
    // A failed load must leave no font behind, not even a partly read one.
    EXPECT_FALSE(gui_font);
    EXPECT_EQ(error.rfind("cannot load the built-in font \"font.bmf\": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // Registers the real font again. Later tests need it, and the load below shows that the earlier
  // failures have no lasting effect.
  demo::EmbedFiles();
  std::string error;
  EXPECT_TRUE(demo::LoadFont(error)) << error;
  gui_font.reset();
}

}  // namespace
}  // namespace bevel::test
