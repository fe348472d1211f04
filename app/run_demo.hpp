// One run of the demonstration program as the command line asks for it: full screen, a window,
// or headless under an input script; optionally recording the session as a script.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "platform/screen.hpp"

namespace bevel::demo {

// How a program shows its screen: the options that bevel-demo and bevel-gallery share.
struct ScreenOptions {
  bool windowed = false;         // a window instead of full screen
  int scale_mode = SCALE_SHARP;  // --scale-mode: how the canvas fills a larger screen or window
  int scale = 1;                 // --scale N: a window N times the canvas size
  bool scaling_given = false;    // --scale or --scale-mode was given
  // --keyboard: navigation on, so that keys and a gamepad drive every widget and dialog
  // (SetNavigationDefault, before the handlers are made)
  bool keyboard = false;
  // --idle-wait 1, --no-idle-wait 0, neither -1: the program's own choice (ShellInfo::idle_wait)
  int idle_wait = -1;
  bool touch = false;  // --touch: the left mouse button acts as a finger (SetMouseAsTouch)
};

// When args[i] is a screen option (--windowed, --scale N, --scale-mode MODE, --keyboard,
// --idle-wait, --no-idle-wait, --touch), takes it
// and its value, advancing i past them, and returns true; `error` then says whether it was
// malformed. Returns false, changing nothing, for any other argument.
bool TakeScreenOption(const std::vector<std::string>& args, size_t& i, ScreenOptions& options,
                      std::string& error);
// The usage lines of the screen options.
const char* ScreenOptionsUsage();
// Settings for the next OpenScreen; the depth it should be given (0: a window).
int ApplyScreenOptions(const ScreenOptions& options);

struct DemoOptions : ScreenOptions {
  bool headless = false;    // no window; input from `script_path`
  bool help = false;        // print the usage and do nothing else
  std::string script_path;  // headless only; without one, a single frame is run
  std::string record_path;  // window only: where the session is written as a script
  std::string font_path;    // a BMF1 file to use instead of the built-in font; empty: built-in
  std::string theme;        // a built-in theme's name or a theme file; empty: the default look
  bool resizable = false;   // --resizable: the canvas follows the window (ShellInfo::resizable)
};

// Exit codes of RunDemo and of bevel-demo.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // no screen, no font, a file that cannot be written
constexpr int kExitUsage = 2;   // malformed arguments, a malformed or unfinished script

// Reads the arguments after the program name; false with `error` when they are malformed.
bool ParseArguments(const std::vector<std::string>& args, DemoOptions& options, std::string& error);
const char* Usage();

// Loads `font_path` into gui_font, or the built-in "font.bmf" when it is empty (the embedded
// files must be registered). False with `error` naming the file and what is wrong.
bool LoadFontOption(const std::string& font_path, std::string& error);
// Sets the theme named by --theme (a built-in theme or a file; the default look when empty).
// Every problem goes to `err` after `name`; false, leaving the theme as it was, when the theme
// cannot be loaded. A theme whose skin images cannot be used loads with flat colours.
bool ApplyThemeOption(const std::string& theme, const std::string& name, std::ostream& err);

// Start-up, the frame loop and shutdown, once. Returns the exit code; says why on `err`.
int RunDemo(const DemoOptions& options, std::ostream& err);

// A program that this shell runs with the demonstration's options, scripts and recording.
struct ShellInfo {
  std::string name;  // as the program is called: messages and usage start with it
  std::string keys;  // the usage's last line: the keys the program knows
  std::function<std::unique_ptr<ShellProgram>()> make;  // called once the screen and font are up
  // In a window the program waits while idle (SetIdleWait) unless --no-idle-wait is given; false:
  // only with --idle-wait. A recorded session never waits, so that it replays frame for frame.
  bool idle_wait = false;
  std::string title{};       // the window's title (SetWindowTitle); empty: the name
  bool click_focus = false;  // focus follows clicks in every handler (SetClickFocusDefault)
  // Takes --resizable: the program lays its screens out again when the canvas changes size.
  bool resizable = false;
  // Usage lines of the options only this program takes, put before its keys line.
  std::string options;
};

const ShellInfo& DemoShell();
// Usage() as `info` is called and with its keys.
std::string UsageOf(const ShellInfo& info);
// RunDemo for any program.
int RunShell(const ShellInfo& info, const DemoOptions& options, std::ostream& err);
// A whole main(): reads the arguments, prints usage or errors, runs the program.
int ShellMain(const ShellInfo& info, int argc, char** argv);

}  // namespace bevel::demo
