// Script files: parsing, their errors, reading files, and the recorder that writes them.
#include "platform/script_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace bevel::test {
namespace {

namespace fs = std::filesystem;
using Event = InputScript::Event;

// A script's events as text, one frame per line: "0: move 1 2, press 1 | 1: | 2: key 27".
std::string Describe(const InputScript& script) {
  std::ostringstream out;
  // A frame without events still prints its number and colon, so empty frames made by a wait stay
  // visible in the comparison: "0: | 1: | 2: | 3: key 13".
  for (int frame = 0; frame < script.Frames(); ++frame) {
    out << (frame ? " | " : "") << frame << ":";
    // Reset for each frame: a blank follows the colon, a comma goes between later events.
    const char* separator = " ";
    for (const Event& e : script.EventsAt(frame)) {
      out << separator;
      separator = ", ";
      switch (e.kind) {
        case Event::MOVE:
          out << "move " << e.a << " " << e.b;
          break;
        case Event::PRESS:
          out << "press " << e.a;
          // Modifiers are printed only when some are held. The number is a sum of bits: 1 for
          // shift, 2 for ctrl, 4 for alt, so ctrl+shift gives "mods 3".
          if (e.b) out << " mods " << e.b;
          break;
        case Event::RELEASE:
          out << "release " << e.a;
          if (e.b) out << " mods " << e.b;
          break;
        case Event::KEY:
          out << "key " << e.a;
          if (e.b) out << " mods " << e.b;
          break;
        case Event::TYPE:
          out << "type [" << e.text << "]";
          break;
        case Event::WHEEL:
          out << "wheel " << e.a;
          break;
        case Event::CLIPBOARD:
          out << "clipboard [" << e.text << "]";
          break;
        case Event::CLOSE:
          out << "close";
          break;
        case Event::RESIZE:
          out << "resize " << e.a << " " << e.b;
          break;
        case Event::PAD:
          out << "pad " << e.a;
          break;
        case Event::TOUCH_DOWN:
        case Event::TOUCH_MOVE:
        case Event::TOUCH_UP:
          out << (e.kind == Event::TOUCH_DOWN   ? "touch down "
                  : e.kind == Event::TOUCH_MOVE ? "touch move "
                                                : "touch up ")
              << e.a << " " << e.b;
          break;
        case Event::FRAME:
          // An expect-clipboard line becomes a FRAME event that carries a check, so the flag tells
          // it apart from a plain frame event.
          out << (e.check ? "check" : "frame");
          break;
      }
    }
  }
  return out.str();
}

// Turns either outcome into one string. A script that fails to parse then shows its line and
// message in the failed comparison, where a bare false would not say why.
std::string Parsed(const std::string& text) {
  Script script;
  ScriptError error;
  if (!ParseScript(text, script, error))
    return "error line " + std::to_string(error.line) + ": " + error.message;
  return Describe(script.input);
}

// Compares the whole timeline of each script with its expected text, so an extra, lost or
// misplaced event fails the row as surely as a wrong value. Buttons print as 1 left, 2 right and 3
// middle, and a click expands to a move, a press and a release in the same frame.
TEST(ScriptFile, ParsesEveryCommandIntoFramesOfEvents) {
  struct Case {
    const char* text;
    const char* events;
  };
  // The rows pin rules that are easy to break. A '#' starts a comment after most commands, but
  // type, clipboard and expect-clipboard keep it as text. One blank or tab after "type" is the
  // separator and any further one is typed. "wait 3" in frame 0 leaves frames 1 and 2 empty and
  // puts the next event in frame 3. Key, button and modifier names ignore case. A repeated
  // modifier counts once, and a byte-order mark is skipped at the very start.
  const Case cases[] = {
      {"", "0:"},
      {"# only a comment\n\n   \n", "0:"},
      {"move 10 20", "0: move 10 20"},
      {"move -32768 32767", "0: move -32768 32767"},
      {"resize 640 480", "0: resize 640 480"},
      {"press\nrelease", "0: press 1, release 1"},
      {"press right\nrelease MIDDLE\npress left", "0: press 2, release 3, press 1"},
      {"click 50 375", "0: move 50 375, press 1, release 1"},
      {"click 5 6 right", "0: move 5 6, press 2, release 2"},
      {"key escape\nkey Enter\nkey f1\nkey F12\nkey 65",
       "0: key 27, key 13, key 112, key 123, key 65"},
      {"key backspace\nkey tab\nkey space\nkey left\nkey down",
       "0: key 8, key 9, key 32, key 37, key 40"},
      {"type hello world", "0: type [hello world]"},
      {"type  two blanks # kept", "0: type [ two blanks # kept]"},
      {"type\t\xC3\xA9t\xC3\xA9", "0: type [\xC3\xA9t\xC3\xA9]"},
      {"move 1 1\nwait\nmove 2 2", "0: move 1 1 | 1: move 2 2"},
      {"wait 3\nkey 13", "0: | 1: | 2: | 3: key 13"},
      {"key 13\nwait 2", "0: key 13 | 1: | 2:"},
      {"move 1 1\nwait\nclose # the window", "0: move 1 1 | 1: close"},
      {"move 1 2 # comment\nwait 1 #\nclick 3 4 # left",
       "0: move 1 2 | 1: move 3 4, press 1, release 1"},
      {"  \tmove\t7   8\t", "0: move 7 8"},
      {"move 1 2\r\nwait\r\nkey 27\r\n", "0: move 1 2 | 1: key 27"},
      {"key home\nkey end\nkey pageup\nkey PageDown\nkey delete",
       "0: key 36, key 35, key 33, key 34, key 46"},
      {"key shift\nkey ctrl\nkey alt\nkey v\nkey Z", "0: key 16, key 17, key 18, key 86, key 90"},
      {"key ctrl+v\nkey shift+left\nkey ctrl+shift+z\nkey Shift+Tab\nkey alt+f4",
       "0: key 86 mods 2, key 37 mods 1, key 90 mods 3, key 9 mods 1, key 115 mods 4"},
      {"key ctrl+65", "0: key 65 mods 2"},
      {"wheel 3\nwheel -1\nwheel 0", "0: wheel 3, wheel -1, wheel 0"},
      {"clipboard a # b", "0: clipboard [a # b]"},
      {"clipboard", "0: clipboard []"},
      {"clipboard  x\\ny\\tz\\\\w\\r", "0: clipboard [ x\ny\tz\\w\r]"},
      {"shift+click 5 6\nctrl+shift+press right\nAlt+release middle",
       "0: move 5 6, press 1 mods 1, release 1 mods 1, press 2 mods 3, release 3 mods 4"},
      {"ctrl+alt+click 1 2 left # a comment", "0: move 1 2, press 1 mods 6, release 1 mods 6"},
      {"shift+shift+press", "0: press 1 mods 1"},
      {"expect-clipboard a # b\nwait\nexpect-clipboard", "0: check | 1: check"},
      {"\xEF\xBB\xBFmove 1 2\r\nkey 27", "0: move 1 2, key 27"},  // a byte-order mark first
      {"\xEF\xBB\xBF", "0:"},
      {"touch down 10 20\nwait\ntouch move 10 -5\ntouch up 11 -6",
       "0: touch down 10 20 | 1: touch move 10 -5, touch up 11 -6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Parsed(c.text), c.events);
  }
}

TEST(ScriptFile, PadLinesNameTheControllerButtons) {
  // The eight names map to the codes 0 to 7 in the order written here; the wait moves the last six
  // to frame 1.
  EXPECT_EQ(Parsed("pad a\npad B\nwait\npad up\npad down\npad left\npad right\npad lb\npad rb"),
            "0: pad 0, pad 1 | 1: pad 2, pad 3, pad 4, pad 5, pad 6, pad 7");
}

// A shot's frame is one more than the script frame it stands in. The first line is in frame 0 and
// gives 1; after "wait 2" the script is in frame 2, which gives 3. The path ends before the
// comment, and lines count from 1.
TEST(ScriptFile, ScreenshotsNameThePresentedFrameThatReadsTheirFrame) {
  Script script;
  ScriptError error;
  ASSERT_TRUE(ParseScript("screenshot a.png\nclick 1 1\nwait 2\nscreenshot dir/b.png # last\n",
                          script, error));
  ASSERT_EQ(script.shots.size(), 2u);
  EXPECT_EQ(script.shots[0].frame, 1);
  EXPECT_EQ(script.shots[0].path, "a.png");
  EXPECT_EQ(script.shots[0].line, 1);
  EXPECT_EQ(script.shots[1].frame, 3);
  EXPECT_EQ(script.shots[1].path, "dir/b.png");
  EXPECT_EQ(script.shots[1].line, 4);
  EXPECT_EQ(script.input.Frames(), 3) << "the frame of the last screenshot is run";
}

TEST(ScriptFile, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  // Rows of note: command names, unlike key names, must be in lower case. Frame 0 counts towards
  // the limit, so "wait 999999" just fits in 1000000 frames and one more wait, or "wait 1000000"
  // alone, goes past it. The twenty nines do not fit in 64 bits and must still be refused as out
  // of range. Bytes that cannot be printed appear as \x escapes. A byte-order mark that is second,
  // or on a later line, is part of the word.
  const Case cases[] = {
      {"jump 1 2", 1,
       "unknown command 'jump' (move, press, release, click, key, pad, type, wheel, clipboard, "
       "expect-clipboard, close, resize, touch, wait or screenshot)"},
      {"touch 1 2", 1, "'touch' needs down, move or up, not '1'"},
      {"touch down 1", 1, "'touch down' needs X and Y"},
      {"touch up 1 2 3", 1, "unexpected '3' after the arguments of 'touch'"},
      {"close now", 1, "unexpected 'now' after the arguments of 'close'"},
      {"resize 640", 1, "'resize' needs a width and a height"},
      {"resize 0 480", 1, "the width must be a whole number from 1 to 32767, not '0'"},
      {"pad", 1, "'pad' needs a button name"},
      {"pad x", 1, "unknown pad button 'x' (a, b, up, down, left, right, lb or rb)"},
      {"pad a b", 1, "unexpected 'b' after the arguments of 'pad'"},
      {"MOVE 1 2", 1, "unknown command 'MOVE'"},
      {"wait\n\nmove 1", 3, "'move' needs X and Y"},
      {"move", 1, "'move' needs X and Y"},
      {"move 1 # 2", 1, "'move' needs X and Y"},
      {"move x 2", 1, "X must be a whole number from -32768 to 32767, not 'x'"},
      {"move 1 2.5", 1, "Y must be a whole number from -32768 to 32767, not '2.5'"},
      {"move 32768 0", 1, "X must be a whole number from -32768 to 32767, not '32768'"},
      {"move 99999999999999999999 0", 1, "not '99999999999999999999'"},
      {"move +1 0", 1, "not '+1'"},
      {"move 1 2 3", 1, "unexpected '3' after the arguments of 'move'"},
      {"click 1 2 both", 1, "unknown mouse button 'both' (left, right or middle)"},
      {"press 1", 1, "unknown mouse button '1'"},
      {"release left right", 1, "unexpected 'right' after the arguments of 'release'"},
      {"key", 1, "'key' needs a key name or code"},
      {"key f13", 1, "unknown key 'f13'"},
      {"key 0", 1, "a key code must be a whole number from 1 to 255, not '0'"},
      {"key 256", 1, "a key code must be a whole number from 1 to 255, not '256'"},
      {"key -1", 1, "a key code must be a whole number from 1 to 255, not '-1'"},
      {"key escape enter", 1, "unexpected 'enter' after the arguments of 'key'"},
      {"key meta+v", 1, "unknown modifier 'meta' (ctrl, shift or alt)"},
      {"key ctrl+", 1, "unknown key 'ctrl+'"},
      {"key +v", 1, "unknown modifier ''"},
      {"key ctrl+vv", 1, "unknown key 'vv'"},
      {"wheel", 1, "'wheel' needs a number of steps"},
      {"wheel 1001", 1, "the wheel steps must be a whole number from -1000 to 1000, not '1001'"},
      {"wheel 1 2", 1, "unexpected '2' after the arguments of 'wheel'"},
      {"clipboard a\\qb", 1, "'clipboard' text has a backslash that is not"},
      {"clipboard a\\", 1, "'clipboard' text has a backslash that is not"},
      {"expect-clipboard a\\x", 1,
       "'expect-clipboard' text has a backslash that is not \\n, \\r, \\t or \\\\"},
      {"shift+move 1 2", 1,
       "'shift+move': modifiers go before press, release or click; a key takes them as key "
       "ctrl+v"},
      {"ctrl+key v", 1, "'ctrl+key': modifiers go before press, release or click"},
      {"shift+wait", 1, "'shift+wait': modifiers go before press, release or click"},
      {"meta+click 1 2", 1, "unknown modifier 'meta' (ctrl, shift or alt)"},
      {"+click 1 2", 1, "unknown modifier ''"},
      {"shift+ 1 2", 1, "unknown command 'shift+'"},
      {"shift+click 1", 1, "'click' needs X and Y"},
      {"shift+press both", 1, "unknown mouse button 'both' (left, right or middle)"},
      {"type", 1, "'type' needs the text to type"},
      {"type ", 1, "'type' needs the text to type"},
      {"wait 0", 1, "the number of frames must be a whole number from 1 to 1000000, not '0'"},
      {"wait -2", 1, "not '-2'"},
      {"wait 1000000", 1, "the script runs past 1000000 frames"},
      {"wait 999999\nwait", 2, "the script runs past 1000000 frames"},
      {"wait 2 3", 1, "unexpected '3' after the arguments of 'wait'"},
      {"screenshot", 1, "'screenshot' needs a file name"},
      {"screenshot # a.png", 1, "'screenshot' needs a file name"},
      {"screenshot a.png b.png", 1, "unexpected 'b.png'"},
      {"move\x01 1 2", 1, "unknown command 'move\\x01'"},
      {"key \xFF\xFE", 1, "unknown key '\\xFF\\xFE'"},
      {"type ok\nmove 1 2\nbad", 3, "unknown command 'bad'"},
      {"move 1 2\r\nbad\r\n", 2, "unknown command 'bad'"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFmove 1 2", 1, "unknown command '\\xEF\\xBB\\xBFmove'"},
      {"move 1 2\n\xEF\xBB\xBFmove 1 2", 2, "unknown command '\\xEF\\xBB\\xBFmove'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script script;
    ScriptError error;
    EXPECT_FALSE(ParseScript(c.text, script, error));
    EXPECT_EQ(error.line, c.line);
    // Looks for a part of the message, so a row can leave out the long list of commands or quote
    // just the refused word.
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
}

TEST(ScriptFile, LongWordsAreCutInMessages) {
  Script script;
  ScriptError error;
  EXPECT_FALSE(ParseScript(std::string(5000, 'x'), script, error));
  // Position 16 is the length of "unknown command ", so the quoted word must follow it at once: 32
  // of the 5000 letters, then three dots inside the quotes.
  EXPECT_EQ(error.message.find("'" + std::string(32, 'x') + "...'"), 16u) << error.message;
  EXPECT_LT(error.message.size(), 200u);
}

// Any bytes at all: the parser answers, and its messages are one printable line.
TEST(ScriptFile, RandomBytesGiveAnAnswerAndPrintableMessages) {
  // A fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::mt19937 random(12345);
  const std::string alphabet = "movepressclickwaittypekeyscreenshot 0123456789-#\n\r\t\x01\xFF";
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 199, the empty script among them.
    std::string text(random() % 200, '\0');
    for (char& c : text)
      c = round % 2 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    Script script;
    ScriptError error;
    // Either answer is accepted; the checks below are for refusals.
    if (ParseScript(text, script, error)) continue;
    EXPECT_GE(error.line, 1);
    for (char c : error.message) {
      // Both bounds are needed because char may be signed or not: a byte such as 0xFF is negative
      // in one case and fails the first test, and is 255 in the other and fails the second.
      ASSERT_TRUE(c >= 32 && c < 127) << "unprintable byte in: " << error.message;
    }
  }
}

// Gives each test a folder of its own, named after the test, so tests do not see each other's
// files. There is no TearDown: the files stay until the same test next runs.
class ScriptFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::current_path() / "test-output" / "script-files" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Empties what an earlier run left before the folder is made again, so a file expected to be
    // missing really is.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    // Binary mode keeps CR LF and the byte-order mark as given. The stream is a temporary that
    // closes at the end of this statement, so the text is written out before the path is handed to
    // LoadScript.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  fs::path dir_;
};

// LoadScript puts the path and line before the parser's message, as "path:3: message". The same
// Script and error string serve all three loads, so a failure must be reported even after a load
// that succeeded.
TEST_F(ScriptFileOnDisk, LoadScriptNamesTheFileAndLineOfAnError) {
  const std::string good = Write("good.script", "click 1 2\nwait\n");
  const std::string bad = Write("bad.script", "click 1 2\nwait\nclick 1\n");
  Script script;
  std::string error;
  EXPECT_TRUE(LoadScript(good, script, error)) << error;
  EXPECT_EQ(script.input.Frames(), 2);
  EXPECT_FALSE(LoadScript(bad, script, error));
  EXPECT_EQ(error, bad + ":3: 'click' needs X and Y");

  // As an editor may save it: a byte-order mark and CR LF line ends.
  const std::string marked = Write("marked.script",
                                   "\xEF\xBB\xBF"
                                   "click 1 2\r\nwait\r\nbad\r\n");
  EXPECT_FALSE(LoadScript(marked, script, error));
  EXPECT_EQ(error, marked +
                       ":3: unknown command 'bad' (move, press, release, click, key, pad, "
                       "type, wheel, clipboard, expect-clipboard, close, resize, touch, wait or "
                       "screenshot)");
}

// The rows fail at different points: opening a path that is not there, reading a folder as if it
// were a file, and a file one byte over the limit. Those errors concern the whole file, so their
// messages carry no line number.
TEST_F(ScriptFileOnDisk, UnreadableFilesAreReported) {
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {(dir_ / "missing.script").string(), "missing.script: cannot open it (No such file"},
      {dir_.string(), ": cannot read it (Is a directory)"},
      {Write("big.script", std::string(kMaxScriptBytes + 1, '\n')),
       "big.script: the script is larger than 16777216 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Script script;
    std::string error;
    EXPECT_FALSE(LoadScript(c.path, script, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The other side of the limit: exactly kMaxScriptBytes is accepted. The file is all line breaks,
// so the size is the one thing that could refuse it.
TEST_F(ScriptFileOnDisk, AScriptOfTheLargestSizeIsRead) {
  const std::string path = Write("largest.script", std::string(kMaxScriptBytes, '\n'));
  Script script;
  std::string error;
  EXPECT_TRUE(LoadScript(path, script, error)) << error;
}

// What the window backend feeds the recorder, and what it writes.
TEST(ScriptRecorder, WritesTheSessionFrameByFrame) {
  // The name given here goes into the two comment lines at the head of the recording.
  ScriptRecorder recorder("bevel-demo");
  const InputEvent frame{InputEvent::FRAME, 0, 0, {}};
  // Each FRAME event ends a frame, and frames in a row are counted into one wait: the two after
  // the first press become "wait 2". Of several moves with nothing between them the last is kept,
  // so 10,20 gives way to 11,21. The move after the wait is dropped because the pointer is already
  // at 11,21.
  const InputEvent events[] = {
      {InputEvent::MOVE, 10, 20, {}},
      {InputEvent::MOVE, 11, 21, {}},  // same frame: replaces the move before
      {InputEvent::PRESS, MOUSE_LEFT, 0, {}},
      frame,
      frame,
      {InputEvent::MOVE, 11, 21, {}},  // where the pointer is: dropped
      {InputEvent::RELEASE, MOUSE_LEFT, 0, {}},
      {InputEvent::MOVE, 30, 40, {}},
      frame,
      {InputEvent::KEY, KEY_F1, 0, {}},
      {InputEvent::KEY, 65, 0, {}},
      {InputEvent::KEY, KEY_CTRL, MOD_CTRL, {}},  // a modifier alone: dropped
      {InputEvent::KEY, 86, MOD_CTRL, {}},
      {InputEvent::KEY, KEY_TAB, MOD_SHIFT | MOD_CTRL | MOD_ALT, {}},
      {InputEvent::WHEEL, -2, 0, {}},
      {InputEvent::CLIPBOARD, 0, 0, "pasted\nline"},
      {InputEvent::CLIPBOARD, 0, 0, "pasted\nline"},  // what the replay holds already
      {InputEvent::CLIPBOARD, 1, 0, "copied"},        // the replay copies it too
      {InputEvent::CLIPBOARD, 0, 0, "copied"},
      {InputEvent::TYPE, 0, 0, " a|b\n"},  // line breaks cannot be written
      {InputEvent::TYPE, 0, 0, "\r"},
      {InputEvent::PRESS, 0, 0, {}},  // no such button
      {InputEvent::KEY, 0, 0, {}},    // no such key
      frame,
      {InputEvent::PRESS, MOUSE_RIGHT, 0, {}},
      {InputEvent::RELEASE, MOUSE_MIDDLE, 0, {}},
      frame,
      {InputEvent::PRESS, MOUSE_LEFT, MOD_SHIFT, {}},  // a Shift+click
      {InputEvent::RELEASE, MOUSE_LEFT, MOD_SHIFT, {}},
      {InputEvent::PRESS, MOUSE_RIGHT, MOD_CTRL | MOD_SHIFT | MOD_ALT, {}},
  };
  for (const InputEvent& e : events) recorder.Observe(e);
  // Modifiers are written as prefixes in the order ctrl, shift, alt, whatever order the flags had.
  // The line break in the clipboard text is escaped, while the one in the typed text is left out.
  // "type  a|b" has two blanks: the separator and the blank that was typed.
  const std::string body =
      "move 11 21\n"
      "press left\n"
      "wait 2\n"
      "release left\n"
      "move 30 40\n"
      "wait 1\n"
      "key f1\n"
      "key a\n"
      "key ctrl+v\n"
      "key ctrl+shift+alt+tab\n"
      "wheel -2\n"
      "clipboard pasted\\nline\n"
      "type  a|b\n"
      "wait 1\n"
      "press right\n"
      "release middle\n"
      "wait 1\n"
      "shift+press left\n"
      "shift+release left\n"
      "ctrl+shift+alt+press right\n";
  const std::string how_to_replay =
      "# Recorded by bevel-demo --record; replay it with\n"
      "# bevel-demo --headless --script FILE\n";
  // The head is made of '#' lines, which the parser skips, so a recording can be replayed as it
  // stands.
  EXPECT_EQ(recorder.Text(), how_to_replay + body);
}

// Sends events through the recorder, its text through ParseScript and the result through Describe.
// The two sides must agree on syntax, escapes and frame numbers, so a change to one alone shows up
// here.
TEST(ScriptRecorder, ARecordingParsesBackIntoTheSameInput) {
  ScriptRecorder recorder;
  const InputEvent frame{InputEvent::FRAME, 0, 0, {}};
  // The recording opens with an empty frame, so the click must come back in frame 1. Three frames
  // in a row after it put the Escape key in frame 4 and leave 2 and 3 empty. The clipboard text
  // holds a backslash, a tab, CR and LF, each of which needs an escape. The last release has shift
  // and alt, 1 + 4, so it reads back as mods 5.
  const InputEvent events[] = {
      frame,
      {InputEvent::MOVE, 50, 375, {}},
      {InputEvent::PRESS, MOUSE_LEFT, 0, {}},
      {InputEvent::RELEASE, MOUSE_LEFT, 0, {}},
      frame,
      frame,
      frame,
      {InputEvent::KEY, KEY_ESCAPE, 0, {}},
      {InputEvent::TYPE, 0, 0, "x y"},
      frame,
      {InputEvent::KEY, 'Z', MOD_CTRL | MOD_SHIFT, {}},
      {InputEvent::WHEEL, 3, 0, {}},
      {InputEvent::CLIPBOARD, 0, 0, "a\\b\tc\r\n"},
      frame,
      {InputEvent::PAD, PAD_LB, 0, {}},
      {InputEvent::PAD, PAD_A, 0, {}},
      {InputEvent::RESIZE, 640, 480, {}},
      {InputEvent::CLOSE, 0, 0, {}},
      frame,
      {InputEvent::MOVE, 60, 375, {}},
      {InputEvent::PRESS, MOUSE_LEFT, MOD_SHIFT, {}},
      frame,
      {InputEvent::RELEASE, MOUSE_LEFT, MOD_SHIFT | MOD_ALT, {}},
      frame,
      InputEvent::Touch(InputEvent::TOUCH_DOWN, 5, 6),
      InputEvent::Touch(InputEvent::TOUCH_MOVE, 5, 30),
      frame,
      InputEvent::Touch(InputEvent::TOUCH_UP, 5, 40),
  };
  for (const InputEvent& e : events) recorder.Observe(e);
  EXPECT_EQ(
      Parsed(recorder.Text()),
      "0: | 1: move 50 375, press 1, release 1 | 2: | 3: | 4: key 27, type [x y] | 5: key 90 "
      "mods 3, wheel 3, clipboard [a\\b\tc\r\n] | 6: pad 6, pad 0, resize 640 480, close | 7: "
      "move 60 375, "
      "press 1 mods 1 | 8: release 1 mods 5 | 9: touch down 5 6, touch move 5 30 | 10: touch up "
      "5 40");
}

// Checks every code the key table can hold, so no name from KeyName is one the parser refuses or
// reads as another key. It starts at 1 because the parser takes no key code 0.
TEST(ScriptRecorder, KeyNamesAreTheScriptsOwn) {
  for (int code = 1; code < InputState::kKeys; ++code) {
    Script script;
    ScriptError error;
    ASSERT_TRUE(ParseScript("key " + KeyName(code), script, error)) << error.message;
    // at() throws when there is no such event, so a name that parses to nothing fails the test and
    // is not read out of bounds.
    EXPECT_EQ(script.input.EventsAt(0).at(0).a, code);
  }
}

}  // namespace
}  // namespace bevel::test
