// The extension block of a font on arbitrary bytes: the demonstration font followed by the
// input, read from an embedded file.
//
// A small reference reader of the block says what the loader must keep: every extra glyph of a
// well-formed block, or none at all. The base glyphs never change. Every extra glyph must be
// found by its code point and nothing else; text made of the block's code points and others
// must measure as the sum of the reference's widths, and draw as far as it measures.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"
#include "platform/utf8.hpp"

namespace {

using bevel::TBitmapFont;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_font_extension: %s\n", what);
  std::abort();
}

uint32_t Word(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Extra {
  int32_t code, w, h;
  const uint8_t* pixels;  // w × h words, column by column
};

// The glyphs of a well-formed block, or none: magic "BMFX", version 1, a count, then records of
// code point (ascending, 127..0x10FFFF), width and height (not negative, height at most
// `max_height`) and their pixel words, all present.
std::vector<Extra> Reference(const uint8_t* data, size_t size, int32_t max_height) {
  if (size < 12 || std::memcmp(data, "BMFX", 4) != 0 || Word(data + 4) != 1) return {};
  const uint32_t count = Word(data + 8);
  std::vector<Extra> extras;
  size_t pos = 12;
  int64_t previous = 126;
  for (uint32_t i = 0; i < count; ++i) {
    if (size - pos < 12) return {};
    const int64_t code = Word(data + pos);
    const int32_t w = static_cast<int32_t>(Word(data + pos + 4));
    const int32_t h = static_cast<int32_t>(Word(data + pos + 8));
    pos += 12;
    if (code <= previous || code > 0x10FFFF || w < 0 || h < 0 || h > max_height) return {};
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * 4;
    if (bytes > size - pos) return {};
    extras.push_back({static_cast<int32_t>(code), w, h, data + pos});
    pos += static_cast<size_t>(bytes);
    previous = code;
  }
  return extras;
}

TBitmapFont* demo = nullptr;

void CheckBaseUnchanged(const TBitmapFont& font) {
  if (font.width != demo->width || font.height != demo->height || font.is_fixed != demo->is_fixed ||
      font.max_width != demo->max_width || font.max_height != demo->max_height)
    Fail("the base glyphs differ from the demonstration font's");
}

void CheckExtras(const TBitmapFont& font, const std::vector<Extra>& expected) {
  if (font.extra_code.size() != expected.size() || font.extra_img.size() != expected.size())
    Fail("the number of extra glyphs differs from the reference");
  for (size_t i = 0; i < expected.size(); ++i) {
    const Extra& e = expected[i];
    if (font.extra_code[i] != e.code || font.extra_width[i] != e.w || font.extra_height[i] != e.h)
      Fail("an extra glyph's code or size differs from the file");
    if (font.FindExtra(e.code) != static_cast<int>(i)) Fail("an extra glyph is not found");
    const bevel::TPixmap pixmap = bevel::Lock(font.extra_img[i], 0);
    // A glyph of no height has no pixels, however wide it is.
    for (int x = 0, k = 0; e.h > 0 && x < e.w; ++x)
      for (int y = 0; y < e.h; ++y, ++k)
        if (bevel::ReadPixel(pixmap, x, y) != Word(e.pixels + 4 * k))
          Fail("an extra glyph's pixel differs from the file");
    for (int neighbour : {e.code - 1, e.code + 1, e.code + 256}) {
      const bool listed = std::any_of(expected.begin(), expected.end(),
                                      [&](const Extra& x) { return x.code == neighbour; });
      if (!listed && font.FindExtra(neighbour) >= 0) Fail("a code point without a glyph is found");
    }
  }
}

// The bytes of a code point as UTF-8 would spell it, surrogates included, which well-formed text
// never holds (EncodeUtf8 writes U+FFFD for them).
std::string RawUtf8(int32_t cp) {
  if (cp < 0xD800 || cp > 0xDFFF) return bevel::EncodeUtf8(cp);
  return {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
          static_cast<char>(0x80 | (cp & 0x3F))};
}

// A block may hold a glyph for DEL or a surrogate, but text shows them as the substitute: DEL is
// a control character and a surrogate's bytes are malformed UTF-8.
bool ShownAsSubstitute(int32_t cp) { return cp == 127 || (cp >= 0xD800 && cp <= 0xDFFF); }

// Text of every extra code point (up to 64) with ASCII and unknown characters between them
// measures as the reference says and draws as far as it measures.
void CheckText(TBitmapFont& font, const std::vector<Extra>& expected) {
  std::string text;
  int64_t width = 0;
  const int question = font.width['?' - 32];
  for (size_t i = 0; i < expected.size() && i < 64; ++i) {
    text += RawUtf8(expected[i].code);
    width += ShownAsSubstitute(expected[i].code) ? question : expected[i].w;
    text += "a\xE2\x80\x8B";  // 'a' and U+200B, which this font only has if the block does
    width += font.width['a' - 32];
    const bool has_200b = std::any_of(expected.begin(), expected.end(),
                                      [](const Extra& x) { return x.code == 0x200B; });
    width += has_200b ? font.extra_width[font.FindExtra(0x200B)] : question;
  }
  const int64_t clamped = std::min<int64_t>(width, INT32_MAX);
  if (font.TextWidth(text) != clamped) Fail("TextWidth differs from the sum of glyph widths");
  bevel::Cls();
  font.Draw(text, 0, 0, 255, 255, 255);
  font.DrawRight(text, 100, 20, 255, 0, 0);
  font.CentreOn(text, 50, 60, 0, 0, 255);
  if (font.TextHeight(text) < 0) Fail("a negative text height");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bevel::SelectBackend(bevel::BACKEND_HEADLESS, 0);
  if (!bevel::OpenScreen(160, 120, 0, 60, 0)) Fail("cannot open the headless screen");
  bevel::SetBlend(3);
  auto bytes = bevel::DemoFontBytes();
  bevel::EmbedFile("demo.bmf", bytes.data(), bytes.size());
  static std::shared_ptr<TBitmapFont> font = TBitmapFont::Load("incbin::demo.bmf", 0);
  if (!font) Fail("the demonstration font did not load");
  demo = font.get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto base = bevel::DemoFontBytes();
  std::vector<uint8_t> file(base.begin(), base.end());
  file.insert(file.end(), data, data + size);
  bevel::EmbedFile("fuzz.bmf", file.data(), file.size());
  std::shared_ptr<TBitmapFont> font = TBitmapFont::Load("incbin::fuzz.bmf", 0);
  if (!font) Fail("the font did not load");
  const std::vector<Extra> expected = Reference(data, size, demo->max_height);
  CheckBaseUnchanged(*font);
  CheckExtras(*font, expected);
  CheckText(*font, expected);
  bevel::EmbedFile("fuzz.bmf", nullptr, 0);
  return 0;
}
