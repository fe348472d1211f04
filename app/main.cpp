// bevel-demo: the demonstration program. With no arguments it runs full screen until Escape or
// a confirmed Quit; see Usage() for running it in a window, headless under a script, or
// recording a session.
#include <iostream>
#include <string>
#include <vector>

#include "app/run_demo.hpp"

int main(int argc, char** argv) {
  using namespace bevel::demo;
  DemoOptions options;
  std::string error;
  if (!ParseArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "bevel-demo: " << error << "\n" << Usage();
    return kExitUsage;
  }
  if (options.help) {
    std::cout << Usage();
    return kExitOk;
  }
  return RunDemo(options, std::cerr);
}
