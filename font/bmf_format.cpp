/*
 * Decodes a font file as a forward-only run of records. The caller reads the header, then the base
 * glyphs, then, if wanted, the extension header and its glyphs, and each call starts at the byte
 * where the last one ended. A call that returns false has first stored a fault and its byte offset
 * through Fail, while offset_ keeps counting the bytes consumed.
 */
#include "font/bmf_format.hpp"

#include <algorithm>
#include <cstring>

#include "platform/utf8.hpp"

namespace bevel::bmf_format {

// Bytes are widened before shifting, so the top one cannot overflow a signed int: 01 02 00 00
// gives 513 on any host.
uint32_t LittleEndian(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool Reader::Read(void* dst, size_t n) {
  // A failed read leaves offset_ at the start of the item that was cut short.
  if (!source_.Read(dst, n)) return false;
  offset_ += n;
  return true;
}

bool Reader::Fail(Fault fault, uint64_t at) {
  fault_ = fault;
  fault_offset_ = at;
  return false;
}

// The words grow only as the source delivers them, so a size that the data does not back costs
// no memory.
bool Reader::ReadPixels(GlyphRecord& glyph) {
  constexpr int64_t kChunk = 1 << 16;
  // The product is 64-bit because two 32-bit sizes can overflow int; 70000 words arrive as 65536
  // and then 4464.
  const int64_t count = int64_t{glyph.w} * glyph.h;
  const uint64_t start = offset_;
  glyph.words.clear();
  for (int64_t done = 0; done < count;) {
    const int64_t n = std::min(kChunk, count - done);
    glyph.words.resize(static_cast<size_t>(done + n));
    if (!Read(glyph.words.data() + done, static_cast<size_t>(n) * 4))
      return Fail(Fault::PIXELS_CUT_SHORT, start);
    done += n;
  }
  for (uint32_t& word : glyph.words) word = LittleEndian(reinterpret_cast<unsigned char*>(&word));
  return true;
}

bool Reader::ReadHeader(int32_t& is_fixed) {
  unsigned char header[8];
  if (!Read(header, 4)) return Fail(Fault::CUT_SHORT, offset_);
  if (std::memcmp(header, kMagic, 4) != 0) return Fail(Fault::NOT_BMF1, 0);
  if (!Read(header + 4, 4)) return Fail(Fault::CUT_SHORT, offset_);
  is_fixed = static_cast<int32_t>(LittleEndian(header + 4));
  return true;
}

bool Reader::ReadBaseGlyph(int code, GlyphRecord& glyph) {
  const uint64_t at = offset_;
  unsigned char record[8];
  if (!Read(record, sizeof record)) return Fail(Fault::CUT_SHORT, at);
  glyph.code = code;
  glyph.w = static_cast<int32_t>(LittleEndian(record));
  glyph.h = static_cast<int32_t>(LittleEndian(record + 4));
  // A stored size above 0x7FFFFFFF turns negative in the cast and is refused here, before it can
  // reach the pixel count.
  if (glyph.w < 0 || glyph.h < 0) return Fail(Fault::NEGATIVE_SIZE, at);
  return ReadPixels(glyph);
}

bool Reader::ReadExtensionHeader(uint32_t& count) {
  const uint64_t at = offset_;
  unsigned char header[12];
  // A file that simply ends after its base glyphs also lands here, as NOT_EXTENSION rather than
  // CUT_SHORT.
  if (!Read(header, 4) || std::memcmp(header, kExtensionMagic, 4) != 0)
    return Fail(Fault::NOT_EXTENSION, at);
  if (!Read(header + 4, 8)) return Fail(Fault::CUT_SHORT, at);
  version_ = LittleEndian(header + 4);
  if (version_ != kExtensionVersion) return Fail(Fault::VERSION, at + 4);
  count_ = count = LittleEndian(header + 8);
  if (count > uint32_t{kLastCodePoint - kLastCode}) return Fail(Fault::TOO_MANY, at + 8);
  return true;
}

bool Reader::ReadExtraGlyph(int base_height, GlyphRecord& glyph) {
  const uint64_t at = offset_;
  unsigned char record[12];
  if (!Read(record, sizeof record)) return Fail(Fault::CUT_SHORT, at);
  glyph.code = LittleEndian(record);
  glyph.w = static_cast<int32_t>(LittleEndian(record + 4));
  glyph.h = static_cast<int32_t>(LittleEndian(record + 8));
  // previous_code_ starts at 126, so the first extra glyph needs 127 or more, and a repeated code
  // is refused.
  if (glyph.code <= previous_code_ || glyph.code > kLastCodePoint)
    return Fail(Fault::CODE_ORDER, at);
  if (glyph.w < 0 || glyph.h < 0) return Fail(Fault::NEGATIVE_SIZE, at + 4);
  if (glyph.h > base_height) return Fail(Fault::TOO_TALL, at + 8);
  if (!ReadPixels(glyph)) return false;
  // Moves on only once the pixels are in, so previous_code() names the last complete glyph.
  previous_code_ = glyph.code;
  return true;
}

}  // namespace bevel::bmf_format
