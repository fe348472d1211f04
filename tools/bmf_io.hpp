// BMF1 bitmap fonts for the font tool: the binary file and its readable glyph source.
//
// BMF1 file (every integer 32-bit little-endian):
//   "BMF1"  is_fixed
//   95 glyph records for codes 32..126 in order:  w  h  then w*h pixel words 0xAARRGGBB,
//   column by column (the h pixels of column 0 top to bottom, then column 1, ...).
//
// Glyph source (see FormatSource for the comment written at the top of every dump):
//   // comment
//   is_fixed 0
//   height 8
//   char 'A' 65 width 8 [height H]
//   ########      <- H rows (the font's height unless the glyph gives its own) of exactly
//   #......#         W characters: '#' ink 0xFFFFFFFF, '.' background 0x00000000
//   ...
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bevel::bmf {

inline constexpr int kFirstCode = 32;
inline constexpr int kLastCode = 126;
inline constexpr int kGlyphCount = kLastCode - kFirstCode + 1;
inline constexpr uint32_t kInk = 0xFFFFFFFFu;
inline constexpr uint32_t kBackground = 0x00000000u;
// Larger widths or heights are taken as a corrupt file or a typo, never allocated.
inline constexpr int kMaxGlyphSide = 1024;
// Neither a font nor its source comes anywhere near this; anything bigger is not ours.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

struct Glyph {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> pixels;  // row by row: pixels[y * w + x] (the file is column by column)

  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }

  friend bool operator==(const Glyph&, const Glyph&) = default;
};

struct Font {
  int is_fixed = 0;
  std::array<Glyph, kGlyphCount> glyphs;  // glyphs[code - kFirstCode]

  Glyph& ForCode(int code) { return glyphs[code - kFirstCode]; }
  const Glyph& ForCode(int code) const { return glyphs[code - kFirstCode]; }

  friend bool operator==(const Font&, const Font&) = default;
};

// "'A' (65)": how messages name a character.
std::string DescribeCode(int code);

// Parses glyph source. On failure returns false and sets `error` to
// "NAME:LINE: what is wrong"; `font` then holds whatever was read before the mistake.
bool ParseSource(std::string_view text, const std::string& name, Font& font, std::string* error);

// Writes `font` as glyph source that ParseSource reads back. Pixels other than ink and
// background cannot be written exactly: they become '#' when their alpha is at least 128,
// '.' otherwise, and the comment at the top says how many there were.
std::string FormatSource(const Font& font, const std::string& origin);

std::vector<uint8_t> EncodeBmf(const Font& font);

// Reads a BMF1 file held in memory. Every size is checked against what is left of the
// data before anything is allocated from it. On failure returns false and sets `error`
// to "NAME: what is wrong".
bool DecodeBmf(const std::vector<uint8_t>& bytes, const std::string& name, Font& font,
               std::string* error);

// Whole-file helpers; on failure they return false and set `error` to "PATH: reason".
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string* error);
bool WriteFileBytes(const std::string& path, const void* data, std::size_t size,
                    std::string* error);

}  // namespace bevel::bmf
