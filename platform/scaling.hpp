// Where the window backend puts the canvas on a screen of another size, and which canvas pixel
// an output pixel shows: the arithmetic of the scale modes, apart from SDL so that it is tested
// on its own.
#pragma once

namespace bevel {

// The canvas on the output (window or screen), in output pixels, and how it gets there.
struct CanvasPlacement {
  int x = 0, y = 0, w = 0, h = 0;
  // Sharp scaling: the canvas is first enlarged by this whole factor with nearest-neighbour
  // sampling, then reduced smoothly to w × h; 1 means a smooth scaling straight from the canvas.
  // 0: one nearest-neighbour step to w × h (a whole factor, or the fractional "fit").
  int sharp_factor = 0;
};

// Places a canvas of cw × ch pixels centred on an output of ow × oh pixels in scale mode `mode`
// (ScaleMode in platform/screen.hpp):
// - integer: the largest whole factor that fits; where none does, sharp;
// - sharp: the fitted size (the largest that fits, same shape); when that is not a whole
//   factor, nearest-neighbour to the next whole factor above it, then smoothly down;
// - fit: the fitted size by nearest-neighbour sampling.
CanvasPlacement PlaceCanvas(int mode, int cw, int ch, int ow, int oh);

// The canvas column (or row) under a pointer at `p` window points, in a window `points` wide
// whose output is `pixels` wide (more on a high-density display), with the canvas's `size`
// pixels placed at `at` for `extent` output pixels: the canvas pixel whose image covers the
// centre of the output pixel under the pointer, clamped to the canvas.
int CanvasPixelAt(int p, int points, int pixels, int at, int extent, int size);

}  // namespace bevel
