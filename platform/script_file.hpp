// Input scripts as text files: what a user does, frame by frame, for headless runs of a program
// (bevel-demo --script FILE, or a program of your own: examples/script_option); and the recorder
// that writes a window session in the same form.
//
//   # a comment                   blank lines and lines starting with # are skipped
//   move X Y                      the pointer goes to (X, Y), in screen pixels
//   press [left|right|middle]     a mouse button goes down (left when none is named)
//   release [left|right|middle]   and comes up
//   click X Y [left|right|middle] move, press and release within one frame
//   MOD+press, MOD+release, MOD+click
//                                 the same with modifiers held for that frame: shift+click 10 20,
//                                 ctrl+shift+press right (ctrl, shift, alt joined with +)
//   key [MOD+]NAME|CODE           a key press: escape, enter, backspace, tab, space, left, up,
//                                 right, down, home, end, pageup, pagedown, delete, shift, ctrl,
//                                 alt, a to z, f1 to f12, or a key code from 1 to 255; modifiers
//                                 ctrl, shift, alt joined with + are held for that frame
//   pad NAME                      a game-controller button: a (Enter), b (Escape), up, down,
//                                 left, right (the arrows), lb (Shift+Tab) or rb (Tab)
//   type TEXT                     the rest of the line (after one blank) as typed characters
//   wheel N                       N wheel steps, positive down (towards the user), negative up
//   clipboard TEXT                the rest of the line on the clipboard; \n \r \t \\ escapes
//   expect-clipboard TEXT         the replay fails unless the clipboard holds TEXT (escaped as
//                                 for clipboard) when it reaches this line: after the frames
//                                 before it and the lines above it in its frame
//   close                         the window's close button: the program is asked to end
//   wait [N]                      the events that follow happen N frames later (1 by default)
//   screenshot FILE               saves, as a PNG, the frame that reads this frame's events
//
// The events between two waits reach the program together, before one frame reads its input;
// the first frame reads those before the first wait. X and Y run from -32768 to 32767 and N from
// 1 to 1000000; a script lasts at most 1000000 frames. Words are separated by blanks, so a FILE
// holds none. Except in the text of type, clipboard and expect-clipboard, a word starting with #
// begins a comment. Lines end in LF or CR LF; a UTF-8 byte-order mark before the first line is
// skipped.
//
// A program that takes --script FILE runs it like this:
//
//   Script script;
//   std::string error;
//   if (!LoadScript(path, script, error)) { print error ("FILE:LINE: what"); exit; }
//   SelectBackend(BACKEND_HEADLESS, 0); OpenScreen(...);
//   SetInputScript(std::move(script.input));
//   while (!ScriptFinished()) { Cls(); handler->EventLoop(); PresentFrame(0); }
//
// and reports the failed expect-clipboard checks in script.failed_checks; script.shots lists the
// frames to save as PNG (SetFrameHook and WritePng).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.hpp"
#include "platform/input.hpp"

namespace bevel {

constexpr int kMaxScriptFrames = 1000000;
constexpr size_t kMaxScriptBytes = 16u << 20;

struct ScriptShot {
  int frame = 0;  // the presented frame to save, counted from 1 as SetFrameHook counts
  std::string path;
  int line = 0;  // where the script asks for it
};

struct ScriptError {
  int line = 0;  // from 1
  std::string message;
};

struct Script {
  InputScript input;
  std::vector<ScriptShot> shots;
  // The expect lines that did not hold, filled by `input`'s checks as a replay reaches them.
  std::shared_ptr<std::vector<ScriptError>> failed_checks =
      std::make_shared<std::vector<ScriptError>>();
};

// Reads script text; false with `error` saying where and what is wrong when it is malformed.
bool ParseScript(std::string_view text, Script& script, ScriptError& error);
// Reads a script file; false with `error` ("FILE:LINE: what is wrong", or "FILE: why it cannot
// be read") when it cannot be used.
bool LoadScript(const std::string& path, Script& script, std::string& error);

// Writes the input that a window session receives as script text that replays it headless.
// Give Observe every event and every presented frame (SetInputObserver).
class ScriptRecorder {
 public:
  // Text without a header comment.
  ScriptRecorder() = default;
  // Text that starts with a comment naming `program` as the one that replays it with
  // --headless --script FILE.
  explicit ScriptRecorder(const std::string& program);
  void Observe(const InputEvent& event);
  const std::string& Text() const { return text_; }

 private:
  // Appends the line, after a wait when frames have passed; returns where the line starts.
  size_t Write(const std::string& line);

  int frame_ = 0;       // frames presented so far
  int line_frame_ = 0;  // the frame of the last line written
  int pointer_x_ = 0, pointer_y_ = 0;
  size_t move_line_ =
      std::string::npos;   // where the last line starts, when it is this frame's move
  std::string clipboard_;  // what the replay's clipboard holds at this point
  std::string text_;
};

// The script name of a key code ("escape", "f1", "a") or its number.
std::string KeyName(int code);
// With modifier bits: "ctrl+shift+z".
std::string KeyName(int code, int modifiers);

}  // namespace bevel
