// The font tool beyond ASCII: the extension block, U+XXXX glyph source, code-point lists, the
// BDF importer (on a small font of our own) and FreeType rasterizing (on a Debian font).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bdf_import.hpp"
#include "tools/bmf_io.hpp"
#include "tools/rasterize.hpp"

namespace bevel::bmf {
namespace {

// Every base glyph 2×3 background, with a few extras.
Font FontWithExtras() {
  Font font;
  for (Glyph& g : font.glyphs) g = Glyph{2, 3, std::vector<uint32_t>(6, kBackground)};
  // The pixel values 1 to 5 are neither ink nor background; the binary form has to carry them
  // unchanged. The codes rise from one extra to the next, the order the block must have, and the
  // last glyph is 0x0, so a record without pixels is tested as well.
  font.extras[0xE9] = Glyph{3, 3, {kInk, kBackground, kInk, 1, 2, 3, 4, 5, 0x80FFFFFF}};
  font.extras[0x416] = Glyph{1, 2, {kInk, kInk}};
  font.extras[0x1F600] = Glyph{0, 0, {}};
  return font;
}

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

std::vector<uint8_t> WithWord(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

TEST(Extension, WrittenAfterTheBaseAndReadBack) {
  const Font font = FontWithExtras();
  const std::vector<uint8_t> bytes = EncodeBmf(font);
  // The base part is 8 + 95 * 32 = 3048 bytes. The block adds 12 for its header and 12 per glyph
  // plus pixels: 48 for the 3x3 glyph, 20 for the 1x2 one and 12 for the empty one, 3140 bytes in
  // all.
  const size_t block = 8 + 95 * (8 + 6 * 4);
  ASSERT_EQ(bytes.size(), block + 12 + (12 + 36) + (12 + 8) + 12);
  EXPECT_EQ(std::string(bytes.begin() + block, bytes.begin() + block + 4), "BMFX");
  EXPECT_EQ(WordAt(bytes, block + 4), 1u);       // version
  EXPECT_EQ(WordAt(bytes, block + 8), 3u);       // count
  EXPECT_EQ(WordAt(bytes, block + 12), 0xE9u);   // first code point
  EXPECT_EQ(WordAt(bytes, block + 16), 3u);      // its width
  EXPECT_EQ(WordAt(bytes, block + 24 + 4), 1u);  // column 0, row 1: pixel (0, 1)

  Font back;
  std::string error, ignored;
  // `error` is for a base font that cannot be read, `ignored` for a block that was dropped while
  // the base still loads, so here it has to stay empty.
  ASSERT_TRUE(DecodeBmf(bytes, "x.bmf", back, &error, &ignored)) << error;
  EXPECT_EQ(ignored, "");
  EXPECT_EQ(back, font);
  // A font without extras is the base format, byte for byte.
  Font plain = font;
  plain.extras.clear();
  EXPECT_EQ(EncodeBmf(plain).size(), block);
}

TEST(Extension, MalformedBlocksAreIgnoredAndSaidWhereAndWhat) {
  const std::vector<uint8_t> good = EncodeBmf(FontWithExtras());
  const size_t block = 8 + 95 * (8 + 6 * 4);
  std::vector<uint8_t> junk(good.begin(), good.begin() + block);
  junk.push_back('x');
  // The offsets come from the layout above: version at 3048 + 4, count at + 8, the first record at
  // + 12 with code, width and height in that order, and the second one 48 bytes later at 3108.
  // Removing 13 bytes from the end takes the whole 12-byte third record and one byte of the second
  // glyph's pixels, which leaves 7 of 8.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"one stray byte", junk,
       "x.bmf: byte 3048: 1 bytes after the last glyph are not an extension block"},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + block + 6),
       "x.bmf: byte 3048: the extension block's header is cut short"},
      {"version", WithWord(good, block + 4, 7), "x.bmf: byte 3052: extension block version 7"},
      {"count", WithWord(good, block + 8, 0xFFFFFFFF), "claims 4294967295 glyphs"},
      {"count too high", WithWord(good, block + 8, 4),
       "byte 3140: truncated: extra glyph 4 of 4 has no room for its code and size"},
      {"out of order", WithWord(good, block + 12, 0x500),
       "byte 3108: extra glyph 2 of 3 has code point 0x416, not above 0x500"},
      {"ASCII code", WithWord(good, block + 12, 'A'),
       "byte 3060: extra glyph 1 of 3 has code point 0x41, not above 0x7E"},
      {"too tall", WithWord(good, block + 20, 4),
       "byte 3068: extra glyph 1 of 3 (U+00E9) is 4 high, taller than the base glyphs (3)"},
      {"negative", WithWord(good, block + 16, 0xFFFFFFFF), "has a negative size -1x3"},
      {"pixels cut", std::vector<uint8_t>(good.begin(), good.end() - 13),
       "truncated: extra glyph 2 of 3 (U+0416, 1x2) needs 8 bytes of pixels, only 7 are left"},
  };
  for (const Case& c : cases) {
    Font font;
    std::string error, ignored;
    // A bad block does not fail the load: the base font still counts. The extras are dropped as a
    // whole, so with a count of 4 the three sound glyphs before the end of the file go too.
    ASSERT_TRUE(DecodeBmf(c.bytes, "x.bmf", font, &error, &ignored)) << c.what << ": " << error;
    EXPECT_TRUE(font.extras.empty()) << c.what;
    EXPECT_NE(ignored.find(c.message), std::string::npos)
        << c.what << ": got \"" << ignored << "\", wanted \"" << c.message << "\"";
  }
}

// A complete source of 2×2 glyphs, then `extra`.
std::string Source(const std::string& extra) {
  // Three lines for each glyph and no blank ones, so the text before `extra` has 2 + 95 * 3 = 287
  // lines.
  std::string text = "is_fixed 0\nheight 2\n";
  for (int code = kFirstCode; code <= kLastCode; ++code)
    text += "char '" + std::string(1, static_cast<char>(code)) + "' " + std::to_string(code) +
            " width 2\n#.\n.#\n";
  return text + extra;
}

TEST(Source, ExtraGlyphsUnderUPlusHeadingsRoundTrip) {
  Font font;
  std::string error;
  ASSERT_TRUE(ParseSource(Source("\n// é\nU+00E9 width 3\n#.#\n.#.\nU+1F600 width 1 height 1\n#\n"),
                          "u.txt", font, &error))
      << error;
  ASSERT_EQ(font.extras.size(), 2u);
  EXPECT_EQ(font.extras[0xE9],
            (Glyph{3, 2, {kInk, kBackground, kInk, kBackground, kInk, kBackground}}));
  EXPECT_EQ(font.extras[0x1F600], (Glyph{1, 1, {kInk}}));
  const std::string dumped = FormatSource(font, "u.bmf");
  // The dump writes the character itself in UTF-8 as a comment over its heading; C3 A9 are the two
  // bytes of é. The parser skips comments, so the round trip depends on the U+ line and the rows
  // alone.
  EXPECT_NE(dumped.find("\n// \xC3\xA9\nU+00E9 width 3\n#.#\n.#.\n"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("U+1F600 width 1 height 1\n#\n"), std::string::npos);
  Font again;
  ASSERT_TRUE(ParseSource(dumped, "again.txt", again, &error)) << error;
  EXPECT_EQ(again, font);
}

TEST(Source, BadUPlusHeadingsAreReported) {
  const std::string base = Source("");
  // Gives 288, so the second heading in the duplicate case is at 291, after the first heading and
  // its two rows.
  const int first = 1 + 2 + 95 * 3;  // the line after the base glyphs
  const std::string at = "u.txt:" + std::to_string(first) + ": ";
  struct Case {
    std::string extra, message;
  } cases[] = {
      {"U+ width 1\n#\n#\n", at + "expected a hexadecimal code point after 'U+'"},
      {"U+XYZ width 1\n", at + "expected a hexadecimal code point"},
      {"U+0041 width 1\n#\n#\n", at + "code point U+0041 is not above U+007E"},
      {"U+110000 width 1\n", at + "code point U+110000 is not above U+007E and at most U+10FFFF"},
      {"U+D800 width 1\n", at + "U+D800 is a surrogate"},
      {"U+00E9 width 1\n#\n#\nU+00E9 width 1\n#\n#\n",
       "u.txt:" + std::to_string(first + 3) + ": a second glyph for U+00E9 (the first is at line " +
           std::to_string(first) + ")"},
      {"U+00E9 width 1\n#\nU+00EA width 1\n",
       "U+00E9 (line " + std::to_string(first) + ") has only 1 of its 2 rows"},
      {"U+00E9 width 1 height 3\n#\n#\n#\n",
       at + "U+00E9 is 3 pixels high, taller than the tallest glyph of codes 32..126 (2)"},
  };
  for (const Case& c : cases) {
    Font font;
    std::string error;
    EXPECT_FALSE(ParseSource(base + c.extra, "u.txt", font, &error)) << c.extra;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "got \"" << error << "\", wanted \"" << c.message << "\"";
  }
}

TEST(Ranges, ListsOfCodePointsAndRanges) {
  CodeRanges ranges;
  std::string error;
  // 65 already belongs to the base codes and is counted once, and 32-126 adds nothing to them, so
  // the sum is 95 + 3 + 1 + 1 = 100. The base comes first, which puts 0xA0 at index 95.
  ASSERT_TRUE(ParseRanges("32-126,0xA0-0xA2,0x400,U+20AC,65", ranges, &error)) << error;
  std::vector<int> codes = CodesOf(ranges);
  EXPECT_EQ(codes.size(), 95u + 3 + 1 + 1);
  EXPECT_EQ(codes[95], 0xA0);
  EXPECT_EQ(codes.back(), 0x20AC);
  // The base is always there, surrogates never.
  EXPECT_EQ(CodesOf({{0xD7FF, 0xE000}}).size(), 95u + 2);
  EXPECT_EQ(CodesOf(DefaultRanges()).size(), 95u + 96);
  for (const char* bad : {"", "x", "1-", "-5", "0x", "5-3", "0x110000", "1,,2", "12 13"})
    EXPECT_FALSE(ParseRanges(bad, ranges, &error)) << bad;
  // Parsed once more because the loop leaves `error` at the message for its last entry.
  ParseRanges("5-3", ranges, &error);
  EXPECT_EQ(error, "the range \"5-3\" ends before it starts");
  EXPECT_EQ(DescribeCodes({0x100, 0x101}), "U+0100 and U+0101");
}

// --- BDF ----------------------------------------------------------------------------------

std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
  // string. After a failed read the function goes on and returns whatever is in `bytes`.
  EXPECT_TRUE(ReadFileBytes(path, bytes, &error)) << error;
  return std::string(bytes.begin(), bytes.end());
}

const std::string kTinyBdf = std::string(BEVEL_TOOLS_TEST_DATA) + "/tiny.bdf";

bool Ink(const Glyph& g, int x, int y) { return g.At(x, y) == kInk; }

TEST(Bdf, GlyphsSitOnOneBaselineAndAdvanceByTheirDwidth) {
  Font font;
  std::vector<int> missing;
  std::string error;
  // CodesOf adds the base codes, so the import asks for those as well as the four named here.
  // 0x100 is not in the font: it goes to `missing` and gets no glyph, which leaves 3 extras and
  // makes Find return null in the loop below.
  const std::vector<int> codes =
      CodesOf({{0xE9, 0xE9}, {0x100, 0x100}, {0x3A9, 0x3A9}, {0x416, 0x416}});
  ASSERT_TRUE(ImportBdf(ReadText(kTinyBdf), "tiny.bdf", codes, font, missing, &error)) << error;
  EXPECT_EQ(missing, std::vector<int>{0x100});
  EXPECT_EQ(font.is_fixed, 1);  // SPACING "C"
  EXPECT_EQ(font.extras.size(), 3u);
  for (int code : codes) {
    if (const Glyph* g = font.Find(code)) {
      EXPECT_EQ(g->h, 7) << DescribeCode(code);  // ascent 5 + descent 2
    }
  }
  // 'A': a 4×5 box on the baseline (rows 0..4), advance 5.
  const Glyph& a = font.ForCode('A');
  // The top row of a box is the ascent less its y offset less its height. 'A' has 5 - 0 - 5 = 0,
  // 'g' has 5 + 2 - 3 = 4 and é has 5 - 4 - 1 = 0, which are the rows checked here and below.
  EXPECT_EQ(a.w, 5);
  EXPECT_TRUE(Ink(a, 0, 0) && Ink(a, 3, 4) && !Ink(a, 1, 1) && !Ink(a, 4, 0) && !Ink(a, 0, 5));
  // 'g': 3×3 at x offset 1, two rows below the baseline: rows 4..6.
  const Glyph& g = font.ForCode('g');
  EXPECT_TRUE(Ink(g, 1, 4) && Ink(g, 3, 6) && !Ink(g, 2, 5) && !Ink(g, 0, 4) && !Ink(g, 1, 3));
  // é: two pixels at x 2..3, y offset 4, one row high: row 0.
  const Glyph& e = font.extras[0xE9];
  EXPECT_EQ(e.w, 6);
  EXPECT_TRUE(Ink(e, 2, 0) && Ink(e, 3, 0) && !Ink(e, 1, 0) && !Ink(e, 2, 1));
  // Ж: seven columns wide, advance 7.
  const Glyph& zhe = font.extras[0x416];
  EXPECT_EQ(zhe.w, 7);
  EXPECT_TRUE(Ink(zhe, 6, 0) && Ink(zhe, 3, 1) && !Ink(zhe, 0, 2));
  // Ω starts one column left of its origin: that column is cut off.
  const Glyph& omega = font.extras[0x3A9];
  EXPECT_TRUE(Ink(omega, 0, 0) && Ink(omega, 4, 0) && !Ink(omega, 0, 1) && Ink(omega, 4, 1));
  // The space has no bitmap and its advance.
  EXPECT_EQ(font.ForCode(' ').w, 5);
}

TEST(Bdf, MalformedFontsFailWithFileLineAndWhat) {
  const std::string tiny = ReadText(kTinyBdf);
  // Works on a copy and changes the first place where `from` occurs. The text must be there, since
  // std::string::replace throws when find returned npos. Some patterns run on to STARTCHAR C34,
  // which pins them to the glyph just before it, '!' with code 33.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = tiny;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // ENDFONT and its newline are the 8 characters cut off in the third case. ENCODING -1 is how BDF
  // marks a glyph without a standard code, so 'A' is then absent, and a descent of -5 with the
  // ascent of 5 gives a height of 0.
  struct Case {
    const char* what;
    std::string text, message;
  } cases[] = {
      {"not BDF", "hello\n", "f.bdf:1: not a BDF font (it does not begin with STARTFONT)"},
      {"empty", "", "f.bdf:1: not a BDF font"},
      {"no end", tiny.substr(0, tiny.size() - 8), "end of file before ENDFONT"},
      {"bad box", replace("FONTBOUNDINGBOX 7 7 -1 -2", "FONTBOUNDINGBOX 7 x"),
       "f.bdf:5: a malformed FONTBOUNDINGBOX"},
      {"no box", replace("FONTBOUNDINGBOX 7 7 -1 -2", "COMMENT"), "f.bdf: no FONTBOUNDINGBOX"},
      {"huge BBX", replace("BBX 4 5 0 0", "BBX 4000 5 0 0"), "a malformed BBX"},
      {"rows missing", replace("F0\nENDCHAR\nSTARTCHAR C34", "ENDCHAR\nSTARTCHAR C34"),
       "'!' (33)) has 4 bitmap rows, its box 5"},
      {"no ENDCHAR", replace("F0\nENDCHAR\nSTARTCHAR C34", "F0\nSTARTCHAR C34"),
       "ENDCHAR missing for the glyph that starts at line"},
      {"not hex",
       replace("F0\n90\n90\n90\nF0\nENDCHAR\nSTARTCHAR C34",
               "F0\nZ0\n90\n90\nF0\nENDCHAR\nSTARTCHAR C34"),
       "'!' (33): bitmap row 2 is not hexadecimal"},
      {"bad encoding", replace("ENCODING 65", "ENCODING A"), "a malformed ENCODING"},
      {"base glyph missing", replace("ENCODING 65", "ENCODING -1"),
       "f.bdf: no glyph for 'A' (65), which every font must have"},
      {"no height", replace("FONT_DESCENT 2", "FONT_DESCENT -5"), "give no usable height"},
  };
  for (const Case& c : cases) {
    Font font;
    std::vector<int> missing;
    std::string error;
    EXPECT_FALSE(ImportBdf(c.text, "f.bdf", CodesOf(DefaultRanges()), font, missing, &error))
        << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.what << ": got \"" << error << "\", wanted \"" << c.message << "\"";
  }
}

// --- FreeType -----------------------------------------------------------------------------

const char kDejaVuMono[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

TEST(Rasterize, DejaVuSansMonoAt13Pixels) {
  if (!std::filesystem::exists(kDejaVuMono)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  Font font;
  std::vector<int> missing;
  std::string error;
  const std::vector<int> codes = CodesOf({{0xA0, 0x17F}, {0x370, 0x3FF}, {0x400, 0x4FF}});
  ASSERT_TRUE(RasterizeFont(kDejaVuMono, {13, false}, codes, font, missing, &error)) << error;
  EXPECT_EQ(font.is_fixed, 1);
  EXPECT_GT(font.extras.size(), 350u);
  for (int code : {0xFC, 0xDF, 0x142, 0x3A9, 0x3B1, 0x416, 0x44F})  // ü ß ł Ω α Ж я
    EXPECT_TRUE(font.Find(code)) << DescribeCode(code);
  for (int code : missing) EXPECT_FALSE(font.Find(code)) << DescribeCode(code);
  EXPECT_EQ(font.extras.size() + missing.size() + 95, codes.size());

  // Advances as FreeType gives them, heights all the same.
  FT_Library library;
  FT_Face face;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, kDejaVuMono, 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, 13);
  const int height = font.ForCode('A').h;
  EXPECT_GE(height, 13);
  EXPECT_LE(height, 18);
  for (int code : {int{'A'}, int{' '}, int{'g'}, 0xFC, 0x416, 0x3A9}) {
    const Glyph* g = font.Find(code);
    ASSERT_TRUE(g) << DescribeCode(code);
    // Each load reuses the face's one glyph slot, so the advance has to be read before the next
    // call.
    ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER), 0);
    // Advances are in 64ths of a pixel; adding 32 before the shift rounds to the nearest pixel:
    // 501, or 7.83 pixels, gives 533 >> 6 = 8, where the shift alone would give 7.
    EXPECT_EQ(g->w, (face->glyph->advance.x + 32) >> 6) << DescribeCode(code);
    EXPECT_EQ(g->h, height) << DescribeCode(code);
  }
  // The face goes first, because FT_Done_FreeType also discards the faces of its library and the
  // handle would then be dead.
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  // Ink where the letters are: the stem of 'I' (a pixel or more of cover) crosses its middle
  // row, its corners are empty;
  // grey levels are white with alpha, and nothing is coloured.
  auto alpha = [](const Glyph& g, int x, int y) { return g.At(x, y) >> 24; };
  const Glyph& i = font.ForCode('I');
  // A fully covered pixel has alpha 255, so the sum is over 250 for one solid column as well as
  // for a stem spread over two, such as 128 + 127.
  unsigned middle = 0;
  for (int x = 0; x < i.w; ++x) middle += alpha(i, x, height / 2);
  EXPECT_GT(middle, 250u);
  EXPECT_EQ(alpha(i, 0, 0), 0u);
  EXPECT_EQ(alpha(i, i.w - 1, height - 1), 0u);
  // At least one pixel must be partly covered, or the smoothing was not on.
  bool grey = false;
  for (const auto& [code, g] : font.extras)
    for (uint32_t p : g.pixels) {
      EXPECT_TRUE(p == 0 || (p & 0xFFFFFF) == 0xFFFFFF) << std::hex << p;
      grey = grey || ((p >> 24) > 0 && (p >> 24) < 255);
    }
  EXPECT_TRUE(grey);
  const Glyph& space = font.ForCode(' ');
  for (uint32_t p : space.pixels) EXPECT_EQ(p, 0u);

  // --mono: only ink and background.
  Font mono;
  ASSERT_TRUE(RasterizeFont(kDejaVuMono, {13, true}, CodesOf({}), mono, missing, &error)) << error;
  for (const Glyph& g : mono.glyphs)
    for (uint32_t p : g.pixels) EXPECT_TRUE(p == kInk || p == kBackground) << std::hex << p;
}

TEST(Rasterize, NonFontsFailWithTheFileAndWhat) {
  Font font;
  std::vector<int> missing;
  std::string error;
  const std::string text = std::string(BEVEL_TOOLS_TEST_DATA) + "/../CMakeLists.txt";
  EXPECT_FALSE(RasterizeFont(text, {13, false}, CodesOf({}), font, missing, &error));
  EXPECT_EQ(error, text + ": not a font that FreeType can read");
  // FreeType reads BDF too, but this one has no Unicode map.
  EXPECT_FALSE(RasterizeFont(kTinyBdf, {13, false}, CodesOf({}), font, missing, &error));
  EXPECT_EQ(error, kTinyBdf + ": the font has no Unicode character map");
  EXPECT_FALSE(RasterizeFont("/no/such.ttf", {13, false}, CodesOf({}), font, missing, &error));
  // Size 0 has to be refused before the font file is opened: this test is not skipped where the
  // font is missing, and the message must be the same there.
  EXPECT_FALSE(RasterizeFont(kDejaVuMono, {0, false}, CodesOf({}), font, missing, &error));
  EXPECT_EQ(error, std::string(kDejaVuMono) + ": the pixel size must be 1 to 256");
}

}  // namespace
}  // namespace bevel::bmf
