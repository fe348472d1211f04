/*
 * Converts a Font to BMF1 bytes and back, both in memory. EncodeBmf appends 32-bit words to one
 * vector: header, base glyphs, then the extension block if there are extras. DecodeBmf wraps the
 * bytes in a MemorySource and lets bmf_format::Reader take records from it in file order, header
 * first, copying each into the Font before the next is read. The file stores pixels by column and
 * Glyph stores them by row, so both directions transpose. A fault in the base part fails the
 * decode; a fault in the extension costs the extra glyphs and is reported through `ignored`.
 */
#include "tools/bmf_io.hpp"

#include <cstdio>
#include <cstring>

#include "font/bmf_format.hpp"
#include "tools/bmf_common.hpp"

namespace bevel::bmf {
namespace {

using bmf_format::kExtensionMagic;
using bmf_format::kExtensionVersion;
using bmf_format::kMagic;

// Shifting the value, rather than copying its memory, gives little-endian output on any host:
// 0x11223344 is appended as 44 33 22 11.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeBmf(const Font& font) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, static_cast<uint32_t>(font.is_fixed));
  // The outer loop runs over x, so a 2x2 glyph with the rows a b and c d is written as a c b d.
  // Base and extra glyphs share this layout; an extra one has its code point in front.
  auto put_glyph = [&out](const Glyph& g) {
    PutU32(out, static_cast<uint32_t>(g.w));
    PutU32(out, static_cast<uint32_t>(g.h));
    for (int x = 0; x < g.w; ++x) {
      for (int y = 0; y < g.h; ++y) PutU32(out, g.At(x, y));
    }
  };
  for (const Glyph& g : font.glyphs) put_glyph(g);
  // Without extras the file ends at the last base glyph. No empty block is written, and DecodeBmf
  // takes the end of the data there as a complete font.
  if (font.extras.empty()) return out;
  out.insert(out.end(), kExtensionMagic, kExtensionMagic + 4);
  PutU32(out, kExtensionVersion);
  PutU32(out, static_cast<uint32_t>(font.extras.size()));
  // The map iterates by ascending code, each code once, which is the order the reader insists on
  // (Fault::CODE_ORDER).
  for (const auto& [code, g] : font.extras) {
    PutU32(out, static_cast<uint32_t>(code));
    put_glyph(g);
  }
  return out;
}

namespace {

// A font's bytes in memory, for the record reader.
class MemorySource : public bmf_format::Source {
 public:
  explicit MemorySource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool Read(void* dst, std::size_t n) override {
    // Comparing with what is left, instead of adding n to at_, cannot overflow for a huge n. A
    // refused read leaves at_ where it was, so at_ never passes the end and Left() never wraps.
    if (n > Left()) return false;
    std::memcpy(dst, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }
  std::size_t Left() const { return bytes_.size() - at_; }
  // Counts from a given offset, such as that of a fault, while Left() counts from the read
  // position. An offset at or past the end gives 0, and the comparison comes before the cast so
  // that a large 64-bit offset is not cut down first.
  std::size_t LeftFrom(uint64_t offset) const {
    return offset < bytes_.size() ? bytes_.size() - static_cast<std::size_t>(offset) : 0;
  }

 private:
  // Held by reference: the vector must outlive the source and keep its size while it is read.
  const std::vector<uint8_t>& bytes_;
  std::size_t at_ = 0;
};

// A record's pixels, column by column as in the file, into `g` (row by row).
void SetGlyph(const bmf_format::GlyphRecord& record, Glyph& g) {
  g.w = record.w;
  g.h = record.h;
  // Called after the reader has accepted the record, so neither side is negative. The cast makes
  // the product a size_t; words then supplies one pixel per step of i, down each column in turn.
  g.pixels.resize(static_cast<std::size_t>(record.w) * record.h);
  std::size_t i = 0;
  for (int x = 0; x < g.w; ++x) {
    for (int y = 0; y < g.h; ++y)
      g.pixels[static_cast<std::size_t>(y) * g.w + x] = record.words[i++];
  }
}

std::string SizeOf(const bmf_format::GlyphRecord& record) {
  return std::to_string(record.w) + "x" + std::to_string(record.h);
}

std::string PixelsCutShort(const std::string& glyph, const bmf_format::GlyphRecord& record,
                           std::size_t left) {
  // Worked out in 64 bits because the sizes come from the file: 65536x65536 needs 17179869184
  // bytes, which 32-bit arithmetic would turn into 0.
  const uint64_t need =
      uint64_t{4} * static_cast<uint64_t>(record.w) * static_cast<uint64_t>(record.h);
  return "truncated: " + glyph + " needs " + std::to_string(need) + " bytes of pixels, only " +
         std::to_string(left) + " are left";
}

// What is wrong with the extension block the reader refused, and at which byte.
std::string ExtensionFault(const bmf_format::Reader& reader, const MemorySource& source,
                           const bmf_format::GlyphRecord& record, uint32_t index, bool in_header,
                           int base_height) {
  using bmf_format::Fault;
  // The index counts from 0 and the message from 1: index 2 with a count of 5 reads "extra glyph 3
  // of 5".
  const std::string glyph =
      "extra glyph " + std::to_string(index + 1) + " of " + std::to_string(reader.count());
  const std::string named = glyph + " (" + DescribeCode(static_cast<int>(record.code)) + ")";
  const std::size_t left = source.LeftFrom(reader.fault_offset());
  switch (reader.fault()) {
    case Fault::NOT_EXTENSION:
      return std::to_string(left) +
             " bytes after the last glyph are not an extension block (it starts with \"BMFX\")";
    case Fault::VERSION:
      return "extension block version " + std::to_string(reader.version()) +
             " (this tool reads version " + std::to_string(bmf_format::kExtensionVersion) + ")";
    case Fault::TOO_MANY:
      return "the extension block claims " + std::to_string(reader.count()) +
             " glyphs, more than there are code points";
    // The refused code may be no code point at all, so it is shown as plain hex beside the code it
    // had to exceed.
    case Fault::CODE_ORDER: {
      char text[96];
      std::snprintf(text, sizeof text,
                    "%s has code point 0x%llX, not above 0x%llX and at most 0x10FFFF",
                    glyph.c_str(), static_cast<unsigned long long>(record.code),
                    static_cast<unsigned long long>(reader.previous_code()));
      return text;
    }
    case Fault::NEGATIVE_SIZE:
      return named + " has a negative size " + SizeOf(record);
    case Fault::TOO_TALL:
      return named + " is " + std::to_string(record.h) + " high, taller than the base glyphs (" +
             std::to_string(base_height) + ")";
    case Fault::PIXELS_CUT_SHORT:
      return PixelsCutShort(
          glyph + " (" + DescribeCode(static_cast<int>(record.code)) + ", " + SizeOf(record) + ")",
          record, left);
    // The reader reports one fault for a header and for a glyph record that end early; in_header
    // tells the two apart.
    case Fault::CUT_SHORT:
      return in_header ? "the extension block's header is cut short"
                       : "truncated: " + glyph + " has no room for its code and size";
    default:
      return "unreadable";
  }
}

}  // namespace

bool DecodeBmf(const std::vector<uint8_t>& bytes, const std::string& name, Font& font,
               std::string* error, std::string* ignored) {
  using bmf_format::Fault;
  auto fail = [&](const std::string& what) {
    SetError(error, name + ": " + what);
    return false;
  };
  // Starting from an empty font means that after a failure it holds nothing but glyphs read from
  // these bytes.
  font = Font{};
  // The message below quotes bytes 0 to 3 when the header is refused, so this length check has to
  // come first.
  if (bytes.size() < 8) {
    return fail("too short for a BMF1 font (" + std::to_string(bytes.size()) +
                " bytes; the header alone is 8)");
  }
  MemorySource source(bytes);
  bmf_format::Reader reader(source);
  if (!reader.ReadHeader(font.is_fixed)) {
    std::string start;
    for (int i = 0; i < 4; ++i) start += Printable(static_cast<char>(bytes[i]));
    return fail("not a BMF1 font (it starts with \"" + start + "\", not \"BMF1\")");
  }
  bmf_format::GlyphRecord record;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    // Taken before the read, because the reader's offset moves on with it: the message names the
    // byte where the record starts.
    const std::string glyph =
        "glyph " + DescribeCode(code) + " at byte " + std::to_string(reader.offset());
    if (!reader.ReadBaseGlyph(code, record)) {
      switch (reader.fault()) {
        case Fault::NEGATIVE_SIZE:
          return fail(glyph + " has a negative size " + SizeOf(record));
        case Fault::PIXELS_CUT_SHORT:
          return fail(PixelsCutShort(glyph + " (" + SizeOf(record) + ")", record,
                                     source.LeftFrom(reader.fault_offset())));
        default:
          return fail("truncated: " + glyph + " has no room for its width and height (" +
                      std::to_string(source.LeftFrom(reader.fault_offset())) + " bytes left)");
      }
    }
    SetGlyph(record, font.ForCode(code));
  }
  if (source.Left() == 0) return true;
  // The limit for extra glyphs, known once all the base glyphs are stored.
  const int base_height = font.BaseHeight();
  uint32_t count = 0;
  const bool header = reader.ReadExtensionHeader(count);
  // Counts the extra glyphs stored so far, and so is also the index of the one refused when the
  // loop stops early. It stays 0 when the header itself fails.
  uint32_t i = 0;
  while (header && i < count && reader.ReadExtraGlyph(base_height, record)) {
    SetGlyph(record, font.extras[static_cast<int>(record.code)]);
    ++i;
  }
  // The loop ends at the count or at a fault, and the fault tells which. If the third of five
  // glyphs is bad, the two already stored are dropped as well, and the font still loads with its
  // base glyphs.
  if (reader.fault() != Fault::NONE) {
    font.extras.clear();
    SetError(ignored, name + ": byte " + std::to_string(reader.fault_offset()) + ": " +
                          ExtensionFault(reader, source, record, i, !header, base_height));
  }
  return true;
}

}  // namespace bevel::bmf
