#include "font/bitmap_font.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace bevel {

TBitmapFontPtr gui_font;

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr int kSubstitute = '?' - kFirstCode;  // glyph for characters the font does not have
constexpr int kLastCodePoint = 0x10FFFF;

// The extension block that may follow the 95th glyph record (docs/font-format.md).
constexpr char kExtensionMagic[4] = {'B', 'M', 'F', 'X'};
constexpr uint32_t kExtensionVersion = 1;

// A double pen position or size as an int, truncated toward zero and held inside int's range,
// so that no text, however wide its glyphs, overflows a measurement.
int ClampedInt(double v) {
  if (v != v) return 0;
  if (v <= INT_MIN) return INT_MIN;
  if (v >= INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

int ClampedInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Length in bytes of the character that starts with `lead` at text[i]: a UTF-8 sequence, or one
// stray byte. Widgets group bytes the same way (Backspace removes what was drawn as one glyph).
size_t SequenceLength(const std::string& text, size_t i, unsigned char lead, size_t& expected) {
  expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  size_t length = 1;
  while (length < expected && i + length < text.size() &&
         (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

// The code point of a complete multi-byte sequence, or -1 when it is cut short, overlong, a
// surrogate or beyond U+10FFFF: such bytes only ever show as the substitute.
int DecodeSequence(const std::string& text, size_t i, size_t length, size_t expected) {
  if (length != expected) return -1;
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  static constexpr int kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  int cp = lead & kLeadMask[length];
  for (size_t k = 1; k < length; ++k)
    cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  if (lead >= 0xF8 || cp < kSmallest[length] || cp > kLastCodePoint) return -1;
  if (cp >= 0xD800 && cp <= 0xDFFF) return -1;
  return cp;
}

int CountCharacters(const std::string& text) {
  int n = 0;
  size_t expected = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    i += c < 0xC0 ? 1 : SequenceLength(text, i, c, expected);
  }
  return n;
}

// Reads exactly n bytes; false when the stream ends first.
bool ReadExactly(const TStream& stream, void* dst, size_t n) {
  auto* p = static_cast<unsigned char*>(dst);
  while (n > 0) {
    const size_t got = stream->Read(p, n);
    if (got == 0) return false;
    p += got;
    n -= got;
  }
  return true;
}

uint32_t LittleEndian(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// An image of w×h pixels from words given column by column; none when the image layer refuses
// the size.
TImagePtr MakeGlyphImage(const uint32_t* words, int w, int h, int flags) {
  TImagePtr image = NewImage(w, h, 1, flags);
  if (!image) return nullptr;
  if (h == 0) return image;  // no pixels, however wide: nothing to write
  TPixmap pixmap = Lock(image, 0);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) WritePixel(pixmap, x, y, words[static_cast<size_t>(x) * h + y]);
  return image;
}

// Reads one base glyph's pixel words, column by column, into a new image. The words are read
// before the image is made, so a size that the stream cannot back fails on the read (the
// stream's read error), not on memory.
TImagePtr ReadGlyph(const TStream& stream, int w, int h, int flags) {
  std::vector<uint32_t> words;
  const int64_t count = int64_t{w} * h;
  words.reserve(static_cast<size_t>(std::min<int64_t>(count, 4096)));
  for (int64_t i = 0; i < count; ++i) words.push_back(static_cast<uint32_t>(ReadInt(stream)));
  return MakeGlyphImage(words.data(), w, h, flags);
}

// Reads `count` pixel words into `words`, growing it only as the stream delivers, so a size
// that the file does not back costs no memory. False when the stream ends first.
bool ReadWords(const TStream& stream, int64_t count, std::vector<uint32_t>& words) {
  constexpr int64_t kChunk = 1 << 16;
  words.clear();
  for (int64_t done = 0; done < count;) {
    const int64_t n = std::min(kChunk, count - done);
    words.resize(static_cast<size_t>(done + n));
    if (!ReadExactly(stream, words.data() + done, static_cast<size_t>(n) * 4)) return false;
    done += n;
  }
  for (uint32_t& word : words) word = LittleEndian(reinterpret_cast<unsigned char*>(&word));
  return true;
}

// Reads the extension block, if the stream holds a well-formed one, into `font`. Anything else
// after the 95th record (nothing, other bytes, a block cut short, out of order, or with a
// glyph taller than the base glyphs) leaves the font with no extra glyphs.
void ReadExtension(const TStream& stream, TBitmapFont& font, int flags) {
  unsigned char header[12];
  if (!ReadExactly(stream, header, sizeof header)) return;
  if (std::memcmp(header, kExtensionMagic, 4) != 0) return;
  if (LittleEndian(header + 4) != kExtensionVersion) return;
  const uint32_t count = LittleEndian(header + 8);
  if (count > uint32_t{kLastCodePoint - kLastCode}) return;

  std::vector<int32_t> codes, widths, heights;
  std::vector<TImagePtr> images;
  const size_t reserve = std::min<size_t>(count, 4096);  // the file may not hold what it claims
  codes.reserve(reserve), widths.reserve(reserve), heights.reserve(reserve);
  images.reserve(reserve);
  std::vector<uint32_t> words;
  int64_t previous = kLastCode;
  for (uint32_t i = 0; i < count; ++i) {
    unsigned char record[12];
    if (!ReadExactly(stream, record, sizeof record)) return;
    const int64_t code = LittleEndian(record);
    const int32_t w = static_cast<int32_t>(LittleEndian(record + 4));
    const int32_t h = static_cast<int32_t>(LittleEndian(record + 8));
    if (code <= previous || code > kLastCodePoint) return;
    if (w < 0 || h < 0 || h > font.max_height) return;
    if (!ReadWords(stream, int64_t{w} * h, words)) return;
    TImagePtr image = MakeGlyphImage(words.data(), w, h, flags);
    if (!image) return;
    codes.push_back(static_cast<int32_t>(code));
    widths.push_back(w);
    heights.push_back(h);
    images.push_back(std::move(image));
    previous = code;
  }
  font.SetExtraGlyphs(std::move(codes), std::move(widths), std::move(heights), std::move(images));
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
    // Any size is a glyph as long as the file holds its pixels; only a negative one is not.
    int32_t w = ReadInt(stream);
    int32_t h = ReadInt(stream);
    if (w < 0 || h < 0) {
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
  ReadExtension(stream, *font, flags);
  Close(stream);
  return font;
}

void TBitmapFont::SetExtraGlyphs(std::vector<int32_t> codes, std::vector<int32_t> widths,
                                 std::vector<int32_t> heights, std::vector<TImagePtr> images) {
  extra_code = std::move(codes);
  extra_width = std::move(widths);
  extra_height = std::move(heights);
  extra_img = std::move(images);
  block_page_.assign(extra_code.empty() ? 0 : static_cast<size_t>(extra_code.back() >> 8) + 1, 0);
  page_slots_.clear();
  for (size_t i = 0; i < extra_code.size(); ++i) {
    uint16_t& page = block_page_[static_cast<size_t>(extra_code[i] >> 8)];
    if (page == 0) {
      page_slots_.resize(page_slots_.size() + 256, -1);
      page = static_cast<uint16_t>(page_slots_.size() / 256);
    }
    page_slots_[(page - 1) * size_t{256} + (extra_code[i] & 255)] = static_cast<int32_t>(i);
  }
}

int TBitmapFont::FindExtra(int code_point) const {
  const size_t block = static_cast<unsigned>(code_point) >> 8;
  if (block >= block_page_.size()) return -1;
  const uint16_t page = block_page_[block];
  return page == 0 ? -1 : page_slots_[(page - 1) * size_t{256} + (code_point & 255)];
}

bool TBitmapFont::HasGlyph(int code_point) const {
  return (code_point >= kFirstCode && code_point <= kLastCode) || FindExtra(code_point) >= 0;
}

// Calls fn(image, width, height) for each character of UTF-8 text, first to last. One UTF-8
// sequence (or one stray byte) is one character; a character the font has no glyph for shows
// as the substitute.
template <class Fn>
void TBitmapFont::ForEachGlyph(const std::string& text, Fn fn) const {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      const int g = c >= kFirstCode && c <= kLastCode ? c - kFirstCode : kSubstitute;
      fn(img[g], width[g], height[g]);
      ++i;
      continue;
    }
    size_t expected = 0;
    const size_t length = c < 0xC0 ? 1 : SequenceLength(text, i, c, expected);
    const int extra = length > 1 ? FindExtra(DecodeSequence(text, i, length, expected)) : -1;
    if (extra >= 0)
      fn(extra_img[extra], extra_width[extra], extra_height[extra]);
    else
      fn(img[kSubstitute], width[kSubstitute], height[kSubstitute]);
    i += length;
  }
}

// The glyphs go to the canvas in batches, each drawn as DrawImageAt draws one image.
void TBitmapFont::Draw(const std::string& text, int x, int y, int r, int g, int b) {
  const double sx = CurrentScale().x;
  const TColor before = CurrentColor();
  SetColor(r, g, b);
  Canvas& canvas = ScreenCanvas();
  std::array<TImagePlace, 64> batch;
  size_t queued = 0;
  const float fy = static_cast<float>(y);
  ForEachGlyph(text, [&](const TImagePtr& image, int32_t w, int32_t) {
    if (image) {
      batch[queued++] = {image.get(), static_cast<float>(x), fy};
      if (queued == batch.size()) canvas.DrawImages(batch.data(), std::exchange(queued, 0));
    }
    x = sx == 1 ? ClampedInt(int64_t{x} + w) : ClampedInt(x + w * sx);
  });
  canvas.DrawImages(batch.data(), queued);
  SetColor(before.r, before.g, before.b);
}

namespace {

// Width used to align text: the space glyph's width per character for fixed-pitch fonts.
int AlignWidth(TBitmapFont& font, const std::string& text) {
  if (font.is_fixed) return ClampedInt(int64_t{CountCharacters(text)} * font.width[0]);
  return font.TextWidth(text);
}

int Minus(int a, int b) { return ClampedInt(int64_t{a} - b); }

}  // namespace

void TBitmapFont::Centre(const std::string& text, int y, int r, int g, int b) {
  Draw(text, ScreenWidth() / 2 - AlignWidth(*this, text) / 2, y, r, g, b);
}

void TBitmapFont::CentreOn(const std::string& text, int x, int y, int r, int g, int b) {
  Draw(text, Minus(x, AlignWidth(*this, text) / 2), Minus(y, TextHeight(text)), r, g, b);
}

void TBitmapFont::DrawRight(const std::string& text, int x, int y, int r, int g, int b) {
  Draw(text, Minus(x, AlignWidth(*this, text)), y, r, g, b);
}

int TBitmapFont::TextWidth(const std::string& text) {
  const double sx = CurrentScale().x;
  int w = 0;
  ForEachGlyph(text, [&](const TImagePtr&, int32_t gw, int32_t) { w = ClampedInt(w + gw * sx); });
  return w;
}

int TBitmapFont::TextHeight(const std::string& text) {
  const double sy = CurrentScale().y;
  int h = 0;
  ForEachGlyph(text, [&](const TImagePtr&, int32_t, int32_t gh) {
    h = ClampedInt(std::max<double>(h, gh * sy));
  });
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
