// Shows a picture on the window backend and prints the canvas position of every left click, so
// that a script can check what reaches the screen and where the pointer lands.
// Usage: bevel-window-probe [--canvas WxH] [--windowed] [--scale N] [--scale-mode MODE]
//                           [--coordinates]
// By default four coloured quadrants, full screen, 800x600. --coordinates paints every canvas
// pixel (x, y) in the colour that names it (see scaling_check.cpp).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/screen.hpp"

using namespace bevel;

namespace {

struct Quadrant {
  int x, y, r, g, b;
};

void DrawQuadrants(int w, int h) {
  const Quadrant quadrants[] = {{0, 0, 255, 0, 0},
                                {w / 2, 0, 0, 255, 0},
                                {0, h / 2, 0, 0, 255},
                                {w / 2, h / 2, 200, 100, 50}};
  for (const Quadrant& q : quadrants) {
    SetColor(q.r, q.g, q.b);
    DrawRect(q.x, q.y, w / 2, h / 2);
  }
}

void DrawCoordinates(int w, int h) {
  Canvas& canvas = ScreenCanvas();
  uint32_t* pixels = canvas.Pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | uint32_t(x & 255) << 16 |
                                               uint32_t(y & 255) << 8 |
                                               uint32_t((x >> 8) << 4 | (y >> 8));
}

int Usage(const char* why) {
  std::fprintf(stderr, "bevel-window-probe: %s\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int w = 800, h = 600, depth = 32;
  bool coordinates = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--windowed") {
      depth = 0;
    } else if (arg == "--coordinates") {
      coordinates = true;
    } else if (arg == "--canvas" && value && std::sscanf(value, "%dx%d", &w, &h) == 2) {
      ++i;
    } else if (arg == "--scale" && value && SetWindowScale(std::atoi(value))) {
      ++i;
    } else if (arg == "--scale-mode" && value) {
      const std::string mode = argv[++i];
      if (!SetScaleMode(mode == "integer" ? SCALE_INTEGER
                        : mode == "fit"   ? SCALE_FIT
                        : mode == "sharp" ? SCALE_SHARP
                                          : -1))
        return Usage("unknown scale mode");
    } else {
      return Usage(("bad argument " + arg).c_str());
    }
  }
  SelectBackend(BACKEND_WINDOW, 0);
  if (!OpenScreen(w, h, depth, 60, 0)) {
    std::fprintf(stderr, "bevel-window-probe: %s\n", ScreenError().c_str());
    return 1;
  }
  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    if (coordinates)
      DrawCoordinates(w, h);
    else
      DrawQuadrants(w, h);
    if (ButtonHits(MOUSE_LEFT) > 0) {
      std::printf("click %d %d\n", PointerX(), PointerY());
      std::fflush(stdout);
    }
    PresentFrame(-1);
  }
  CloseScreen();
  return 0;
}
