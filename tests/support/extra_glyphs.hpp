// Fonts with glyphs beyond ASCII for tests: the demonstration font followed by an extension
// block of simple glyphs (each a filled box of ink with an empty last column).
#pragma once

#include <cstdint>
#include <vector>

#include "font/bitmap_font.hpp"

namespace bevel::test {

struct ExtraGlyph {
  int32_t code;
  int32_t w;
  int32_t h;
};

// A few glyphs of several scripts and widths: é ü ß (Latin-1), П р (Cyrillic), Ω (Greek),
// € and an emoji beyond the first plane.
const std::vector<ExtraGlyph>& SampleExtras();

// The bytes of an extension block holding `glyphs` in the order given, as the font tool
// writes it. `version` and `count` override the header's fields when not -1.
std::vector<unsigned char> ExtensionBlock(const std::vector<ExtraGlyph>& glyphs,
                                          int64_t version = -1, int64_t count = -1);

// The demonstration font's bytes followed by `tail` (kept alive for embedded streams), loaded.
TBitmapFontPtr LoadDemoFontWith(const std::vector<unsigned char>& tail);

// gui_font becomes the demonstration font with SampleExtras().
void LoadDemoFontWithSampleExtras();

}  // namespace bevel::test
