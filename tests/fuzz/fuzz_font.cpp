// The font loader on arbitrary bytes, read from an embedded file so nothing touches the disk.
//
// A small reference reader of the BMF1 layout says what the loader must do with the bytes:
// load them, refuse them (none), or fail with the stream's read error. A loaded font must hold
// exactly the sizes and pixel words of the file; a font is then drawn and measured once.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "font/bitmap_font.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace {

using bevel::TBitmapFont;

enum class Outcome { LOADED, REFUSED, READ_ERROR };

// The largest image the image layer makes; a glyph with more pixels (and all of them in the
// file) is refused.
constexpr int64_t kLargestImage = int64_t{1} << 26;

const char* Name(Outcome o) {
  switch (o) {
    case Outcome::LOADED:
      return "loaded";
    case Outcome::REFUSED:
      return "refused";
    case Outcome::READ_ERROR:
      return "read error";
  }
  return "?";
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_font: %s\n", what);
  std::abort();
}

int32_t Word(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                              uint32_t(p[3]) << 24);
}

// What the bytes are, by the file layout: a header, then 95 records of width, height and
// width × height pixel words. A glyph with a negative size is refused; one whose words the file
// does not hold fails on the read; any other size loads.
Outcome Expected(const uint8_t* data, size_t size) {
  if (size < 4) return Outcome::READ_ERROR;
  if (std::memcmp(data, "BMF1", 4) != 0) return Outcome::REFUSED;
  size_t pos = 8;
  if (size < pos) return Outcome::READ_ERROR;
  for (int i = 0; i < TBitmapFont::NOCHR; ++i) {
    if (size - pos < 8) return Outcome::READ_ERROR;
    const int32_t w = Word(data + pos), h = Word(data + pos + 4);
    pos += 8;
    if (w < 0 || h < 0) return Outcome::REFUSED;
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * 4;
    if (bytes > size - pos) return Outcome::READ_ERROR;
    if (int64_t{w} * h > kLargestImage) return Outcome::REFUSED;
    pos += static_cast<size_t>(bytes);
  }
  return Outcome::LOADED;
}

// The font holds the file's sizes and words, column by column, and the largest sizes.
void CheckLoaded(const TBitmapFont& font, const uint8_t* data) {
  if (font.is_fixed != Word(data + 4)) Fail("is_fixed differs from the file");
  size_t pos = 8;
  int32_t max_w = -1, max_h = -1;
  for (int i = 0; i < TBitmapFont::NOCHR; ++i) {
    const int32_t w = Word(data + pos), h = Word(data + pos + 4);
    pos += 8;
    if (font.width[i] != w || font.height[i] != h) Fail("glyph size differs from the file");
    const bevel::TImagePtr& image = font.img[i];
    if (!image || image->Width() != w || image->Height() != h || image->Frames() != 1)
      Fail("glyph image missing or of the wrong size");
    const bevel::TPixmap pixmap = bevel::Lock(image, 0);
    // A glyph of no height has no pixels, however wide it is.
    for (int x = 0; h > 0 && x < w; ++x)
      for (int y = 0; y < h; ++y, pos += 4)
        if (bevel::ReadPixel(pixmap, x, y) != static_cast<uint32_t>(Word(data + pos)))
          Fail("pixel differs from the file's word");
    max_w = std::max(max_w, w);
    max_h = std::max(max_h, h);
  }
  if (font.max_width != max_w || font.max_height != max_h) Fail("wrong max_width or max_height");
}

// Drawing and measuring a loaded font must stay inside the screen and its arithmetic.
void Use(TBitmapFont& font) {
  bevel::Cls();
  const std::string text = " !AZaz~\xC3\xA9\x01\x7F";
  font.Draw(text, 3, 5, 255, 255, 255);
  font.DrawRight(text, 100, 50, 10, 20, 30);
  font.Centre(text, 20, 255, 0, 0);
  font.CentreOn(text, 50, 60, 0, 0, 255);
  if (font.TextWidth(text) < 0 || font.TextHeight(text) < 0) Fail("negative text size");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bevel::SelectBackend(bevel::BACKEND_HEADLESS, 0);
  if (!bevel::OpenScreen(160, 120, 0, 60, 0)) Fail("cannot open the headless screen");
  bevel::SetBlend(3);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bevel::EmbedFile("fuzz.bmf", data, size);
  const Outcome expected = Expected(data, size);
  Outcome got;
  std::shared_ptr<TBitmapFont> font;
  try {
    font = TBitmapFont::Load("incbin::fuzz.bmf", 0);
    got = font ? Outcome::LOADED : Outcome::REFUSED;
  } catch (const bevel::StreamReadError&) {
    got = Outcome::READ_ERROR;
  }
  if (got != expected) {
    std::fprintf(stderr, "fuzz_font: expected %s, got %s\n", Name(expected), Name(got));
    std::abort();
  }
  if (font) {
    CheckLoaded(*font, data);
    Use(*font);
  }
  bevel::EmbedFile("fuzz.bmf", nullptr, 0);  // the bytes go away after this call
  return 0;
}
