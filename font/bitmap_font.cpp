#include "font/bitmap_font.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "font/bmf_format.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"
#include "platform/utf8.hpp"

namespace bevel {

TBitmapFontPtr gui_font;

namespace {

constexpr int kFirstCode = bmf_format::kFirstCode;
constexpr int kLastCode = bmf_format::kLastCode;
constexpr int kSubstitute = '?' - kFirstCode;  // glyph for characters the font does not have

// The glyph of an ASCII code: its own, or the substitute for a control code.
constexpr size_t AsciiGlyph(unsigned code) {
  const size_t from_first = size_t{code} - kFirstCode;  // wraps below the first code
  return from_first <= size_t{kLastCode - kFirstCode} ? from_first : size_t{kSubstitute};
}

// A double pen position or size as an int, truncated toward zero and held inside int's range,
// so that no text, however wide its glyphs, overflows a measurement.
int ClampedInt(double v) {
  if (v != v) return 0;
  if (v <= INT_MIN) return INT_MIN;
  if (v >= INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

int ClampedInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// The font's bytes from a stream, for the record reader.
class StreamSource : public bmf_format::Source {
 public:
  explicit StreamSource(const TStream& stream) : stream_(stream) {}
  bool Read(void* dst, size_t n) override {
    auto* p = static_cast<unsigned char*>(dst);
    while (n > 0) {
      const size_t got = stream_->Read(p, n);
      if (got == 0) return false;
      p += got;
      n -= got;
    }
    return true;
  }

 private:
  const TStream& stream_;
};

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

// Reads the extension block, if the stream holds a well-formed one, into `font`. Anything else
// after the 95th record (nothing, other bytes, a block cut short, out of order, or with a
// glyph taller than the base glyphs) leaves the font with no extra glyphs.
void ReadExtension(bmf_format::Reader& reader, TBitmapFont& font, int flags) {
  uint32_t count = 0;
  if (!reader.ReadExtensionHeader(count)) return;
  std::vector<int32_t> codes, widths, heights;
  std::vector<TImagePtr> images;
  const size_t reserve = std::min<size_t>(count, 4096);  // the file may not hold what it claims
  codes.reserve(reserve), widths.reserve(reserve), heights.reserve(reserve);
  images.reserve(reserve);
  bmf_format::GlyphRecord glyph;
  for (uint32_t i = 0; i < count; ++i) {
    if (!reader.ReadExtraGlyph(font.max_height, glyph)) return;
    TImagePtr image = MakeGlyphImage(glyph.words.data(), glyph.w, glyph.h, flags);
    if (!image) return;
    codes.push_back(static_cast<int32_t>(glyph.code));
    widths.push_back(glyph.w);
    heights.push_back(glyph.h);
    images.push_back(std::move(image));
  }
  font.SetExtraGlyphs(std::move(codes), std::move(widths), std::move(heights), std::move(images));
}

}  // namespace

// A file that ends inside the base font fails with the stream's read error, as reading it
// through the stream's own calls would.
std::shared_ptr<TBitmapFont> TBitmapFont::Load(const std::string& url, int flags) {
  TStream stream = OpenReadStream(url);
  if (!stream) return nullptr;
  StreamSource source(stream);
  bmf_format::Reader reader(source);
  auto base_failed = [&]() -> std::shared_ptr<TBitmapFont> {
    const bmf_format::Fault fault = reader.fault();
    if (fault == bmf_format::Fault::CUT_SHORT || fault == bmf_format::Fault::PIXELS_CUT_SHORT)
      throw StreamReadError();
    Close(stream);
    return nullptr;
  };
  auto font = std::make_shared<TBitmapFont>();
  if (!reader.ReadHeader(font->is_fixed)) return base_failed();
  font->max_width = -1;
  font->max_height = -1;
  bmf_format::GlyphRecord glyph;
  for (int i = 0; i < NOCHR; ++i) {
    // Any size is a glyph as long as the file holds its pixels; only a negative one is not.
    if (!reader.ReadBaseGlyph(kFirstCode + i, glyph)) return base_failed();
    font->width[i] = glyph.w;
    font->height[i] = glyph.h;
    font->max_width = std::max(font->max_width, glyph.w);
    font->max_height = std::max(font->max_height, glyph.h);
    font->img[i] = MakeGlyphImage(glyph.words.data(), glyph.w, glyph.h, flags);
    if (!font->img[i]) {
      Close(stream);
      return nullptr;
    }
  }
  ReadExtension(reader, *font, flags);
  Close(stream);
  return font;
}

uint32_t TBitmapFont::InkOf(Stencil& noted, const TImagePtr& glyph) {
  if (noted.image != glyph.get()) noted = {glyph.get(), glyph ? StencilInk(*glyph) : 0};
  return noted.ink;
}

void TBitmapFont::SetExtraGlyphs(std::vector<int32_t> codes, std::vector<int32_t> widths,
                                 std::vector<int32_t> heights, std::vector<TImagePtr> images) {
  extra_code = std::move(codes);
  extra_width = std::move(widths);
  extra_height = std::move(heights);
  extra_img = std::move(images);
  extra_stencil_.assign(extra_img.size(), Stencil{});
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

// The glyph of the character at text[i], as an index: 0 to NOCHR − 1 a base glyph, NOCHR + e
// the extra glyph e; moves i past the character. One UTF-8 sequence (or one stray byte) is one
// character; a character the font has no glyph for shows as the substitute.
int TBitmapFont::NextGlyph(const std::string& text, size_t& i) const {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    ++i;
    return static_cast<int>(AsciiGlyph(c));
  }
  const size_t length = Utf8CharLength(text, i);
  const int extra = length > 1 ? FindExtra(Utf8CharCode(text, i, length)) : -1;
  i += length;
  return extra >= 0 ? NOCHR + extra : kSubstitute;
}

// Calls fn(image, width, height, stencil) for each character of UTF-8 text, first to last.
template <class Fn>
void TBitmapFont::ForEachGlyph(const std::string& text, Fn fn) const {
  for (size_t i = 0; i < text.size();) {
    const int g = NextGlyph(text, i);
    if (g < NOCHR) {
      fn(img[g], width[g], height[g], stencil_[g]);
    } else {
      const size_t e = static_cast<size_t>(g - NOCHR);
      fn(extra_img[e], extra_width[e], extra_height[e], extra_stencil_[e]);
    }
  }
}

const TImage* TBitmapFont::ImageOf(int g) const {
  return g < NOCHR ? img[g].get() : extra_img[static_cast<size_t>(g - NOCHR)].get();
}

int32_t TBitmapFont::AdvanceOf(int g) const {
  return g < NOCHR ? width[g] : extra_width[static_cast<size_t>(g - NOCHR)];
}

void TBitmapFont::NoteLineGlyph(int g) {
  const TImage* image = ImageOf(g);
  const int32_t advance = AdvanceOf(g);
  LineGlyph& noted = line_glyph_[g];
  noted = {image, advance};
  if (!image || image->Width() != advance) return;
  if (advance == 0) {  // draws nothing and takes no room: fits any line
    noted.any = 0;
    noted.all = kFree;
    return;
  }
  if (image->Height() <= 0 || !image->FramePixels(0)) return;
  const uint32_t ink = StencilInk(*image);
  if (ink == 0) return;
  const uint32_t* pixels = image->FramePixels(0);
  const size_t n = static_cast<size_t>(image->Width()) * static_cast<size_t>(image->Height());
  const bool blank = std::none_of(pixels, pixels + n, [](uint32_t p) { return p >> 24 != 0; });
  const uint64_t height = uint64_t{static_cast<uint32_t>(image->Height())} << 32;
  noted.any = height | (blank ? 0 : ink);
  noted.all = height | (blank ? 0xFFFFFFFFu : ink);
  line_pixels_[g] = pixels;
  StoreLineMask(g, *image);
  line_width_[g] = image->Width();
}

void TBitmapFont::MakeLineTables() {
  const size_t glyphs = NOCHR + extra_img.size();
  line_glyph_.assign(glyphs, LineGlyph{});
  line_pixels_.assign(glyphs, nullptr);
  line_masks_.assign(glyphs, nullptr);
  line_width_.assign(glyphs, 0);
  mask_slots_.assign(glyphs, MaskSlot{});
  mask_waste_ = 0;
  size_t room = 0;
  for (size_t g = 0; g < glyphs; ++g)
    if (const TImage* image = ImageOf(static_cast<int>(g)))
      room += StencilMaskSize(image->Width(), image->Height());
  mask_bytes_.clear();
  mask_bytes_.reserve(room);
}

void TBitmapFont::StoreLineMask(int g, const TImage& image) {
  const int w = image.Width(), h = image.Height();
  const size_t size = StencilMaskSize(w, h);
  MaskSlot& slot = mask_slots_[g];
  if (slot.size != size) {  // a new slot at the end
    mask_waste_ += slot.size;
    slot = {mask_bytes_.size(), size};
    const uint8_t* const before = mask_bytes_.data();
    mask_bytes_.resize(slot.at + size);
    if (mask_waste_ > mask_bytes_.size() / 2)
      PackLineMasks();
    else if (mask_bytes_.data() != before)
      PointAtLineMasks();
  }
  MakeStencilMask(image.FramePixels(0), w, h, mask_bytes_.data() + slot.at);
  line_masks_[g] = mask_bytes_.data() + slot.at;
}

// Moves the masks next to each other in a buffer of their own size, leaving out what glyphs
// whose images changed size left behind, and points at them there.
void TBitmapFont::PackLineMasks() {
  std::vector<uint8_t> packed;
  packed.reserve(mask_bytes_.size() - mask_waste_);
  for (MaskSlot& slot : mask_slots_) {
    if (slot.size == 0) continue;
    const uint8_t* const from = mask_bytes_.data() + slot.at;
    slot.at = packed.size();
    packed.insert(packed.end(), from, from + slot.size);
  }
  mask_bytes_.swap(packed);
  mask_waste_ = 0;
  PointAtLineMasks();
}

// After the mask buffer moved: each noted glyph's mask pointer into it again.
void TBitmapFont::PointAtLineMasks() {
  for (size_t g = 0; g < mask_slots_.size(); ++g)
    if (line_masks_[g]) line_masks_[g] = mask_bytes_.data() + mask_slots_[g].at;
}

namespace {

// One half of a line's `any` and `all` (see LineGlyph): the value its glyphs share, `free` when
// they all leave it free, or 0 when they disagree.
uint32_t SharedHalf(uint32_t any, uint32_t all, uint32_t free) {
  if (any == all) return any;
  return any == 0 && all == 0xFFFFFFFFu ? free : 0;
}

}  // namespace

bool TBitmapFont::DrawAsStencilLine(const std::string& text, int x, int y) {
  if (text.empty()) return false;
  const size_t glyphs = NOCHR + extra_img.size();
  if (line_glyph_.size() != glyphs) MakeLineTables();
  if (line_glyphs_.size() < text.size()) line_glyphs_.resize(std::max<size_t>(text.size(), kLine));
  // Locals, so that the loop keeps them in registers: its stores could alias the members.
  const LineGlyph* const noted_glyphs = line_glyph_.data();
  uint32_t* const line = line_glyphs_.data();
  uint64_t any = 0, all = kFree;
  int64_t line_width = 0;  // of the glyphs so far
  uint32_t* out = line;
  auto add = [&](size_t g, const LineGlyph& noted) {
    any |= noted.any;
    all &= noted.all;
    line_width += noted.advance;
    *out++ = static_cast<uint32_t>(g);
  };
  auto take = [&](int g, const TImage* image, int32_t advance) {
    const LineGlyph& noted = noted_glyphs[g];
    if (noted.image != image || noted.advance != advance) NoteLineGlyph(g);
    add(static_cast<size_t>(g), noted);
  };
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (const unsigned char *p = bytes, *const end = p + text.size(); p != end;) {
    // Runs of ASCII glyphs already noted, most text, in a loop of their own that calls nothing.
    for (; p != end && *p < 0x80; ++p) {
      const size_t g = AsciiGlyph(*p);
      const LineGlyph& noted = noted_glyphs[g];
      if (noted.image != img[g].get() || noted.advance != width[g]) break;
      add(g, noted);
    }
    if (p == end) break;
    if (const unsigned c = *p; c < 0x80) {  // an ASCII glyph to note
      const size_t g = AsciiGlyph(c);
      take(static_cast<int>(g), img[g].get(), width[g]);
      ++p;
    } else if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      // Two bytes, inline too: the letters of most other alphabets.
      const int e = FindExtra(static_cast<int>((c & 0x1F) << 6 | (p[1] & 0x3F)));
      if (e >= 0)
        take(NOCHR + e, extra_img[static_cast<size_t>(e)].get(),
             extra_width[static_cast<size_t>(e)]);
      else
        take(kSubstitute, img[kSubstitute].get(), width[kSubstitute]);
      p += 2;
    } else {
      size_t i = static_cast<size_t>(p - bytes);
      const int g = NextGlyph(text, i);
      take(g, ImageOf(g), AdvanceOf(g));
      p = bytes + i;
    }
  }
  const size_t count = static_cast<size_t>(out - line);
  // Blank glyphs only: any ink draws them alike. Glyphs of no width only: nothing to draw.
  const uint32_t ink =
      SharedHalf(static_cast<uint32_t>(any), static_cast<uint32_t>(all), 0xFF000000u);
  const uint32_t height =
      SharedHalf(static_cast<uint32_t>(any >> 32), static_cast<uint32_t>(all >> 32), 0);
  if (ink == 0 || (height == 0 && any >> 32 != 0)) return false;
  return DrawStencilLine({line_pixels_.data(), line_masks_.data(), line_width_.data(),
                          static_cast<int>(height), ink, line, count, line_width, x, y});
}

// The glyphs go to the canvas in one call, each drawn as DrawImageAt draws one image: a line of
// text is one run of stencils however long it is.
void TBitmapFont::Draw(const std::string& text, int x, int y, int r, int g, int b) {
  const double sx = CurrentScale().x;
  const TColor before = CurrentColor();
  SetColor(r, g, b);
  if (DrawAsStencilLine(text, x, y)) {
    SetColor(before.r, before.g, before.b);
    return;
  }
  if (places_.size() < text.size()) places_.resize(std::max<size_t>(text.size(), kLine));
  size_t queued = 0;
  const float fy = static_cast<float>(y);
  ForEachGlyph(text, [&](const TImagePtr& image, int32_t w, int32_t, Stencil& stencil) {
    if (image) places_[queued++] = {image.get(), static_cast<float>(x), fy, InkOf(stencil, image)};
    x = sx == 1 ? ClampedInt(int64_t{x} + w) : ClampedInt(x + w * sx);
  });
  DrawImages(places_.data(), queued);
  SetColor(before.r, before.g, before.b);
}

namespace {

// Width used to align text: the space glyph's width per character for fixed-pitch fonts.
int AlignWidth(TBitmapFont& font, const std::string& text) {
  if (font.is_fixed) return ClampedInt(int64_t{Utf8CharCount(text)} * font.width[0]);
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

// At scale 1 the sum is taken in integers, as Draw steps, to the same result: layouts measure
// every text of a screen each time they run.
int TBitmapFont::TextWidth(const std::string& text) {
  const double sx = CurrentScale().x;
  int w = 0;
  if (sx == 1)
    ForEachGlyph(text, [&](const TImagePtr&, int32_t gw, int32_t, Stencil&) {
      w = ClampedInt(int64_t{w} + gw);
    });
  else
    ForEachGlyph(text, [&](const TImagePtr&, int32_t gw, int32_t, Stencil&) {
      w = ClampedInt(w + gw * sx);
    });
  return w;
}

int TBitmapFont::TextHeight(const std::string& text) {
  const double sy = CurrentScale().y;
  int h = 0;
  ForEachGlyph(text, [&](const TImagePtr&, int32_t, int32_t gh, Stencil&) {
    h = ClampedInt(std::max<double>(h, gh * sy));
  });
  return h;
}

int TBitmapFont::MaxWidth() { return max_width; }

int TBitmapFont::GlyphWidth(int code_point) const {
  int32_t w = width[kSubstitute];
  if (code_point >= kFirstCode && code_point <= kLastCode) {
    w = width[code_point - kFirstCode];
  } else if (const int extra = FindExtra(code_point); extra >= 0) {
    w = extra_width[extra];
  }
  return ClampedInt(w * CurrentScale().x);
}

int TBitmapFont::MaxWidthWithExtras() const {
  int32_t widest = max_width;
  for (int32_t w : extra_width) widest = std::max(widest, w);
  return widest;
}
int TBitmapFont::MaxHeight() { return max_height; }

int GuiTextWidth(const std::string& text) { return gui_font ? gui_font->TextWidth(text) : 0; }
int GuiTextHeight(const std::string& text) { return gui_font ? gui_font->TextHeight(text) : 0; }
int GuiMaxWidth() { return gui_font ? gui_font->MaxWidth() : 0; }
int GuiMaxHeight() { return gui_font ? gui_font->MaxHeight() : 0; }

void GuiDraw(const std::string& text, int x, int y, int r, int g, int b) {
  if (gui_font) gui_font->Draw(text, x, y, r, g, b);
}

}  // namespace bevel
