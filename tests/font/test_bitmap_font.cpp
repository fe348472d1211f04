// Loading BMF1 fonts, and drawing and measuring text with the demonstration font.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "font/bitmap_font.hpp"
#include "font/font_file.hpp"
#include "platform/stream.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel {
namespace {

// A BMF1 file built in memory: every glyph w×h with one pixel value, unless changed.
struct FontBytes {
  std::vector<unsigned char> bytes;
  // Writes the low byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00. The cast
  // to unsigned comes before the shift so that negative sizes are written as their two's
  // complement bytes.
  void Int(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * i)));
  }
  // The file is an 8-byte header followed by 95 glyph records. At 2 × 2 a record takes 8 + 4 × 4 =
  // 24 bytes, so the whole file has 8 + 95 × 24 = 2288.
  static FontBytes Uniform(int w, int h, uint32_t pixel = 0xFFFFFFFF, int is_fixed = 0) {
    FontBytes f;
    f.bytes = {'B', 'M', 'F', '1'};
    f.Int(is_fixed);
    for (int i = 0; i < TBitmapFont::NOCHR; ++i) f.Glyph(w, h, std::vector<uint32_t>(w * h, pixel));
    return f;
  }
  // Writes the words in the order given, which the loader takes as column by column. The count is
  // not checked against w × h, so a caller must pass exactly that many for a well-formed record.
  void Glyph(int w, int h, const std::vector<uint32_t>& words) {
    Int(w);
    Int(h);
    for (uint32_t word : words) Int(static_cast<int32_t>(word));
  }
};

// Each test embeds its bytes under its own name; the bytes must outlive the stream.
TBitmapFontPtr LoadBytes(const std::vector<unsigned char>& bytes) {
  // A fresh name for each call keeps a load from finding bytes embedded by an earlier one, whose
  // vector may be gone.
  static int counter = 0;
  std::string name = "test-font-" + std::to_string(++counter);
  EmbedFile(name, bytes.data(), bytes.size());
  return TBitmapFont::Load("incbin::" + name, 0);
}

TEST(FontLoad, ReadsSizesAndPixelsColumnByColumn) {
  FontBytes f;
  f.bytes = {'B', 'M', 'F', '1'};
  f.Int(0);
  for (int i = 0; i < TBitmapFont::NOCHR; ++i) {
    // Glyphs start at the space, character 32, so 'A' (65) is record 33. Its six distinct words
    // reveal the reading order; the other glyphs are 1 × 1, which leaves 'A' to set both maxima.
    if (i == 'A' - 32)
      f.Glyph(2, 3, {0xA, 0xB, 0xC, 0xD, 0xE, 0xF});
    else
      f.Glyph(1, 1, {0});
  }
  auto font = LoadBytes(f.bytes);
  ASSERT_TRUE(font);
  int a = 'A' - 32;
  EXPECT_EQ(font->width[a], 2);
  EXPECT_EQ(font->height[a], 3);
  TPixmap p = Lock(font->img[a], 0);
  // Column 0 takes 0xA, 0xB, 0xC from top to bottom, then column 1 takes 0xD, 0xE, 0xF. Reading
  // row by row would put 0xB at (1, 0).
  EXPECT_EQ(ReadPixel(p, 0, 0), 0xAu);
  EXPECT_EQ(ReadPixel(p, 0, 2), 0xCu);
  EXPECT_EQ(ReadPixel(p, 1, 0), 0xDu);
  EXPECT_EQ(ReadPixel(p, 1, 2), 0xFu);
  EXPECT_EQ(font->max_width, 2);
  EXPECT_EQ(font->max_height, 3);
}

TEST(FontLoad, MaximaCountTheSpaceAndTrailingBytesAreIgnored) {
  FontBytes f;
  f.bytes = {'B', 'M', 'F', '1'};
  f.Int(1);
  f.Glyph(9, 1, std::vector<uint32_t>(9, 0));  // the space is the widest glyph
  // These glyphs have no height and so no pixel words. The maximum height of 1 can therefore come
  // only from the space.
  for (int i = 1; i < TBitmapFont::NOCHR; ++i) f.Glyph(3, 0, {});
  f.bytes.insert(f.bytes.end(), {'j', 'u', 'n', 'k'});
  auto font = LoadBytes(f.bytes);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->is_fixed, 1);
  EXPECT_EQ(font->MaxWidth(), 9);
  EXPECT_EQ(font->MaxHeight(), 1);
}

TEST(FontLoad, RejectsBadMagicAndBadSizes) {
  struct Case {
    const char* what;
    FontBytes bytes;
  };
  FontBytes lower = FontBytes::Uniform(1, 1);
  lower.bytes[0] = 'b';
  FontBytes other = FontBytes::Uniform(1, 1);
  std::memcpy(other.bytes.data(), "PNG1", 4);
  // Only the first glyph's sizes are written, so the outcome depends on how the loader treats
  // them: a negative size gives no font, while a large one runs into the end of the data.
  auto with_size = [](int w, int h) {
    FontBytes f;
    f.bytes = {'B', 'M', 'F', '1'};
    f.Int(0);
    f.Int(w);
    f.Int(h);
    f.bytes.resize(f.bytes.size() + 64);  // a little pixel data, far less than claimed
    return f;
  };
  Case cases[] = {{"lower-case magic", lower},
                  {"other magic", other},
                  {"negative width", with_size(-1, 8)},
                  {"negative height", with_size(8, -5)},
                  {"most negative", with_size(INT32_MIN, INT32_MIN)}};
  // A StreamReadError would fail this check too, so it tells a refused file from one that merely
  // ended early.
  for (const Case& c : cases) EXPECT_FALSE(LoadBytes(c.bytes.bytes)) << c.what;
  // A large size is read like any other: the file ends before its pixels.
  EXPECT_THROW(LoadBytes(with_size(100000, 100000).bytes), StreamReadError);
  // 65536 × 65536 is 2^32, which would wrap to 0 in 32-bit arithmetic; the claimed size must still
  // lead to the read error.
  EXPECT_THROW(LoadBytes(with_size(65536, 65536).bytes), StreamReadError);
}

TEST(FontLoad, FileEndingEarlyRaisesTheReadError) {
  const FontBytes full = FontBytes::Uniform(2, 2);
  // The cuts fall inside the magic, inside the fixed-pitch flag, between the first glyph's width
  // and height, at byte 1144 just after the sizes of glyph 47, and one byte before the end.
  for (size_t cut :
       {size_t{2}, size_t{6}, size_t{12}, full.bytes.size() / 2, full.bytes.size() - 1}) {
    std::vector<unsigned char> bytes(full.bytes.begin(), full.bytes.begin() + cut);
    EXPECT_THROW(LoadBytes(bytes), StreamReadError) << "cut at " << cut;
  }
  // The uncut bytes load, so the errors above come from the cuts alone.
  EXPECT_TRUE(LoadBytes(full.bytes));
}

TEST(FontLoad, MissingFileGivesNone) {
  // A file that cannot be opened yields a null font, not the exception that a truncated one
  // raises.
  EXPECT_FALSE(TBitmapFont::Load("/no/such/font.bmf", 0));
  EXPECT_FALSE(TBitmapFont::Load("incbin::no-such-font", 0));
}

// The loader that never throws names the file and the cause.
TEST(FontLoad, LoadFontFileSaysWhyAFontDidNotLoad) {
  const FontBytes full = FontBytes::Uniform(2, 2);
  // Byte 30 lies inside the first glyph: 8 of header, 8 of sizes and 14 of its 16 pixel bytes. The
  // error text reports this length.
  const std::vector<unsigned char> cut(full.bytes.begin(), full.bytes.begin() + 30);
  const std::vector<unsigned char> other = {'B', 'M', 'F', '2', 0, 0, 0, 0};
  EmbedFile("font-file-full", full.bytes.data(), full.bytes.size());
  EmbedFile("font-file-cut", cut.data(), cut.size());
  EmbedFile("font-file-other", other.data(), other.size());
  struct Case {
    std::string url;
    std::string error;  // empty: the font loads
  };
  const Case cases[] = {
      {"incbin::font-file-full", ""},
      {"incbin::font-file-cut", "incbin::font-file-cut: ends at byte 30"},
      {"incbin::font-file-other", "incbin::font-file-other: not a BMF1 font"},
      {"incbin::no-such-font", "cannot open incbin::no-such-font: no embedded file of that name"},
      {"/no/such/font.bmf", "cannot open /no/such/font.bmf: No such file or directory"},
      {"/", "cannot open /: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error;
    const TBitmapFontPtr font = LoadFontFile(c.url, 0, error);
    // A font and an error message exclude each other: a loaded font leaves the error empty, and a
    // failure gives null with a message.
    EXPECT_EQ(font != nullptr, c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}

using DemoFont = test::HeadlessTest;

TEST_F(DemoFont, Measures) {
  EXPECT_EQ(gui_font->TextWidth("Hello"), 32);
  EXPECT_EQ(gui_font->TextHeight("Hello"), 8);
  EXPECT_EQ(gui_font->TextWidth(""), 0);
  EXPECT_EQ(gui_font->TextHeight(""), 0);
  EXPECT_EQ(gui_font->MaxWidth(), 8);
  EXPECT_EQ(gui_font->MaxHeight(), 8);
  // To the font the bar is an ordinary glyph 2 wide, although the message boxes split their text
  // into lines at it.
  EXPECT_EQ(gui_font->TextWidth("|"), 2);
}

TEST_F(DemoFont, OtherCharactersUseTheSubstituteGlyphOncePerSequence) {
  // The substitute is measured through "?", so the cases below hold for whatever width that glyph
  // has.
  const int q = gui_font->TextWidth("?");
  struct Case {
    const char* text;
    int characters;
  } cases[] = {{"\xC3\xA9", 1},          // é, two bytes
               {"\xE2\x82\xAC", 1},      // €, three bytes
               {"\xF0\x9F\x98\x80", 1},  // an emoji, four bytes
               {"\xFF", 1},              // a stray byte
               {"\xC3", 1},              // a sequence cut short
               {"\t\x7F", 2}};           // control characters
  // Counting bytes instead of sequences would give é 2 × q and the emoji 4 × q.
  for (const Case& c : cases) {
    EXPECT_EQ(gui_font->TextWidth(c.text), c.characters * q) << c.text;
    EXPECT_EQ(gui_font->TextHeight(c.text), 8);
  }
  // The letters are 6 wide each and the two-byte é between them counts once. The escape \xA9 ends
  // before z because z is not a hexadecimal digit.
  EXPECT_EQ(gui_font->TextWidth("a\xC3\xA9z"), 6 + q + 6);
}

// The extent of all non-black pixels: x0, y0, x1, y1 (exclusive), or all 0 when black.
TRect Ink() {
  // Starting values that any pixel replaces; x1 still at -1 after the scan means that none was
  // found.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (int y = 0; y < ScreenHeight(); ++y)
    for (int x = 0; x < ScreenWidth(); ++x)
      if (ScreenCanvas().Pixel(x, y) != 0xFF000000u) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
        y1 = std::max(y1, y + 1);
      }
  if (x1 < 0) return {};
  // The result holds a position and a size: ink in columns 10 to 25 has x0 = 10 and x1 = 26, which
  // gives x 10 and w 16.
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(DemoFont, DrawsInTheColourAskedAndRestoresTheColour) {
  SetColor(1, 2, 3);
  gui_font->Draw("AB", 10, 20, 255, 0, 0);
  EXPECT_EQ(CurrentColor(), (TColor{1, 2, 3}));
  TRect ink = Ink();
  // Two glyphs of at most 8 × 8 starting at (10, 20) must stay within x 10 to 25 and y 20 to 27.
  EXPECT_GE(ink.x, 10);
  EXPECT_LE(ink.x + ink.w, 26);
  EXPECT_GE(ink.y, 20);
  EXPECT_LE(ink.y + ink.h, 28);
  bool a_red = false, b_red = false;
  // Every pixel must be pure red or black, with no mixed shades. Rgb with two arguments reads the
  // screen, with three it builds a colour. The split at x 18 requires ink in both halves of the
  // box.
  for (int y = 20; y < 28; ++y)
    for (int x = 10; x < 26; ++x)
      if (Rgb(x, y) == Rgb(255, 0, 0))
        (x < 18 ? a_red : b_red) = true;
      else
        EXPECT_EQ(Rgb(x, y), 0u) << x << "," << y;
  EXPECT_TRUE(a_red && b_red);
}

// Drawing with an alignment operation gives the same pixels as drawing at the expected spot.
TEST_F(DemoFont, AlignmentStartsWhereExpected) {
  auto pixels = [] {
    return std::vector<uint32_t>(ScreenCanvas().Pixels(), ScreenCanvas().Pixels() + 800 * 600);
  };
  // "ab" is 12 wide and 8 high. DrawRight ends it at 100, so it starts at 88; CentreOn starts at
  // 100 - 6 = 94 and 50 - 8 = 42. Centre rounds half the width down: 400 - 33 / 2 = 400 - 16 =
  // 384, where (800 - 33) / 2 would give 383.
  struct Case {
    std::function<void()> aligned;
    const char* text;
    int x, y;
  } cases[] = {
      {[] { gui_font->DrawRight("ab", 100, 50, 255, 255, 255); }, "ab", 88, 50},
      {[] { gui_font->CentreOn("ab", 100, 50, 255, 255, 255); }, "ab", 94, 42},
      {[] { gui_font->Centre("aaaaa(", 7, 255, 255, 255); }, "aaaaa(", 384, 7},  // 33 wide
  };
  for (const Case& c : cases) {
    Cls();
    c.aligned();
    auto got = pixels();
    // The screen is cleared again so that the reference drawing shares no pixels with the aligned
    // one.
    Cls();
    gui_font->Draw(c.text, c.x, c.y, 255, 255, 255);
    EXPECT_TRUE(got == pixels()) << c.text << " expected at " << c.x << "," << c.y;
  }
}

TEST_F(DemoFont, FixedPitchAlignsByTheSpaceWidth) {
  gui_font->is_fixed = 1;  // 6 per character, whatever the glyphs
  Cls();
  gui_font->DrawRight("WW", 100, 0, 255, 255, 255);
  std::vector<uint32_t> got(ScreenCanvas().Pixels(), ScreenCanvas().Pixels() + 800 * 600);
  Cls();
  // Two characters at 6 each start at 100 - 12 = 88. The glyph widths, 8 each, would have given
  // 84.
  gui_font->Draw("WW", 88, 0, 255, 255, 255);
  EXPECT_TRUE(got ==
              std::vector<uint32_t>(ScreenCanvas().Pixels(), ScreenCanvas().Pixels() + 800 * 600));
  // Measuring still adds up the glyph widths in fixed pitch; only the alignment uses the space's
  // width.
  EXPECT_EQ(gui_font->TextWidth("WW"), 16);
}

TEST_F(DemoFont, NoFontMeansNoTextAndZeroSizes) {
  // With the font gone, the test goes through the Gui functions, which accept a missing font;
  // calling a method through the null pointer would not do.
  gui_font.reset();
  EXPECT_EQ(GuiTextWidth("Hello"), 0);
  EXPECT_EQ(GuiTextHeight("Hello"), 0);
  EXPECT_EQ(GuiMaxHeight(), 0);
  GuiDraw("Hello", 0, 0, 255, 255, 255);
  EXPECT_EQ(Ink().w, 0);
}

}  // namespace
}  // namespace bevel
