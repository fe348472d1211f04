// Text drawn through the font against the same glyphs drawn one image at a time with
// DrawImageAt, the way the font drew them before it drew in runs: every pixel must agree, for
// every font, drawing state, position and set of row loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "font/bitmap_font.hpp"
#include "platform/image.hpp"
#include "tests/support/extra_glyphs.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

// The glyph image of each character of `text`, valid UTF-8 (as the tests write it).
std::vector<std::pair<TImagePtr, int>> Glyphs(const TBitmapFont& font, const std::string& text) {
  const int substitute = '?' - 32;
  std::vector<std::pair<TImagePtr, int>> glyphs;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    int cp = length == 1 ? c : c & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) cp = cp << 6 | (text[i + k] & 0x3F);
    i += length;
    int g = cp >= 32 && cp <= 126 ? cp - 32 : -1;
    if (g >= 0) {
      glyphs.push_back({font.img[g], font.width[g]});
      continue;
    }
    const int extra = font.FindExtra(cp);
    if (extra >= 0)
      glyphs.push_back({font.extra_img[extra], font.extra_width[extra]});
    else
      glyphs.push_back({font.img[substitute], font.width[substitute]});
  }
  return glyphs;
}

// What TBitmapFont::Draw drew before: one DrawImageAt per glyph, the pen moved by the glyph's
// width at the current scale.
void DrawOneByOne(const TBitmapFont& font, const std::string& text, int x, int y, int r, int g,
                  int b) {
  const double sx = CurrentScale().x;
  const TColor before = CurrentColor();
  SetColor(r, g, b);
  for (const auto& [image, w] : Glyphs(font, text)) {
    DrawImageAt(image, static_cast<float>(x), static_cast<float>(y), 0);
    x = static_cast<int>(std::clamp<double>(x + w * sx, INT_MIN, INT_MAX));
  }
  SetColor(before.r, before.g, before.b);
}

std::vector<uint32_t> Screen() {
  const Canvas& c = ScreenCanvas();
  return {c.Pixels(), c.Pixels() + static_cast<size_t>(c.Width()) * c.Height()};
}

// Cleared, or cleared and striped in several colours so that blending has something to read.
void Background(bool striped) {
  Canvas& c = ScreenCanvas();
  c.ResetState();
  Cls();
  if (!striped) return;
  for (int i = 0; i < 60; ++i) {
    SetColor(i * 37 % 256, i * 91 % 256, i * 53 % 256);
    DrawRect(static_cast<float>(i * 13), 0, 13, 600);
  }
  SetColor(255, 255, 255);
}

struct State {
  int blend;
  float alpha;
  TColor color;
  TScale scale;
  TRect clip;  // w 0: the whole screen
};

void Apply(const State& s) {
  SetBlend(s.blend);
  SetAlpha(s.alpha);
  SetScale(s.scale.x, s.scale.y);
  if (s.clip.w > 0) SetViewport(s.clip.x, s.clip.y, s.clip.w, s.clip.h);
}

// A font of odd glyphs: widths 0 to 20, heights 0 to 12, ink of one colour or several, partial
// alpha in some, wholly opaque boxes in others, so that every row loop sees its cases.
TBitmapFontPtr OddFont() {
  auto font = std::make_shared<TBitmapFont>();
  std::mt19937 random(28);
  for (int i = 0; i < TBitmapFont::NOCHR; ++i) {
    const int w = i % 21, h = i % 7 == 0 ? 0 : 4 + i % 9;
    font->width[i] = w;
    font->height[i] = h;
    font->img[i] = NewImage(w, h, 1, 0);
    TPixmap p = Lock(font->img[i], 0);
    // 0 white ink, 1 ink of many colours, 2 partial alpha, 3 opaque box, 4 ink of one colour
    // whose transparent pixels have colour bits (0 and 4 draw as stencils)
    const int kind = i % 5;
    const uint32_t ink = 0xFF000000u | static_cast<uint32_t>(i) * 0x2F1D3Bu;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t bits = random();
        uint32_t argb = bits & 1 ? 0xFFFFFFFFu : 0;
        if (kind == 1) argb = bits & 1 ? 0xFF000000u | (bits >> 8) : bits >> 8 & 0xFFFFFF;
        if (kind == 2) argb = bits;
        if (kind == 3) argb = 0xFF000000u | bits;
        if (kind == 4) argb = bits & 1 ? ink : bits >> 8 & 0xFFFFFF;
        WritePixel(p, x, y, argb);
      }
  }
  return font;
}

// Glyphs that are all stencils, so that lines of them can go to the canvas whole: widths 0 to
// 12, every 7th blank, `rows` high but every 11th 5, white ink but every 19th coloured, and every
// 17th image 2 pixels wider than its advance.
bool Odd(int i, int every) { return i % every == every - 1; }
TBitmapFontPtr StencilFont(int rows = 9) {
  auto font = std::make_shared<TBitmapFont>();
  std::mt19937 random(9);
  for (int i = 0; i < TBitmapFont::NOCHR; ++i) {
    const int w = i % 13, h = Odd(i, 11) ? 5 : rows;
    font->width[i] = w;
    font->height[i] = h;
    font->img[i] = NewImage(Odd(i, 17) ? w + 2 : w, h, 1, 0);
    const uint32_t ink = Odd(i, 19) ? 0xFF2080C0u : 0xFFFFFFFFu;
    TPixmap p = Lock(font->img[i], 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!Odd(i, 7) && random() % 2) WritePixel(p, x, y, ink);
  }
  return font;
}

// The characters of StencilFont that may share a line: white or blank, of its full height, as wide
// as their advance.
std::string WhiteStencils() {
  std::string text;
  for (int i = 0; i < TBitmapFont::NOCHR; ++i)
    if (!Odd(i, 11) && !Odd(i, 19) && !Odd(i, 17)) text += static_cast<char>(32 + i);
  return text;
}

class GlyphDrawing : public HeadlessTest {
 protected:
  // Draws `text` at each place both ways in every state and compares the screens.
  void ExpectSame(TBitmapFont& font, const std::string& text, const std::string& name) {
    const State states[] = {
        {ALPHABLEND, 1, {255, 255, 255}, {1, 1}, {}},
        {ALPHABLEND, 1, {20, 200, 90}, {1, 1}, {}},
        {ALPHABLEND, 0.5f, {255, 255, 255}, {1, 1}, {}},
        {ALPHABLEND, 0.3f, {200, 10, 60}, {1, 1}, {}},
        {ALPHABLEND, 0, {255, 255, 255}, {1, 1}, {}},
        {SOLIDBLEND, 1, {255, 255, 255}, {1, 1}, {}},
        {SOLIDBLEND, 1, {20, 200, 90}, {1, 1}, {}},
        {ALPHABLEND, 1, {20, 200, 90}, {2, 2}, {}},
        {ALPHABLEND, 0.5f, {255, 255, 255}, {1.5f, 0.75f}, {}},
        {ALPHABLEND, 1, {255, 255, 255}, {1, 1}, {103, 5, 37, 9}},
        {ALPHABLEND, 1, {20, 200, 90}, {1, 1}, {0, 596, 800, 4}},
        {ALPHABLEND, 1, {255, 255, 255}, {1, 1}, {790, 0, 10, 600}},
    };
    const int places[][2] = {{10, 2}, {-3, -2}, {101, 7}, {780, 595}, {-20000, 300}};
    std::vector<RowLoops> loops = {RowLoops::SSE2};
    if (UseRowLoops(RowLoops::AVX2)) loops.push_back(RowLoops::AVX2);
    for (RowLoops loop : loops) {
      UseRowLoops(loop);
      for (size_t si = 0; si < std::size(states); ++si)
        for (bool striped : {false, true}) {
          const State& s = states[si];
          Background(striped);
          Apply(s);
          for (const auto& at : places)
            DrawOneByOne(font, text, at[0], at[1], s.color.r, s.color.g, s.color.b);
          const std::vector<uint32_t> expected = Screen();
          Background(striped);
          Apply(s);
          for (const auto& at : places)
            font.Draw(text, at[0], at[1], s.color.r, s.color.g, s.color.b);
          const std::vector<uint32_t> got = Screen();
          ASSERT_TRUE(got == expected)
              << name << ", state " << si << (striped ? " striped" : " cleared") << ", "
              << (loop == RowLoops::AVX2 ? "AVX2" : "SSE2") << " loops: see "
              << SaveScreen("glyph_drawing_" + name);
        }
    }
    UseRowLoops(loops.back());
  }
};

// Every printable character, then more than fit in one batch of the font's drawing.
std::string Printable(int repeats) {
  std::string text;
  for (int r = 0; r < repeats; ++r)
    for (char c = 32; c < 127; ++c) text += c;
  return text;
}

TEST_F(GlyphDrawing, DemonstrationFontWithExtraGlyphs) {
  LoadDemoFontWithSampleExtras();
  ExpectSame(*gui_font, Printable(1), "demo");
  ExpectSame(*gui_font,
             "Pr\xC3\xA9 \xC3\xBC\xC3\x9F \xD0\x9F\xD1\x80 \xCE\xA9 \xE2\x82\xAC "
             "\xF0\x9F\x98\x80 \xE4\xB8\x80\t|",
             "extras");
}

TEST_F(GlyphDrawing, OddGlyphsWideNarrowEmptyColouredAndTranslucent) {
  const TBitmapFontPtr font = OddFont();
  ExpectSame(*font, Printable(2), "odd");
}

// Lines of stencils go to the canvas whole; a glyph of another ink, height or width breaks that.
// Glyphs 8 rows high, as most fonts have, are drawn by a loop of their own: both heights are
// drawn.
TEST_F(GlyphDrawing, LinesOfStencilsWholeAndBroken) {
  for (int rows : {8, 9}) {
    const std::string of = " of " + std::to_string(rows) + " rows";
    const TBitmapFontPtr font = StencilFont(rows);
    ExpectSame(*font, WhiteStencils(), "white stencils" + of);
    const std::string white = WhiteStencils();
    for (int breaker : {32 + 10, 32 + 16, 32 + 18}) {  // short, too wide an image, coloured
      std::string text = white.substr(0, 20) + static_cast<char>(breaker) + white.substr(20);
      ExpectSame(*font, text, "broken by " + std::to_string(breaker - 32) + of);
    }
    // Extra glyphs (U+0410 to U+0415, white stencils 3 to 8 wide) join the lines as base ones do.
    std::vector<int32_t> codes, widths, heights;
    std::vector<TImagePtr> images;
    std::mt19937 random(5);
    std::string extras;
    for (int i = 0; i < 6; ++i) {
      codes.push_back(0x410 + i);
      widths.push_back(3 + i);
      heights.push_back(rows);
      images.push_back(NewImage(3 + i, rows, 1, 0));
      TPixmap p = Lock(images.back(), 0);
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 3 + i; ++x)
          if (random() % 2) WritePixel(p, x, y, 0xFFFFFFFFu);
      extras += "\xD0";
      extras += static_cast<char>(0x90 + i);
    }
    font->SetExtraGlyphs(codes, widths, heights, images);
    ExpectSame(*font, white.substr(0, 15) + extras + white.substr(15) + extras,
               "extra glyphs" + of);
  }
}

// A glyph whose image is replaced, by one of another size or of the same, draws its new pixels
// in a line: its mask is made again, in a new place when its size changed, and the others' stay
// right. Many rounds, so that the masks left behind are given back on the way.
TEST_F(GlyphDrawing, ReplacedGlyphImagesDrawTheirNewPixels) {
  const TBitmapFontPtr font = StencilFont();
  const std::string text = WhiteStencils();
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    for (int k = 0; k < 3; ++k) {
      const int i = text[(round * 7 + k * 13) % text.size()] - 32;
      const int w = 1 + static_cast<int>(random() % 12);
      font->width[i] = w;
      font->img[i] = NewImage(w, 9, 1, 0);
      TPixmap p = Lock(font->img[i], 0);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < w; ++x)
          if (random() % 2) WritePixel(p, x, y, 0xFFFFFFFFu);
    }
    Background(false);
    SetBlend(ALPHABLEND);
    DrawOneByOne(*font, text, 3, 40, 255, 255, 255);
    const std::vector<uint32_t> expected = Screen();
    Background(false);
    SetBlend(ALPHABLEND);
    font->Draw(text, 3, 40, 255, 255, 255);
    ASSERT_TRUE(Screen() == expected)
        << "round " << round << ": see " << SaveScreen("replaced_glyphs");
  }
}

// The canvas does not draw a frame again that repeats the last one draw for draw; text drawn in
// runs must repeat, stop repeating and be recorded as single glyphs would.
TEST_F(GlyphDrawing, FramesThatRepeatOrChange) {
  const std::string texts[] = {"Hello, world", "Hello, world", "Hello, there", "Hello, there", "",
                               "Hello, world"};
  std::vector<std::vector<uint32_t>> expected, got;
  for (int way = 0; way < 2; ++way)
    for (int frame = 0; frame < 40; ++frame) {
      Cls();
      const std::string& text = texts[frame % std::size(texts)];
      for (int line = 0; line < 20; ++line) {
        if (way == 0)
          DrawOneByOne(*gui_font, text, 5 + frame % 3, line * 9, 255, 255, 255);
        else
          gui_font->Draw(text, 5 + frame % 3, line * 9, 255, 255, 255);
      }
      PresentFrame(0);
      (way == 0 ? expected : got).push_back(Screen());
    }
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_TRUE(got[i] == expected[i]) << "frame " << i;
}

}  // namespace
}  // namespace bevel::test
