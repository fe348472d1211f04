// Checks a capture of bevel-window-probe --coordinates: the canvas, whose pixel (x, y) has the
// colour R = x mod 256, G = y mod 256, B = 16·(x / 256) + y / 256, must sit at the expected place
// on black, and every screen pixel must show what the scale mode promises:
// - integer and fit: exactly the canvas pixel whose image covers the screen pixel's centre
//   (nearest-neighbour sampling);
// - sharp: that pixel exactly, except where the smooth reduction of the canvas enlarged by
//   the next whole factor k reaches over a canvas pixel's edge: there a blend of the canvas
//   pixels on either side (at most one screen pixel per edge, as the reduction's reach is
//   less than one screen pixel).
// Usage: bevel-scaling-check CAPTURE.png CANVAS_W CANVAS_H MODE X Y W H
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png.hpp"

using namespace bevel;

namespace {

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }
int Channel(uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 255); }

uint32_t CanvasColour(int x, int y) {
  return uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | uint32_t((x >> 8) << 4 | (y >> 8));
}

// Canvas pixels [first, last] seen by screen pixel `p` along one axis: `at` and `extent` place
// the canvas of `size` pixels; k > 0 is the enlargement before a smooth (linear) reduction.
struct Span {
  int first, last;
};
Span Seen(int p, int at, int extent, int size, int k) {
  const double centre = (p + 0.5 - at) * size / extent;  // in canvas pixels
  if (k == 0) {
    const int c = std::clamp(static_cast<int>(centre), 0, size - 1);
    return {c, c};
  }
  // Linear sampling of the enlarged canvas blends the two enlarged pixels around the centre.
  const double u = centre * k;
  const int first = std::clamp(static_cast<int>(std::floor((u - 0.5) / k)), 0, size - 1);
  const int last = std::clamp(static_cast<int>(std::floor((u + 0.5) / k)), 0, size - 1);
  return {first, last};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: bevel-scaling-check CAPTURE.png CANVAS_W CANVAS_H MODE X Y W H\n");
    return 2;
  }
  std::vector<uint32_t> screen;
  int sw = 0, sh = 0;
  std::string error;
  if (!ReadPng(argv[1], screen, sw, sh, &error)) {
    std::fprintf(stderr, "bevel-scaling-check: %s\n", error.c_str());
    return 2;
  }
  const int cw = std::atoi(argv[2]), ch = std::atoi(argv[3]);
  const std::string mode = argv[4];
  const int x0 = std::atoi(argv[5]), y0 = std::atoi(argv[6]);
  const int w = std::atoi(argv[7]), h = std::atoi(argv[8]);
  const bool whole = w % cw == 0 && h % ch == 0 && w / cw == h / ch;
  const bool smooth = mode == "sharp" || (mode == "integer" && w < cw);  // no whole factor fits
  const int k = smooth && !whole ? w / cw + 1 : 0;

  long wrong = 0, soft = 0;
  auto report = [&wrong](int x, int y, const char* what, uint32_t seen) {
    if (++wrong <= 10)
      std::printf("screen (%d, %d): %s, seen #%06X\n", x, y, what, static_cast<unsigned>(seen));
  };
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      const uint32_t seen = Rgb(screen[static_cast<size_t>(y) * sw + x]);
      if (x < x0 || x >= x0 + w || y < y0 || y >= y0 + h) {
        if (seen != 0) report(x, y, "not black outside the canvas", seen);
        continue;
      }
      const Span cx = Seen(x, x0, w, cw, k), cy = Seen(y, y0, h, ch, k);
      if (cx.first == cx.last && cy.first == cy.last) {
        if (seen != CanvasColour(cx.first, cy.first)) {
          char what[80];
          std::snprintf(what, sizeof what, "not canvas (%d, %d) #%06X", cx.first, cy.first,
                        static_cast<unsigned>(CanvasColour(cx.first, cy.first)));
          report(x, y, what, seen);
        }
        continue;
      }
      ++soft;  // each channel lies between those of the canvas pixels blended (±1 rounding)
      for (int shift : {0, 8, 16}) {
        int low = 255, high = 0;
        for (int a : {cx.first, cx.last})
          for (int b : {cy.first, cy.last}) {
            low = std::min(low, Channel(CanvasColour(a, b), shift));
            high = std::max(high, Channel(CanvasColour(a, b), shift));
          }
        const int c = Channel(seen, shift);
        if (c < low - 1 || c > high + 1) {
          report(x, y, "not a blend of the canvas pixels at an edge", seen);
          break;
        }
      }
    }
  }
  std::printf("%s %dx%d on %dx%d at (%d, %d) %dx%d: %ld soft edge pixels, %ld wrong\n",
              mode.c_str(), cw, ch, sw, sh, x0, y0, w, h, soft, wrong);
  return wrong == 0 ? 0 : 1;
}
