// One run of the demonstration program as the command line asks for it: full screen, a window,
// or headless under an input script; optionally recording the session as a script.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace bevel::demo {

struct DemoOptions {
  bool windowed = false;    // an 800×600 window instead of full screen
  bool headless = false;    // no window; input from `script_path`
  bool help = false;        // print the usage and do nothing else
  bool keyboard = false;    // navigation on: keys and a gamepad drive every widget and dialog
  std::string script_path;  // headless only; without one, a single frame is run
  std::string record_path;  // window only: where the session is written as a script
};

// Exit codes of RunDemo and of bevel-demo.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // no screen, no font, a file that cannot be written
constexpr int kExitUsage = 2;   // malformed arguments, a malformed or unfinished script

// Reads the arguments after the program name; false with `error` when they are malformed.
bool ParseArguments(const std::vector<std::string>& args, DemoOptions& options, std::string& error);
const char* Usage();

// Start-up, the frame loop and shutdown, once. Returns the exit code; says why on `err`.
int RunDemo(const DemoOptions& options, std::ostream& err);

}  // namespace bevel::demo
