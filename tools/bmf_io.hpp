// BMF1 bitmap fonts for the font tool: the binary file and its readable glyph source.
//
// BMF1 file (every integer 32-bit little-endian):
//   "BMF1"  is_fixed
//   95 glyph records for codes 32..126 in order:  w  h  then w*h pixel words 0xAARRGGBB,
//   column by column (the h pixels of column 0 top to bottom, then column 1, ...).
//   Optionally an extension block with glyphs for other code points (docs/font-format.md):
//   "BMFX"  version 1  count, then per glyph:  code point  w  h  then w*h pixel words.
//
// Glyph source (see FormatSource for the comment written at the top of every dump):
//   // comment
//   is_fixed 0
//   height 8
//   char 'A' 65 width 8 [height H]
//   ########      <- H rows (the font's height unless the glyph gives its own) of exactly
//   #......#         W characters: '#' ink 0xFFFFFFFF, '.' background 0x00000000
//   ...
//   U+00E9 width 6 [height H]   <- a glyph beyond ASCII, its rows as above
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "font/bmf_format.hpp"

namespace bevel::bmf {

inline constexpr int kFirstCode = bmf_format::kFirstCode;
inline constexpr int kLastCode = bmf_format::kLastCode;
inline constexpr int kGlyphCount = bmf_format::kGlyphCount;
inline constexpr int kLastCodePoint = 0x10FFFF;
inline constexpr uint32_t kInk = 0xFFFFFFFFu;
inline constexpr uint32_t kBackground = 0x00000000u;
// The largest width or height that glyph source and the importers take: beyond it, a typo.
// A BMF1 file's glyphs may be of any size its bytes hold, as the toolkit's loader takes them.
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
  std::map<int, Glyph> extras;            // code points 127..0x10FFFF, in the extension block

  Glyph& ForCode(int code) { return glyphs[code - kFirstCode]; }
  const Glyph& ForCode(int code) const { return glyphs[code - kFirstCode]; }
  // The glyph for any code point, base or extra; nullptr when the font has none.
  const Glyph* Find(int code) const;
  // The tallest base glyph: no extra glyph may be taller.
  int BaseHeight() const;

  friend bool operator==(const Font&, const Font&) = default;
};

// "'A' (65)" for codes 32..126, "U+00E9" for any other: how messages name a character.
std::string DescribeCode(int code);

// The UTF-8 bytes of a code point (0..0x10FFFF).
std::string Utf8(int code_point);

// A list of code points and ranges, as in "32-126,0xA0-0x17F,0x400": decimal or 0x hex,
// ranges inclusive. Returns false with `error` ("what is wrong") when malformed.
using CodeRanges = std::vector<std::pair<int, int>>;
bool ParseRanges(std::string_view text, CodeRanges& ranges, std::string* error);
// 32..126 and Latin-1 (0xA0..0xFF): what the importers take when no list is given.
CodeRanges DefaultRanges();
// Every code point of `ranges` once, ascending; the 95 base codes always included.
std::vector<int> CodesOf(const CodeRanges& ranges);
// "U+0100, U+0101 and 12 more": code points for a message.
std::string DescribeCodes(const std::vector<int>& codes);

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
// to "NAME: what is wrong". Bytes after the 95th glyph that are not a well-formed extension
// block are ignored as a whole, as the toolkit's loader ignores them: `font` then has no extra
// glyphs and `ignored` (when given) says "NAME: byte N: what is wrong".
bool DecodeBmf(const std::vector<uint8_t>& bytes, const std::string& name, Font& font,
               std::string* error, std::string* ignored = nullptr);

// Whole-file helpers; on failure they return false and set `error` to "PATH: what failed", with
// the system's reason in brackets where the system gave one.
// A regular file that can be looked at, or false with "PATH: cannot open (reason)".
bool IsRegularFile(const std::string& path, std::string* error);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string* error);
bool WriteFileBytes(const std::string& path, const void* data, std::size_t size,
                    std::string* error);

}  // namespace bevel::bmf
