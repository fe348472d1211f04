// bevel-gallery: every widget and dialog of bevel on five tabs. It takes the demonstration's
// options: full screen, a window, headless under a script, or recording a session.
#include "app/gallery.hpp"
#include "app/run_demo.hpp"

int main(int argc, char** argv) {
  using namespace bevel::demo;
  const ShellInfo gallery{"bevel-gallery", "Keys: Escape quits.\n",
                          [] { return std::make_unique<Gallery>(); }};
  return ShellMain(gallery, argc, argv);
}
