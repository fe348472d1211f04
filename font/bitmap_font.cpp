#include "font/bitmap_font.hpp"

#include <algorithm>
#include <vector>

#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace bevel {

TBitmapFontPtr gui_font;

namespace {

constexpr int kFirstCode = 32;
constexpr int kSubstitute = '?' - kFirstCode;  // glyph for characters the font does not have
// A glyph wider or taller than this is not a glyph: the file is rejected before anything is
// read or allocated for it. Each side is bounded, not only the area: a glyph of zero height and
// a width of two billion holds no pixels, yet would take minutes to load and overflow every
// text measurement.
constexpr int32_t kMaxGlyphSide = 1024;

// Calls fn(glyph index) for each character of UTF-8 text. One UTF-8 sequence (or one stray
// byte) is one character; anything outside 32..126 shows as the substitute glyph.
template <class Fn>
void ForEachGlyph(const std::string& text, Fn fn) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (c >= 0xC0) {
      size_t expected = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      while (length < expected && i + length < text.size() &&
             (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
    }
    fn(c >= 32 && c <= 126 ? c - kFirstCode : kSubstitute);
    i += length;
  }
}

int CountCharacters(const std::string& text) {
  int n = 0;
  ForEachGlyph(text, [&](int) { ++n; });
  return n;
}

// Reads one glyph's pixel words, column by column, into a new image. The words are read before
// the image is made, so a size that the stream cannot back fails on the read, not on memory.
TImagePtr ReadGlyph(const TStream& stream, int w, int h, int flags) {
  std::vector<int32_t> words;
  const int64_t count = int64_t{w} * h;
  words.reserve(static_cast<size_t>(std::min<int64_t>(count, 4096)));
  for (int64_t i = 0; i < count; ++i) words.push_back(ReadInt(stream));
  TImagePtr image = NewImage(w, h, 1, flags);
  if (!image) return nullptr;
  TPixmap pixmap = Lock(image, 0);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      WritePixel(pixmap, x, y, static_cast<uint32_t>(words[static_cast<size_t>(x) * h + y]));
  return image;
}

}  // namespace

std::shared_ptr<TBitmapFont> TBitmapFont::Load(const std::string& url, int flags) {
  TStream stream = OpenReadStream(url);
  if (!stream) return nullptr;
  auto font = std::make_shared<TBitmapFont>();
  if (ReadString(stream, 4) != "BMF1") {
    Close(stream);
    return nullptr;
  }
  font->max_width = -1;
  font->max_height = -1;
  font->is_fixed = ReadInt(stream);
  for (int i = 0; i < NOCHR; ++i) {
    int32_t w = ReadInt(stream);
    int32_t h = ReadInt(stream);
    if (w < 0 || h < 0 || w > kMaxGlyphSide || h > kMaxGlyphSide) {
      Close(stream);
      return nullptr;
    }
    font->width[i] = w;
    font->height[i] = h;
    font->max_width = std::max(font->max_width, w);
    font->max_height = std::max(font->max_height, h);
    font->img[i] = ReadGlyph(stream, w, h, flags);
    if (!font->img[i]) {
      Close(stream);
      return nullptr;
    }
  }
  Close(stream);
  return font;
}

void TBitmapFont::Draw(const std::string& text, int x, int y, int r, int g, int b) {
  const TScale scale = CurrentScale();
  const TColor before = CurrentColor();
  SetColor(r, g, b);
  ForEachGlyph(text, [&](int i) {
    DrawImageAt(img[i], static_cast<float>(x), static_cast<float>(y), 0);
    x = static_cast<int>(x + width[i] * static_cast<double>(scale.x));
  });
  SetColor(before.r, before.g, before.b);
}

namespace {

// Width used to align text: the space glyph's width per character for fixed-pitch fonts.
int AlignWidth(TBitmapFont& font, const std::string& text) {
  if (font.is_fixed) return CountCharacters(text) * font.width[0];
  return font.TextWidth(text);
}

}  // namespace

void TBitmapFont::Centre(const std::string& text, int y, int r, int g, int b) {
  Draw(text, ScreenWidth() / 2 - AlignWidth(*this, text) / 2, y, r, g, b);
}

void TBitmapFont::CentreOn(const std::string& text, int x, int y, int r, int g, int b) {
  Draw(text, x - AlignWidth(*this, text) / 2, y - TextHeight(text), r, g, b);
}

void TBitmapFont::DrawRight(const std::string& text, int x, int y, int r, int g, int b) {
  Draw(text, x - AlignWidth(*this, text), y, r, g, b);
}

int TBitmapFont::TextWidth(const std::string& text) {
  const double sx = CurrentScale().x;
  int w = 0;
  ForEachGlyph(text, [&](int i) { w = static_cast<int>(w + width[i] * sx); });
  return w;
}

int TBitmapFont::TextHeight(const std::string& text) {
  const double sy = CurrentScale().y;
  int h = 0;
  ForEachGlyph(text, [&](int i) { h = static_cast<int>(std::max<double>(h, height[i] * sy)); });
  return h;
}

int TBitmapFont::MaxWidth() { return max_width; }
int TBitmapFont::MaxHeight() { return max_height; }

int GuiTextWidth(const std::string& text) { return gui_font ? gui_font->TextWidth(text) : 0; }
int GuiTextHeight(const std::string& text) { return gui_font ? gui_font->TextHeight(text) : 0; }
int GuiMaxWidth() { return gui_font ? gui_font->MaxWidth() : 0; }
int GuiMaxHeight() { return gui_font ? gui_font->MaxHeight() : 0; }

void GuiDraw(const std::string& text, int x, int y, int r, int g, int b) {
  if (gui_font) gui_font->Draw(text, x, y, r, g, b);
}

}  // namespace bevel
