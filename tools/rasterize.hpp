// TrueType and OpenType fonts rendered into BMF1 glyphs by FreeType. Only the font tool links
// this; the toolkit itself never depends on FreeType.
//
// Every glyph is as high as the font's ascent plus descent at the pixel size and as wide as
// its advance; its bitmap sits on the common baseline, and ink outside that cell is cut off.
// Grey-level coverage becomes the alpha of white ink (0x00FFFFFF | alpha << 24, and plain
// 0x00000000 where nothing is covered); `mono` renders hard pixels instead.
#pragma once

#include <string>
#include <vector>

#include "tools/bmf_io.hpp"

namespace bevel::bmf {

struct RasterOptions {
  int pixels = 13;    // the size asked of FreeType, in pixels per em
  bool mono = false;  // hard pixels, ink or background
};

// Renders the glyphs for `codes` (ascending; the 95 base codes among them) from the font file
// at `path`. `missing` receives the codes beyond the base that the font has no glyph for. On
// failure returns false with `error` "PATH: what".
bool RasterizeFont(const std::string& path, const RasterOptions& options,
                   const std::vector<int>& codes, Font& font, std::vector<int>& missing,
                   std::string* error);

}  // namespace bevel::bmf
