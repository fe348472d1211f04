// Skins: 9-slice images that a theme may draw for the frames of buttons, fields, panels and tabs
// in place of its flat colours.
#pragma once

#include <array>
#include <string>

#include "platform/image.hpp"

namespace bevel {

enum SkinFrame : int {
  SKIN_BUTTON,  // a button's face and bevel (the hover ring is still drawn round it)
  SKIN_FIELD,   // text fields, text areas and lists
  SKIN_PANEL,   // a panel's face and outline
  SKIN_TAB,     // each tab (the selected one is drawn taller, joined to the page)
  SKIN_COUNT
};

// One frame image cut into nine pieces: the corners are drawn as they are, the edges and the
// middle repeated to fill the frame. Every piece is enlarged by the whole factor `scale` when
// the image is loaded, so pixels stay square and crisp.
struct TSkinImage {
  std::string path;
  int left = 0, top = 0, right = 0, bottom = 0;  // slice widths in the image's own pixels
  int scale = 1;
  // Row by row, top-left first; each edge and the middle repeated a whole number of times into a
  // strip long enough to fill most frames with one or two draws. All none until loaded.
  std::array<TImagePtr, 9> pieces;
  std::array<bool, 9> opaque{};  // the pieces whose pixels are all opaque

  bool Loaded() const { return pieces[4] != nullptr; }
};

struct TSkin {
  std::array<TSkinImage, SKIN_COUNT> frames;

  bool Any() const;
};

constexpr int kMaxSkinScale = 8;

// The frame's name as theme files write it ("button"), and back; SKIN_COUNT for none.
const char* SkinFrameName(SkinFrame frame);
SkinFrame SkinFrameByName(const std::string& name);

// Reads `image.path` and cuts it into its pieces. False, with `error` saying what is wrong,
// when the image is missing or unreadable, or too small for its slices (each side must leave at
// least one pixel for the middle).
bool LoadSkinImage(TSkinImage& image, std::string* error);
// Draws a loaded image over the w × h rectangle at (x, y) (screen pixels), cut to it.
void DrawSkinImage(const TSkinImage& image, int x, int y, int w, int h);
// Draws the current theme's image for `frame` when it has one; false when it has none and the
// caller draws the flat colours.
bool DrawSkinFrame(SkinFrame frame, int x, int y, int w, int h);

}  // namespace bevel
