// Bitmap fonts in the BDF 2.1 text format, turned into BMF1 glyphs.
//
// Every glyph becomes as high as the font (its ascent plus descent) and as wide as its
// advance (DWIDTH): its bitmap is placed by its BBX offsets on the common baseline, and ink
// outside that cell is cut off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bmf_io.hpp"

namespace bevel::bmf {

// Takes the glyphs for `codes` (ascending; the 95 base codes among them) from BDF text.
// `missing` receives the codes beyond the base that the font has no glyph for. On failure
// (malformed text, a base glyph missing) returns false with `error` "NAME:LINE: what" or
// "NAME: what".
bool ImportBdf(std::string_view text, const std::string& name, const std::vector<int>& codes,
               Font& font, std::vector<int>& missing, std::string* error);

}  // namespace bevel::bmf
