// bevel-gallery: every widget and dialog of bevel on seven tabs, laid out for the screen. It takes
// the demonstration's options: full screen, a window, headless under a script, or recording a
// session.
#include "app/gallery.hpp"

int main(int argc, char** argv) {
  using namespace bevel::demo;
  return ShellMain(GalleryShell(), argc, argv);
}
