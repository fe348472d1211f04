// Loading a BMF1 font without exceptions: for programs that take a font file from their user.
#pragma once

#include <string>

#include "font/bitmap_font.hpp"

namespace bevel {

// Loads a BMF1 file or "incbin::name" as TBitmapFont::Load does, but never throws: returns
// none with `error` saying why, in one of these forms:
//   cannot open FILE: <the system's reason>
//   FILE: not a BMF1 font
//   FILE: ends at byte N           (N: the file's length; its glyphs need more)
TBitmapFontPtr LoadFontFile(const std::string& url, int flags, std::string& error);

}  // namespace bevel
