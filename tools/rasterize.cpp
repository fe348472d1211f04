/*
 * Renders the wanted characters of a font file through FreeType and copies each bitmap into a
 * glyph cell of common height. RasterizeFont opens the library and face, fixes the ascent that
 * serves as every glyph's baseline, then loads the codes one by one. Each bitmap pixel passes
 * through Coverage and InkOfCoverage on its way into the cell. Missing base codes make the call
 * fail at the end, while other missing codes are merely handed back.
 */
#include "tools/rasterize.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace bevel::bmf {
namespace {

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// 26.6 fixed point to whole pixels, rounded up (for extents) or to nearest (for advances).
int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
// An advance of 848 is 13.25 pixels: it rounds to 13 here, where CeilPixels gives 14.
int RoundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// Half coverage, 128, gives 0x80FFFFFF. Zero is singled out because the shift would leave white at
// alpha 0 rather than kBackground.
uint32_t InkOfCoverage(unsigned alpha) {
  return alpha == 0 ? kBackground : alpha << 24 | 0xFFFFFFu;
}

// The coverage (0..255) of bitmap pixel (x, y), whatever the bitmap's pixel mode.
unsigned Coverage(const FT_Bitmap& bitmap, int x, int y) {
  const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
  // Eight pixels to a byte, leftmost in the top bit: x = 10 tests mask 0x20 of byte 1.
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    // Scales to 0..255 whatever the number of greys: with 17 greys, a value of 8 becomes 8 * 255 /
    // 16 = 127.
    const unsigned levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    return row[x] * 255u / levels;
  }
  return 0;
}

}  // namespace

bool RasterizeFont(const std::string& path, const RasterOptions& options,
                   const std::vector<int>& codes, Font& font, std::vector<int>& missing,
                   std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = path + ": " + what;
    return false;
  };
  if (options.pixels < 1 || options.pixels > 256) return fail("the pixel size must be 1 to 256");
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) return fail("FreeType cannot start");
  Library library(raw_library);
  FT_Face raw_face = nullptr;
  if (FT_New_Face(library.get(), path.c_str(), 0, &raw_face) != 0)
    return fail("not a font that FreeType can read");
  // Declared after `library` so that it is destroyed first; closing the library also frees its
  // faces.
  Face face(raw_face);
  if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0)
    return fail("the font has no Unicode character map");
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(options.pixels)) != 0)
    return fail("the font cannot be set at " + std::to_string(options.pixels) + " pixels");

  const FT_Size_Metrics& metrics = face->size->metrics;
  const int ascent = CeilPixels(metrics.ascender);
  // FreeType's descender is normally negative, below the baseline, hence the sign change.
  const int descent = CeilPixels(-metrics.descender);
  const int height = ascent + descent;
  if (height <= 0 || height > kMaxGlyphSide)
    return fail("the font's ascent and descent give no usable height");

  font = Font{};
  font.is_fixed = FT_IS_FIXED_WIDTH(face.get()) ? 1 : 0;
  missing.clear();
  // Gathered rather than failing at the first, so that the error can name them all.
  std::vector<int> missing_base;
  const FT_Int32 flags = FT_LOAD_RENDER | (options.mono ? FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME
                                                        : FT_LOAD_TARGET_NORMAL);
  for (int code : codes) {
    const FT_UInt index = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(code));
    if (index == 0) {
      (code <= kLastCode ? missing_base : missing).push_back(code);
      continue;
    }
    if (FT_Load_Glyph(face.get(), index, flags) != 0)
      return fail("FreeType cannot render " + DescribeCode(code));
    // The slot is reused by the next FT_Load_Glyph, so its pixels are copied out within this pass.
    const FT_GlyphSlot slot = face->glyph;
    Glyph g;
    // An advance of zero gives a glyph with no pixels, and its ink is all cut off.
    g.w = std::clamp(RoundPixels(slot->advance.x), 0, kMaxGlyphSide);
    g.h = height;
    g.pixels.assign(static_cast<std::size_t>(g.w) * g.h, kBackground);
    const FT_Bitmap& bitmap = slot->bitmap;
    for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
      for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
        // bitmap_top counts up from the baseline while rows run down: with ascent 12 and
        // bitmap_top 9, the first bitmap row lands on cell row 3.
        const int gx = slot->bitmap_left + x, gy = ascent - slot->bitmap_top + y;
        if (gx < 0 || gx >= g.w || gy < 0 || gy >= g.h) continue;
        g.pixels[static_cast<std::size_t>(gy) * g.w + gx] = InkOfCoverage(Coverage(bitmap, x, y));
      }
    }
    if (code <= kLastCode)
      font.ForCode(code) = std::move(g);
    else
      font.extras[code] = std::move(g);
  }
  // By now `font` is already filled in part, so callers must go by the return value.
  if (!missing_base.empty())
    return fail("no glyph for " + DescribeCodes(missing_base) + ", which every font must have");
  return true;
}

}  // namespace bevel::bmf
