// Glyphs beyond ASCII: the extension block after the 95th record, its lookup, and drawing and
// measuring text that mixes them with the base glyphs.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "font/bitmap_font.hpp"
#include "tests/support/extra_glyphs.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

using ExtraGlyphs = HeadlessTest;

// The base glyphs of a font, to compare with the demonstration font's.
struct Base {
  std::vector<int32_t> widths, heights;
  int32_t max_width, max_height, is_fixed;
  explicit Base(const TBitmapFont& f)
      : widths(f.width.begin(), f.width.end()),
        heights(f.height.begin(), f.height.end()),
        max_width(f.max_width),
        max_height(f.max_height),
        is_fixed(f.is_fixed) {}
  bool operator==(const Base&) const = default;
};

TEST_F(ExtraGlyphs, BlockLoadsInOrderAndLeavesTheBaseAsItWas) {
  const Base demo(*gui_font);
  LoadDemoFontWithSampleExtras();
  const std::vector<ExtraGlyph>& sample = SampleExtras();
  EXPECT_TRUE(Base(*gui_font) == demo) << "maxima and is_fixed count only the 95 base glyphs";
  ASSERT_EQ(gui_font->extra_code.size(), sample.size());
  for (size_t i = 0; i < sample.size(); ++i) {
    EXPECT_EQ(gui_font->extra_code[i], sample[i].code);
    EXPECT_EQ(gui_font->extra_width[i], sample[i].w);
    EXPECT_EQ(gui_font->extra_height[i], sample[i].h);
    EXPECT_EQ(gui_font->FindExtra(sample[i].code), static_cast<int>(i));
    EXPECT_TRUE(gui_font->HasGlyph(sample[i].code));
  }
  // Pixels column by column: all ink but the last column.
  const int omega = gui_font->FindExtra(0x3A9);
  TPixmap p = Lock(gui_font->extra_img[omega], 0);
  EXPECT_EQ(ReadPixel(p, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ReadPixel(p, 6, 7), 0xFFFFFFFFu);
  EXPECT_EQ(ReadPixel(p, 7, 0), 0u);
}

TEST_F(ExtraGlyphs, LookupFindsOnlyWhatTheFontHas) {
  LoadDemoFontWithSampleExtras();
  for (int cp : {-1, 0, 31, 65, 126, 127, 0xDE, 0xE0, 0x3A9 + 256, 0x41E, 0x20AB, 0x1F601, 0x10FFFF,
                 0x110000, INT_MAX, INT_MIN})
    EXPECT_EQ(gui_font->FindExtra(cp), -1) << std::hex << cp;
  EXPECT_TRUE(gui_font->HasGlyph('A'));
  EXPECT_TRUE(gui_font->HasGlyph(' '));
  EXPECT_FALSE(gui_font->HasGlyph(127));
  EXPECT_FALSE(gui_font->HasGlyph(0x4E2D));
}

TEST_F(ExtraGlyphs, MalformedBlocksAreIgnoredAsAWhole) {
  const std::vector<ExtraGlyph> good = {{0xE9, 6, 8}, {0x41F, 7, 8}};
  auto cut = [](std::vector<unsigned char> b, size_t n) {
    b.resize(b.size() - n);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<unsigned char> tail;
  } cases[] = {
      {"nothing after the glyphs", {}},
      {"other bytes", {'j', 'u', 'n', 'k', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"magic alone", {'B', 'M', 'F', 'X'}},
      {"header cut short", cut(ExtensionBlock(good), ExtensionBlock(good).size() - 10)},
      {"an unknown version", ExtensionBlock(good, 2)},
      {"version 0", ExtensionBlock(good, 0)},
      {"count larger than the glyphs", ExtensionBlock(good, -1, 3)},
      {"count beyond every code point", ExtensionBlock(good, -1, 0xFFFFFFFF)},
      {"last pixel missing", cut(ExtensionBlock(good), 1)},
      {"last record's height missing", cut(ExtensionBlock({{0xE9, 0, 0}, {0xEA, 0, 0}}), 2)},
      {"out of order", ExtensionBlock({{0x41F, 7, 8}, {0xE9, 6, 8}})},
      {"a code twice", ExtensionBlock({{0xE9, 6, 8}, {0xE9, 6, 8}})},
      {"an ASCII code", ExtensionBlock({{'A', 6, 8}, {0xE9, 6, 8}})},
      {"code 126", ExtensionBlock({{126, 6, 8}})},
      {"beyond U+10FFFF", ExtensionBlock({{0xE9, 6, 8}, {0x110000, 6, 8}})},
      {"a negative code", ExtensionBlock({{0xE9, 6, 8}, {-5, 6, 8}})},
      {"a negative width", ExtensionBlock({{0xE9, 6, 8}, {0xEA, -1, 8}})},
      {"a negative height", ExtensionBlock({{0xE9, 6, 8}, {0xEA, 1, -8}})},
      {"taller than the base glyphs", ExtensionBlock({{0xE9, 6, 8}, {0xEA, 2, 9}})},
  };
  const Base demo(*gui_font);
  for (const Case& c : cases) {
    TBitmapFontPtr font = LoadDemoFontWith(c.tail);
    ASSERT_TRUE(font) << c.what;
    EXPECT_TRUE(font->extra_code.empty() && font->extra_img.empty()) << c.what;
    EXPECT_EQ(font->FindExtra(0xE9), -1) << c.what;
    EXPECT_TRUE(Base(*font) == demo) << c.what;
  }
  // Well formed, for contrast: with nothing, zero-sized glyphs, and bytes after the block.
  EXPECT_TRUE(LoadDemoFontWith(ExtensionBlock({}))->extra_code.empty());
  EXPECT_EQ(LoadDemoFontWith(ExtensionBlock({{0xA0, 0, 0}, {0x10FFFF, 3, 0}}))->FindExtra(0x10FFFF),
            1);
  std::vector<unsigned char> more = ExtensionBlock(good);
  more.push_back('!');
  EXPECT_EQ(LoadDemoFontWith(more)->extra_code.size(), 2u);
}

TEST_F(ExtraGlyphs, MixedTextMeasuresByEachGlyph) {
  LoadDemoFontWithSampleExtras();
  const int q = gui_font->TextWidth("?");
  struct Case {
    const char* text;
    int width, height;
  } cases[] = {
      {"\xC3\xA9", 6, 8},                       // é
      {"a\xC3\xA9z", 6 + 6 + 6, 8},             // a é z
      {"\xD0\x9F\xD1\x80", 7 + 6, 8},           // П р: р is 6 high
      {"\xD1\x80", 6, 6},                       // р alone
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", 17, 8},  // € and the emoji
      {"\xE4\xB8\xAD", q, 8},                   // a code point the font lacks
      {"\xE0\x83\xA9", q, 8},                   // é written overlong is no é
      {"\xED\xA0\x80", q, 8},                   // a surrogate
      {"\xF4\x90\x80\x80", q, 8},               // beyond U+10FFFF
      {"\xC3", q, 8},                           // cut short
      {"\xA9", q, 8},                           // a stray continuation byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gui_font->TextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(gui_font->TextHeight(c.text), c.height) << c.text;
  }
}

std::vector<uint32_t> Screen() {
  return std::vector<uint32_t>(ScreenCanvas().Pixels(), ScreenCanvas().Pixels() + 800 * 600);
}

// Text drawn in one call looks exactly like its two halves drawn one after the other, the
// second where TextWidth says the first ends: drawing and measuring agree.
TEST_F(ExtraGlyphs, DrawingAdvancesAsMeasuringCounts) {
  LoadDemoFontWithSampleExtras();
  const std::pair<std::string, std::string> cases[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       ", \xD0\x9F\xD1\x80!"},
      {"\xCE\xA9\xE4\xB8\xAD", "\xF0\x9F\x98\x80x"},
      {"\xC3", "a\xA9?"},
  };
  for (const auto& [a, b] : cases) {
    Cls();
    gui_font->Draw(a + b, 10, 20, 255, 255, 255);
    const auto whole = Screen();
    Cls();
    gui_font->Draw(a, 10, 20, 255, 255, 255);
    gui_font->Draw(b, 10 + gui_font->TextWidth(a), 20, 255, 255, 255);
    EXPECT_TRUE(whole == Screen()) << a << b;
  }
}

TEST_F(ExtraGlyphs, DrawsTheExtraGlyphInTheColourAsked) {
  LoadDemoFontWithSampleExtras();
  Cls();
  gui_font->Draw("a\xC3\xA9", 10, 20, 0, 255, 0);  // a, then é: 5 columns of ink, one empty
  for (int x = 16; x < 23; ++x)
    for (int y = 19; y < 29; ++y) {
      const bool ink = x >= 16 && x < 21 && y >= 20 && y < 28;
      EXPECT_EQ(Rgb(x, y), ink ? Rgb(0, 255, 0) : 0u) << x << "," << y;
    }
}

// A character the font has no glyph for, well formed or not, shows as the substitute '?'.
TEST_F(ExtraGlyphs, CharactersTheFontLacksShowAsTheSubstitute) {
  LoadDemoFontWithSampleExtras();
  Cls();
  gui_font->Draw("a?b", 10, 20, 255, 255, 255);
  const auto want = Screen();
  const char* cases[] = {
      "a\xDF\xBF"
      "b",
      "a\xC3"
      "b",
      "a\x80"
      "b",
      "a\xEF\xBF\xBE"
      "b"};
  for (const char* text : cases) {
    Cls();
    gui_font->Draw(text, 10, 20, 255, 255, 255);
    EXPECT_TRUE(want == Screen()) << text;
  }
}

TEST_F(ExtraGlyphs, FixedPitchAlignmentCountsCharacters) {
  LoadDemoFontWithSampleExtras();
  gui_font->is_fixed = 1;  // the space is 6 wide: 3 characters are 18
  Cls();
  gui_font->DrawRight("\xD0\x9F\xC3\xA9x", 100, 0, 255, 255, 255);
  const auto aligned = Screen();
  Cls();
  gui_font->Draw("\xD0\x9F\xC3\xA9x", 82, 0, 255, 255, 255);
  EXPECT_TRUE(aligned == Screen());
}

}  // namespace
}  // namespace bevel::test
