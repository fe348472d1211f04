// bevel-demo: the demonstration program. With no arguments it runs full screen until Escape or
// a confirmed Quit; see Usage() for running it in a window, headless under a script, or
// recording a session.
#include "app/run_demo.hpp"

int main(int argc, char** argv) {
  using namespace bevel::demo;
  return ShellMain(DemoShell(), argc, argv);
}
