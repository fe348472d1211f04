// Shows four coloured quadrants on the window backend and prints the canvas position of every left
// click, so that a script can check what reaches the screen and where the pointer lands.
#include <cstdio>

#include "platform/screen.hpp"

using namespace bevel;

int main() {
  SelectBackend(BACKEND_WINDOW, 0);
  if (!OpenScreen(800, 600, 32, 60, 0)) {
    std::fprintf(stderr, "bevel-window-probe: %s\n", ScreenError().c_str());
    return 1;
  }
  struct Quadrant {
    int x, y, r, g, b;
  };
  const Quadrant quadrants[] = {
      {0, 0, 255, 0, 0}, {400, 0, 0, 255, 0}, {0, 300, 0, 0, 255}, {400, 300, 200, 100, 50}};
  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    for (const Quadrant& q : quadrants) {
      SetColor(q.r, q.g, q.b);
      DrawRect(q.x, q.y, 400, 300);
    }
    if (ButtonHits(MOUSE_LEFT) > 0) {
      std::printf("click %d %d\n", PointerX(), PointerY());
      std::fflush(stdout);
    }
    PresentFrame(-1);
  }
  CloseScreen();
  return 0;
}
