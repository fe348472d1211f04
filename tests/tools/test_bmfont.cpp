// The font tool's BMF1 code, and the demonstration font built from assets/font.txt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tools/bmf_io.hpp"

namespace bevel::bmf {
namespace {

// --- the demonstration font -------------------------------------------------------------

struct Built {
  std::string error;  // empty when the source compiled
  Font font;
  // Stays empty when reading or parsing failed, which is why the tests check `error` first.
  std::vector<uint8_t> bytes;
};

// assets/font.txt compiled once for all the tests below.
const Built& Demo() {
  // A function-local static runs the lambda once, on the first call, whichever test that is. A
  // failed read or parse is kept too, so later tests see the same error.
  static const Built built = [] {
    Built b;
    std::vector<uint8_t> source;
    if (!ReadFileBytes(BEVEL_FONT_SOURCE, source, &b.error)) return b;
    const std::string text(source.begin(), source.end());
    if (ParseSource(text, BEVEL_FONT_SOURCE, b.font, &b.error)) b.bytes = EncodeBmf(b.font);
    return b;
  }();
  return built;
}

const Glyph& DemoGlyph(char c) { return Demo().font.ForCode(static_cast<unsigned char>(c)); }

std::string Name(int code) { return DescribeCode(code); }

bool HasInk(const Glyph& g, int x, int y) { return g.At(x, y) == kInk; }

bool ColumnHasInk(const Glyph& g, int x) {
  for (int y = 0; y < g.h; ++y) {
    if (HasInk(g, x, y)) return true;
  }
  return false;
}

bool RowHasInk(const Glyph& g, int y) {
  for (int x = 0; x < g.w; ++x) {
    if (HasInk(g, x, y)) return true;
  }
  return false;
}

// The size follows from the width table of the next test: its widths add up to 596 columns, times
// 8 rows makes 4768 pixels, and 8 + 95 * 8 + 4768 * 4 = 19840. Widening one glyph by a column adds
// 32 bytes, so this number changes together with that table.
TEST(DemoFont, CompilesToAFileOfTheExpectedSize) {
  const Built& demo = Demo();
  ASSERT_EQ(demo.error, "");
  // 8 header bytes, 95 width/height pairs, 4768 pixel words.
  ASSERT_EQ(demo.bytes.size(), 19840u);
  EXPECT_EQ(std::string(demo.bytes.begin(), demo.bytes.begin() + 4), "BMF1");
  EXPECT_EQ(std::vector<uint8_t>(demo.bytes.begin() + 4, demo.bytes.begin() + 8),
            (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(demo.font.is_fixed, 0);

  Font decoded;
  std::string error;
  ASSERT_TRUE(DecodeBmf(demo.bytes, "font.bmf", decoded, &error)) << error;
  EXPECT_EQ(decoded, demo.font);
}

TEST(DemoFont, GlyphWidthsAndHeights) {
  ASSERT_EQ(Demo().error, "");
  struct WidthClass {
    int width;
    std::string chars;
  };
  const WidthClass kWidths[] = {
      {2, "!'.:Ii|"},
      {3, "(),;`"},
      {4, "\"1[]{}"},
      {5, "<>"},
      {6, " $*+-=^~abcdefghjklmnopqrstuvwxyz"},
      {7, "?"},
      {8, "#%&/\\_@023456789ABCDEFGHJKLMNOPQRSTUVWXYZ"},
  };
  // Every character is in exactly one class, so the table itself leaves nothing out.
  std::vector<int> listed(kGlyphCount, 0);
  // Counts how often each character is listed, at index code minus 32: 'A' lands at 33. A
  // forgotten character leaves a 0 and one put in two classes leaves a 2, and both fail in the
  // loop below.
  for (const WidthClass& wc : kWidths) {
    for (char c : wc.chars) {
      ++listed[static_cast<unsigned char>(c) - kFirstCode];
      EXPECT_EQ(DemoGlyph(c).w, wc.width) << Name(static_cast<unsigned char>(c));
    }
  }
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    EXPECT_EQ(listed[code - kFirstCode], 1) << Name(code) << " in the width table";
    EXPECT_EQ(Demo().font.ForCode(code).h, 8) << Name(code);
  }
}

TEST(DemoFont, PixelsAreInkOrBackgroundAndEveryGlyphButSpaceHasInk) {
  ASSERT_EQ(Demo().error, "");
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const Glyph& g = Demo().font.ForCode(code);
    bool ink = false;
    // Only these two values may occur; a blank glyph other than the space fails after the loop,
    // and so does ink in the space.
    for (uint32_t p : g.pixels) {
      EXPECT_TRUE(p == kInk || p == kBackground) << Name(code) << std::hex << " has pixel " << p;
      ink = ink || p == kInk;
    }
    EXPECT_EQ(ink, code != ' ') << Name(code);
  }
}

TEST(DemoFont, LastColumnIsTheGapAndTheBottomRowIsOnlyForCommaAndUnderscore) {
  ASSERT_EQ(Demo().error, "");
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const Glyph& g = Demo().font.ForCode(code);
    // Without at least one column, g.w - 1 would be -1 and the gap check would read outside the
    // glyph; without 8 rows, so would the look at row 7.
    ASSERT_GE(g.w, 1) << Name(code);
    ASSERT_EQ(g.h, 8) << Name(code);
    EXPECT_FALSE(ColumnHasInk(g, g.w - 1)) << Name(code) << " inks its gap column";
    const bool uses_bottom = code == ',' || code == '_';
    // An equality, so it works both ways: the comma and the underscore must reach row 7, and the
    // other glyphs must leave it blank.
    EXPECT_EQ(RowHasInk(g, 7), uses_bottom) << Name(code) << " and the bottom row";
  }
}

// Where the ink starts and ends vertically: one cap height, one x-height, one baseline.
TEST(DemoFont, LettersAndDigitsShareCapHeightXHeightAndBaseline) {
  ASSERT_EQ(Demo().error, "");
  struct Band {
    std::string chars;
    int top;     // first row with ink
    int bottom;  // last row with ink
  };
  const Band kBands[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 6},
      {"0123456789", 0, 6},
      {"bdfhkl", 0, 6},  // ascenders reach the cap height
      {"ij", 0, 6},      // the dot sits on row 0
      {"t", 1, 6},
      {"acegmnopqrsuvwxyz", 2, 6},  // x-height; g p q y too, since there are no descenders
  };
  for (const Band& band : kBands) {
    for (char c : band.chars) {
      const Glyph& g = DemoGlyph(c);
      // -1 stands for no ink found. The first inked row sets top once and each later one moves
      // bottom, so gaps between rows do not matter: for 'i' the dot gives top 0 and the foot gives
      // bottom 6. A blank glyph leaves both at -1 and fails.
      int top = -1, bottom = -1;
      for (int y = 0; y < g.h; ++y) {
        if (!RowHasInk(g, y)) continue;
        if (top < 0) top = y;
        bottom = y;
      }
      EXPECT_EQ(top, band.top) << "top of " << Name(static_cast<unsigned char>(c));
      EXPECT_EQ(bottom, band.bottom) << "bottom of " << Name(static_cast<unsigned char>(c));
    }
  }
}

// The ink of a glyph cut to its bounding box, as rows of '#' and '.'.
std::vector<std::string> InkShape(const Glyph& g) {
  // The box starts inside out, so that the first inked pixel sets all four edges. For a glyph with
  // no ink, y0 stays at g.h and y1 at -1, the row loop does not run and the result is an empty
  // vector.
  int x0 = g.w, x1 = -1, y0 = g.h, y1 = -1;
  for (int y = 0; y < g.h; ++y) {
    for (int x = 0; x < g.w; ++x) {
      if (!HasInk(g, x, y)) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  std::vector<std::string> rows;
  for (int y = y0; y <= y1; ++y) {
    std::string row;
    for (int x = x0; x <= x1; ++x) row += HasInk(g, x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(DemoFont, LookAlikesHaveDifferentShapes) {
  ASSERT_EQ(Demo().error, "");
  // Compared by shape alone, wherever it sits in its cell: a reader has only the shape.
  const char kPairs[][2] = {
      {'I', 'l'}, {'I', '1'},  {'I', '|'}, {'I', 'i'}, {'l', '1'}, {'l', '|'}, {'1', '|'},
      {'i', '|'}, {'i', 'l'},  {'!', 'i'}, {'O', '0'}, {'o', '0'}, {'O', 'Q'}, {',', '.'},
      {';', ':'}, {'\'', '`'}, {'g', 'q'}, {'g', 'y'}, {'q', 'p'}, {'S', '5'}, {'B', '8'},
      {'Z', '2'}, {'-', '_'},  {'[', '{'}, {'(', '['}, {'/', 'l'}, {'u', 'v'}, {'n', 'h'},
  };
  for (const auto& pair : kPairs) {
    EXPECT_NE(InkShape(DemoGlyph(pair[0])), InkShape(DemoGlyph(pair[1])))
        << pair[0] << " and " << pair[1] << " look the same";
  }
}

TEST(DemoFont, CommaHangsBelowTheBaselineAndFullStopSitsOnIt) {
  ASSERT_EQ(Demo().error, "");
  EXPECT_TRUE(RowHasInk(DemoGlyph(','), 6));
  EXPECT_TRUE(RowHasInk(DemoGlyph(','), 7));
  EXPECT_TRUE(RowHasInk(DemoGlyph('.'), 6));
  EXPECT_FALSE(RowHasInk(DemoGlyph('.'), 7));
}

// Goes from bytes to Font to source text to Font to bytes. The text is made from the decoded file
// and not from the parsed assets/font.txt, so it can hold only what the file holds, and comparing
// bytes at the end catches a loss on the way.
TEST(DemoFont, CompileDumpCompileGivesTheSameBytes) {
  const Built& demo = Demo();
  ASSERT_EQ(demo.error, "");
  Font from_file;
  std::string error;
  ASSERT_TRUE(DecodeBmf(demo.bytes, "font.bmf", from_file, &error)) << error;
  const std::string dumped = FormatSource(from_file, "font.bmf");
  Font again;
  ASSERT_TRUE(ParseSource(dumped, "dump.txt", again, &error)) << error;
  EXPECT_EQ(EncodeBmf(again), demo.bytes);
}

// --- BMF1 encoding ------------------------------------------------------------------------

// Every glyph 1×1 background, except as changed by the caller.
Font SmallFont() {
  // Each glyph then takes 12 bytes in the file, 8 for its size and 4 for its pixel, so the glyph
  // with code c starts at byte 8 + 12 * (c - 32). The cases for bad files count on these offsets.
  Font font;
  for (Glyph& g : font.glyphs) g = Glyph{1, 1, {kBackground}};
  return font;
}

// The lower three bytes fit an int after shifting, but a top byte of 0x80 or more shifted by 24
// would not, hence the uint32_t. The caller must keep at + 3 inside the vector.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

TEST(Bmf1, PixelsAreWrittenColumnByColumnInLittleEndian) {
  Font font = SmallFont();
  // A negative value shows that the sign survives: -2 is stored as 0xFFFFFFFE.
  font.is_fixed = -2;
  // 'space' is 2 wide, 3 high: pixel (x, y) holds 0x11000000 * (1 + x) + y.
  Glyph& g = font.ForCode(' ');
  g = Glyph{2, 3, {}};
  // Glyph pixels run row by row in memory, so the loop pushes 0x11000000, 0x22000000, 0x11000001
  // and so on, while the file must hold the whole of column 0 before column 1. With six different
  // values, swapping the two orders cannot go unseen.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) g.pixels.push_back(0x11000000u * (1 + x) + y);
  }
  const std::vector<uint8_t> bytes = EncodeBmf(font);
  ASSERT_EQ(bytes.size(), 8u + 8 + 6 * 4 + 94 * 12);
  EXPECT_EQ(WordAt(bytes, 4), 0xFFFFFFFEu);  // is_fixed
  EXPECT_EQ(WordAt(bytes, 8), 2u);           // w
  EXPECT_EQ(WordAt(bytes, 12), 3u);          // h
  const uint32_t kColumnOrder[] = {0x11000000, 0x11000001, 0x11000002,
                                   0x22000000, 0x22000001, 0x22000002};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(WordAt(bytes, 16 + 4 * i), kColumnOrder[i]) << i;
  EXPECT_EQ(bytes[16], 0x00);  // lowest byte first
  EXPECT_EQ(bytes[19], 0x11);

  Font decoded;
  std::string error;
  ASSERT_TRUE(DecodeBmf(bytes, "t.bmf", decoded, &error)) << error;
  EXPECT_EQ(decoded, font);
}

TEST(Bmf1, EmptyGlyphsAreAllowed) {
  Font font = SmallFont();
  // Neither glyph has a pixel, yet their sizes differ, so comparing the fonts shows that 0x8 and
  // 5x0 keep both numbers instead of shrinking to 0x0, in the binary form and then in the source
  // text.
  font.ForCode('A') = Glyph{0, 8, {}};
  font.ForCode('B') = Glyph{5, 0, {}};
  Font decoded;
  std::string error;
  ASSERT_TRUE(DecodeBmf(EncodeBmf(font), "t.bmf", decoded, &error)) << error;
  EXPECT_EQ(decoded, font);
  ASSERT_TRUE(ParseSource(FormatSource(font, "t.bmf"), "t.txt", decoded, &error)) << error;
  EXPECT_EQ(decoded, font);
}

// Takes the bytes by value, so the caller's vector stays whole and calls can be nested to change
// two fields. The value is written lowest byte first, as the format has it.
std::vector<uint8_t> WithWord(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(Bmf1, BadFilesAreRefusedWithAClearMessage) {
  const std::vector<uint8_t> good = EncodeBmf(SmallFont());  // 8 + 95 × 12 bytes
  ASSERT_EQ(good.size(), 1148u);
  std::vector<uint8_t> wrong_magic = good;
  std::memcpy(wrong_magic.data(), "BMF2", 4);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  // Offsets follow from the 12-byte records: '#' is the fourth glyph, at 8 + 3 * 12 = 44, and a
  // file cut 4 bytes later lacks room for its 8-byte size. The space has its width at byte 8 and
  // its height at 12, and 1148 - 16 = 1132 bytes follow. A width of 2147483647 needs 8589934588
  // bytes, more than 32 bits can count, so the product has to be computed in a wider type.
  const Case kCases[] = {
      {"empty", {}, "f.bmf: too short for a BMF1 font (0 bytes; the header alone is 8)"},
      {"header cut", Cut(good, 7), "f.bmf: too short for a BMF1 font (7 bytes"},
      {"wrong magic", wrong_magic, "f.bmf: not a BMF1 font (it starts with \"BMF2\""},
      {"no glyphs", Cut(good, 8), "f.bmf: truncated: glyph ' ' (32) at byte 8 has no room"},
      {"size cut", Cut(good, 8 + 3 * 12 + 4), "truncated: glyph '#' (35) at byte 44 has no room"},
      {"pixels cut", Cut(good, good.size() - 1),
       "truncated: glyph '~' (126) at byte 1136 (1x1) needs 4 bytes of pixels, only 3 are left"},
      {"negative width", WithWord(good, 8, 0xFFFFFFFF),
       "' ' (32) at byte 8 has a negative size -1x1"},
      {"negative height", WithWord(good, 12 + 12, 0x80000000),
       "'!' (33) at byte 20 has a negative size 1x-2147483648"},
      {"huge width, no pixels", WithWord(good, 8, 0x7FFFFFFF),
       "(2147483647x1) needs 8589934588 bytes of pixels, only 1132 are left"},
      {"tall, no pixels", WithWord(good, 12, 1025),
       "(1x1025) needs 4100 bytes of pixels, only 1132 are left"},
      {"largest size, no pixels", WithWord(WithWord(good, 8, 1024), 12, 1024),
       "(1024x1024) needs 4194304 bytes of pixels, only 1132 are left"},
  };
  for (const Case& c : kCases) {
    Font font;
    std::string error;
    EXPECT_FALSE(DecodeBmf(c.bytes, "f.bmf", font, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.what << ": got \"" << error << "\", wanted \"" << c.message << "\"";
  }
}

// Base glyphs of any size the file holds are read, as the toolkit's loader reads them.
TEST(Bmf1, BaseGlyphsLargerThanSourceAllowsAreRead) {
  Font font = SmallFont();
  // 1500 and 1100 are above the limit of 1024 that the source parser sets for widths and heights;
  // the binary reader must take them, since their pixels are there.
  font.ForCode('A') = Glyph{1500, 2, std::vector<uint32_t>(3000, kInk)};
  font.ForCode('B') = Glyph{1, 1100, std::vector<uint32_t>(1100, kBackground)};
  Font back;
  std::string error;
  ASSERT_TRUE(DecodeBmf(EncodeBmf(font), "big.bmf", back, &error)) << error;
  EXPECT_EQ(back, font);
}

// --- glyph source ---------------------------------------------------------------------------

TEST(Source, DumpWritesOddPixelsByTheirAlphaAndKeepsOddHeights) {
  Font font = SmallFont();
  font.is_fixed = 7;
  // Alpha is the top byte: 0x80 is 128 and becomes '#', 0x7F is 127 and becomes '.', 0x12 is 18
  // and becomes '.' too. Only kInk is a regular pixel here, which gives the 3 odd ones counted in
  // the dump's note.
  font.ForCode('A') = Glyph{4, 1, {0x80000000, 0x7FFFFFFF, kInk, 0x12345678}};
  font.ForCode('B') = Glyph{2, 3, {kInk, kBackground, kBackground, kInk, kInk, kInk}};
  const std::string text = FormatSource(font, "odd.bmf");
  EXPECT_NE(text.find("dumped from odd.bmf"), std::string::npos);
  EXPECT_NE(text.find("alpha is 128 or more"), std::string::npos);
  EXPECT_NE(text.find("(3 such pixels in this font)"), std::string::npos);
  EXPECT_NE(text.find("height 1\n"), std::string::npos);
  EXPECT_NE(text.find("char 'A' 65 width 4\n#.#.\n"), std::string::npos);
  EXPECT_NE(text.find("char 'B' 66 width 2 height 3\n#.\n.#\n##\n"), std::string::npos);

  Font back;
  std::string error;
  ASSERT_TRUE(ParseSource(text, "odd.txt", back, &error)) << error;
  EXPECT_EQ(back.is_fixed, 7);
  // The odd pixels come back as plain ink or background, so a dump loses their exact values, while
  // 'B' returns unchanged.
  EXPECT_EQ(back.ForCode('A'), (Glyph{4, 1, {kInk, kBackground, kInk, kBackground}}));
  EXPECT_EQ(back.ForCode('B'), font.ForCode('B'));
}

// A complete, valid source: every glyph 2×2 with a diagonal, except those left out.
std::string FullSource(const std::string& leave_out = "") {
  std::string text = "is_fixed 0\nheight 2\n";
  // Each glyph takes 4 lines, a blank one, the heading and two rows, after the 2 header lines.
  // Leaving out 'A', 'B' and '~' makes 2 + 4 * 92 = 370 lines, the number that the end-of-file
  // case below expects.
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (leave_out.find(static_cast<char>(code)) != std::string::npos) continue;
    text += "\nchar '" + std::string(1, static_cast<char>(code)) + "' " + std::to_string(code) +
            " width 2\n#.\n.#\n";
  }
  return text;
}

TEST(Source, AcceptsCommentsBlankLinesOwnHeightsAndAnyOrder) {
  // Mixes both kinds of line ending, pads a row with spaces and puts 'B' before 'A' and the space.
  // The space has width 0, so its two rows have no characters and look like blank lines.
  std::string text =
      "// comment\n\n  // indented comment\r\nis_fixed 1\r\nheight 2\n"
      "char 'B' 66 width 3 height 1\n#.#\n"
      "char 'A' 65 width 1\n#\n.   \n"
      "char ' ' 32 width 0\n\n\n";
  // A second header would be refused as a repeat, so the two header lines are cut off and only the
  // other 92 glyphs are appended.
  text += FullSource(" AB").substr(std::string("is_fixed 0\nheight 2\n").size());
  Font font;
  std::string error;
  ASSERT_TRUE(ParseSource(text, "ok.txt", font, &error)) << error;
  EXPECT_EQ(font.is_fixed, 1);
  EXPECT_EQ(font.ForCode('B'), (Glyph{3, 1, {kInk, kBackground, kInk}}));
  EXPECT_EQ(font.ForCode('A'), (Glyph{1, 2, {kInk, kBackground}}));
  EXPECT_EQ(font.ForCode(' '), (Glyph{0, 2, {}}));
  EXPECT_EQ(font.ForCode('~'), (Glyph{2, 2, {kInk, kBackground, kBackground, kInk}}));
}

TEST(Source, MistakesAreReportedWithFileLineAndWhat) {
  const std::string head = "is_fixed 0\nheight 2\n";  // lines 1 and 2
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  // Line numbers check where a mistake is noticed: missing rows are reported at the line that ends
  // the glyph too early, with the heading's line in brackets. The first 11 characters of the
  // header text are the is_fixed line with its newline, so substr(11) drops that line and
  // substr(0, 11) keeps only it. With no glyphs at all, 8 are named and 87 counted, together 95.
  const Case kCases[] = {
      {"row too long", head + "char 'A' 65 width 3\n###\n####\n",
       "bad.txt:5: row 2 of 'A' (65) is 4 pixels long, but the glyph is declared 3 wide"},
      {"row too short", head + "char 'A' 65 width 3\n##\n",
       "bad.txt:4: row 1 of 'A' (65) is 2 pixels long, but the glyph is declared 3 wide"},
      {"stray character", head + "char 'A' 65 width 3\n#o#\n",
       "bad.txt:4: row 1 of 'A' (65): 'o' at column 2; rows hold only '#' (ink) and '.'"},
      {"tab in a row", head + "char 'A' 65 width 3\n#\t#\n", "'\\x09' at column 2"},
      {"rows missing before the next glyph",
       head + "char 'A' 65 width 1\n#\nchar 'B' 66 width 1\n#\n#\n",
       "bad.txt:5: 'A' (65) (line 3) has only 1 of its 2 rows"},
      {"blank line among the rows", head + "char 'A' 65 width 1\n#\n\n#\n",
       "bad.txt:5: 'A' (65) (line 3) has only 1 of its 2 rows (blank line)"},
      {"comment among the rows", head + "char 'A' 65 width 1\n#\n// note\n#\n",
       "bad.txt:5: 'A' (65) (line 3) has only 1 of its 2 rows (comments go between glyphs"},
      {"rows missing at the end", head + "char 'A' 65 width 1\n#\n",
       "bad.txt:4: end of file: 'A' (65) (line 3) has only 1 of its 2 rows"},
      {"a row too many", head + "char 'A' 65 width 1\n#\n#\n#\n",
       "bad.txt:6: a row of pixels outside any glyph: 'A' (65) (line 3) already has its 2 rows"},
      {"rows before any glyph", head + "##\n", "bad.txt:3: a row of pixels before the first"},
      {"duplicate", head + "char 'A' 65 width 1\n#\n#\n\nchar 'A' 65 width 1\n#\n#\n",
       "bad.txt:7: a second glyph for 'A' (65) (the first is at line 3)"},
      {"missing characters", FullSource("AB~"),
       "bad.txt:370: end of file: no glyph for 'A' (65), 'B' (66), '~' (126)"},
      {"many missing", head,
       "no glyph for ' ' (32), '!' (33), '\"' (34), '#' (35), '$' (36), "
       "'%' (37), '&' (38), ''' (39) and 87 more"},
      {"empty source", "", "bad.txt:1: end of file: no 'is_fixed' line"},
      {"no is_fixed", FullSource().substr(11), "no 'is_fixed' line"},
      {"second is_fixed", head + "is_fixed 1\n",
       "bad.txt:3: a second 'is_fixed' line (the first is at line 1)"},
      {"is_fixed not a number", "is_fixed no\n", "bad.txt:1: expected 'is_fixed N'"},
      {"is_fixed with more", "is_fixed 0 1\n", "bad.txt:1: expected 'is_fixed N'"},
      {"height too big", "height 1025\n", "bad.txt:1: expected 'height N' with N from 0 to 1024"},
      {"height after a glyph", head.substr(0, 11) + "char 'A' 65 width 1 height 1\n#\nheight 2\n",
       "bad.txt:4: the 'height' line must come before the first glyph"},
      {"no height at all", "is_fixed 0\nchar 'A' 65 width 1\n#\n",
       "bad.txt:2: no height for 'A' (65): add 'height H'"},
      {"unquoted character", head + "char A 65 width 1\n",
       "bad.txt:3: expected a character in single quotes after 'char'"},
      {"two characters quoted", head + "char 'AB' 65 width 1\n",
       "expected a character in single quotes"},
      {"no code", head + "char 'A' width 1\n", "bad.txt:3: expected the character code after 'A'"},
      {"code out of range", head + "char 'A' 200 width 1\n",
       "bad.txt:3: code 200 is outside 32..126"},
      {"code and character disagree", head + "char 'A' 66 width 1\n",
       "bad.txt:3: 'A' does not match code 66, which is 'B' (66)"},
      {"no width", head + "char 'A' 65 2\n", "bad.txt:3: expected 'width W' after the code"},
      {"negative width", head + "char 'A' 65 width -1\n",
       "bad.txt:3: the width must be a whole number from 0 to 1024"},
      {"width not a number", head + "char 'A' 65 width x\n", "the width must be a whole number"},
      {"bad own height", head + "char 'A' 65 width 1 height 2000\n",
       "bad.txt:3: the height must be a whole number from 0 to 1024"},
      {"junk after the header", head + "char 'A' 65 width 1 bold\n",
       "bad.txt:3: unexpected \"bold\" at the end of the char line"},
      {"unknown line", head + "colour red\n",
       "bad.txt:3: unrecognised line \"colour red\" (expected 'is_fixed', 'height', 'char'"},
  };
  for (const Case& c : kCases) {
    Font font;
    std::string error;
    EXPECT_FALSE(ParseSource(c.text, "bad.txt", font, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.what << ": got \"" << error << "\", wanted \"" << c.message << "\"";
  }
}

// Each failure names the file and, where the system gave one, its reason.
TEST(Files, FailuresSayWhatFailedAndWhy) {
  // The folder exists, so it can stand in the way of a file. The expected messages are joined from
  // the same string, so a slash at its end does no harm.
  const std::string dir = ::testing::TempDir();
  struct Case {
    const char* what;
    bool write;
    std::string path;
    std::string message;
  };
  // The reasons in brackets are the C library's texts for the system error, and /dev/full is a
  // Linux device that can be opened but refuses writes for lack of space. With only 3 bytes, a
  // buffered writer may not learn of this until it flushes or closes the file.
  const Case cases[] = {
      {"a missing file", false, "/nonexistent/font.bmf",
       "/nonexistent/font.bmf: cannot open (No such file or directory)"},
      {"a folder", false, dir, dir + ": not a regular file"},
      {"a missing folder", true, dir + "/no-such-folder/out.bmf",
       dir + "/no-such-folder/out.bmf: cannot open for writing (No such file or directory)"},
      {"a folder in the way", true, dir, dir + ": cannot open for writing (Is a directory)"},
      {"a full disk", true, "/dev/full", "/dev/full: write failed (No space left on device)"},
  };
  const uint8_t data[] = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(c.write ? WriteFileBytes(c.path, data, sizeof data, &error)
                         : ReadFileBytes(c.path, bytes, &error));
    // Compared in full, unlike the tables above, so the wording and the path must match exactly.
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace bevel::bmf
