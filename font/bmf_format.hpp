// The BMF1 file layout (docs/font-format.md), read record by record. The toolkit's font loader
// and the font tool both read fonts through this reader, so both accept and refuse the same
// files. Needs nothing but the standard library, so the font tool builds it on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bevel::bmf_format {

inline constexpr char kMagic[4] = {'B', 'M', 'F', '1'};
inline constexpr char kExtensionMagic[4] = {'B', 'M', 'F', 'X'};
inline constexpr uint32_t kExtensionVersion = 1;
inline constexpr int kFirstCode = 32;
inline constexpr int kLastCode = 126;
inline constexpr int kGlyphCount = kLastCode - kFirstCode + 1;

uint32_t LittleEndian(const unsigned char* p);

// Where the reader takes its bytes from.
class Source {
 public:
  virtual ~Source() = default;
  // Fills all n bytes at dst; false when the data ends first.
  virtual bool Read(void* dst, size_t n) = 0;
};

// One glyph record: its code point, size and pixel words, column by column as in the file.
struct GlyphRecord {
  int64_t code = 0;
  int32_t w = 0;
  int32_t h = 0;
  std::vector<uint32_t> words;
};

enum class Fault {
  NONE,
  NOT_BMF1,          // the first four bytes are not "BMF1"
  CUT_SHORT,         // the data ends inside a header or a record's code and size
  PIXELS_CUT_SHORT,  // the data ends inside a record's pixels
  NEGATIVE_SIZE,
  NOT_EXTENSION,  // the bytes after the 95th record do not start with "BMFX"
  VERSION,        // an extension block of another version
  TOO_MANY,       // an extension block claiming more glyphs than there are code points
  CODE_ORDER,     // an extra glyph's code point not above the previous one, or beyond U+10FFFF
  TOO_TALL,       // an extra glyph taller than the base glyphs
};

class Reader {
 public:
  explicit Reader(Source& source) : source_(source) {}

  // "BMF1" and is_fixed.
  bool ReadHeader(int32_t& is_fixed);
  // The next base glyph record (of code `code`): any size as long as the data holds its pixels.
  bool ReadBaseGlyph(int code, GlyphRecord& glyph);
  // The extension block's header; `count` the number of its glyphs.
  bool ReadExtensionHeader(uint32_t& count);
  // The next extra glyph record: above the one before, no taller than `base_height`.
  bool ReadExtraGlyph(int base_height, GlyphRecord& glyph);

  Fault fault() const { return fault_; }
  // The byte offset of what is at fault: the field, or the first pixel of a record cut short.
  uint64_t fault_offset() const { return fault_offset_; }
  // The version and glyph count the extension header gave, and the last good extra code point.
  uint32_t version() const { return version_; }
  uint32_t count() const { return count_; }
  int64_t previous_code() const { return previous_code_; }
  // Bytes read so far.
  uint64_t offset() const { return offset_; }

 private:
  bool Read(void* dst, size_t n);
  bool Fail(Fault fault, uint64_t at);
  bool ReadPixels(GlyphRecord& glyph);

  Source& source_;
  uint64_t offset_ = 0;
  Fault fault_ = Fault::NONE;
  uint64_t fault_offset_ = 0;
  uint32_t version_ = 0;
  uint32_t count_ = 0;
  int64_t previous_code_ = kLastCode;
};

}  // namespace bevel::bmf_format
