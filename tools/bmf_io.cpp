#include "tools/bmf_io.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

namespace bevel::bmf {
namespace {

constexpr char kMagic[4] = {'B', 'M', 'F', '1'};
constexpr char kExtensionMagic[4] = {'B', 'M', 'F', 'X'};
constexpr uint32_t kExtensionVersion = 1;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

// Splits the next space-separated word off the front of `s`.
std::string_view NextWord(std::string_view& s) {
  s = TrimLeft(s);
  std::size_t end = 0;
  while (end < s.size() && !IsSpace(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

bool ParseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

// A byte as it should appear in a message: itself when printable, \xNN otherwise.
std::string Printable(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 32 && u < 127) return std::string(1, c);
  static const char kHex[] = "0123456789ABCDEF";
  return std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
}

// At most `limit` bytes of a line, for quoting in a message.
std::string Excerpt(std::string_view s, std::size_t limit = 40) {
  std::string out;
  for (std::size_t i = 0; i < s.size() && i < limit; ++i) out += Printable(s[i]);
  if (s.size() > limit) out += "...";
  return out;
}

bool IsRowLike(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c == '#' || c == '.'; });
}

// Reads glyph source one line at a time. A glyph is "open" from its char line until it
// has all its rows; while open, every line is one of its rows (a blank line is a row of
// a zero-width glyph), so comments and blank lines only go between glyphs.
class SourceParser {
 public:
  SourceParser(const std::string& name, Font& font) : name_(name), font_(font) {}

  bool Run(std::string_view text) {
    font_ = Font{};
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      if (!Line(TrimRight(text.substr(pos, end - pos)))) return false;
      pos = end + 1;
    }
    return Finish();
  }

  const std::string& error() const { return error_; }

 private:
  struct OpenGlyph {
    int code = 0;
    int header_line = 0;
    int rows = 0;  // rows read so far
    Glyph* glyph = nullptr;
  };

  bool Fail(int line, const std::string& what) {
    error_ = name_ + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  bool Line(std::string_view line) {
    if (open_) return Row(line);
    std::string_view rest = TrimLeft(line);
    if (rest.empty() || rest.starts_with("//")) return true;
    std::string_view word = NextWord(rest);
    if (word == "is_fixed") return IsFixed(rest);
    if (word == "height") return Height(rest);
    if (word == "char") return Header(rest);
    if (word.starts_with("U+")) return ExtraHeader(word, rest);
    if (IsRowLike(line)) {
      if (last_code_ < 0) return Fail(line_, "a row of pixels before the first 'char' line");
      const Glyph& last = *font_.Find(last_code_);
      return Fail(line_, "a row of pixels outside any glyph: " + DescribeCode(last_code_) +
                             " (line " + std::to_string(last_header_line_) + ") already has its " +
                             std::to_string(last.h) + " rows");
    }
    return Fail(line_, "unrecognised line \"" + Excerpt(line) +
                           "\" (expected 'is_fixed', 'height', 'char', 'U+XXXX' or a // comment)");
  }

  bool IsFixed(std::string_view rest) {
    if (is_fixed_line_ != 0) {
      return Fail(line_, "a second 'is_fixed' line (the first is at line " +
                             std::to_string(is_fixed_line_) + ")");
    }
    std::string_view value = NextWord(rest);
    if (!ParseInt(value, font_.is_fixed) || !TrimLeft(rest).empty()) {
      return Fail(line_, "expected 'is_fixed N' with N a whole number, as in: is_fixed 0");
    }
    is_fixed_line_ = line_;
    return true;
  }

  bool Height(std::string_view rest) {
    if (height_line_ != 0) {
      return Fail(line_, "a second 'height' line (the first is at line " +
                             std::to_string(height_line_) + ")");
    }
    if (last_code_ >= 0) {
      return Fail(line_, "the 'height' line must come before the first glyph");
    }
    std::string_view value = NextWord(rest);
    if (!ParseSize(value, default_height_) || !TrimLeft(rest).empty()) {
      return Fail(line_, "expected 'height N' with N from 0 to " + std::to_string(kMaxGlyphSide) +
                             ", as in: height 8");
    }
    height_line_ = line_;
    return true;
  }

  // char 'C' CODE width W [height H]
  bool Header(std::string_view rest) {
    static const std::string kExample = " (as in: char 'A' 65 width 8)";
    rest = TrimLeft(rest);
    if (rest.size() < 3 || rest[0] != '\'' || rest[2] != '\'' ||
        (rest.size() > 3 && !IsSpace(rest[3]))) {
      return Fail(line_, "expected a character in single quotes after 'char'" + kExample);
    }
    const char named = rest[1];
    rest.remove_prefix(3);

    int code = 0;
    std::string_view word = NextWord(rest);
    if (!ParseInt(word, code)) {
      return Fail(line_, "expected the character code after '" + Printable(named) + "'" + kExample);
    }
    if (code < kFirstCode || code > kLastCode) {
      return Fail(line_, "code " + std::to_string(code) + " is outside " +
                             std::to_string(kFirstCode) + ".." + std::to_string(kLastCode));
    }
    if (static_cast<unsigned char>(named) != code) {
      return Fail(line_, "'" + Printable(named) + "' does not match code " + std::to_string(code) +
                             ", which is " + DescribeCode(code));
    }
    int& first_line = defined_at_[code - kFirstCode];
    if (first_line != 0) {
      return Fail(line_, "a second glyph for " + DescribeCode(code) + " (the first is at line " +
                             std::to_string(first_line) + ")");
    }

    first_line = line_;
    return Sizes(code, rest, kExample);
  }

  // U+XXXX width W [height H]: a glyph beyond ASCII.
  bool ExtraHeader(std::string_view word, std::string_view rest) {
    static const std::string kExample = " (as in: U+00E9 width 6)";
    int code = 0;
    const std::string_view hex = word.substr(2);
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
    if (hex.empty() || hex.size() > 6 || ec != std::errc() || ptr != hex.data() + hex.size()) {
      return Fail(line_, "expected a hexadecimal code point after 'U+'" + kExample);
    }
    if (code <= kLastCode || code > kLastCodePoint) {
      return Fail(line_, "code point " + std::string(word) +
                             " is not above U+007E and at most U+10FFFF (codes 32..126 are "
                             "written as char lines)");
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
      return Fail(line_, std::string(word) + " is a surrogate, not a character");
    }
    int& first_line = extra_defined_at_[code];
    if (first_line != 0) {
      return Fail(line_, "a second glyph for " + DescribeCode(code) + " (the first is at line " +
                             std::to_string(first_line) + ")");
    }
    first_line = line_;
    return Sizes(code, rest, kExample);
  }

  // "width W [height H]" of a glyph heading; opens the glyph for its rows.
  bool Sizes(int code, std::string_view rest, const std::string& kExample) {
    int w = 0;
    if (NextWord(rest) != "width") {
      return Fail(line_, "expected 'width W' after the code" + kExample);
    }
    if (!ParseSize(NextWord(rest), w)) {
      return Fail(line_,
                  "the width must be a whole number from 0 to " + std::to_string(kMaxGlyphSide));
    }
    int h = default_height_;
    std::string_view word = NextWord(rest);
    if (word == "height") {
      if (!ParseSize(NextWord(rest), h)) {
        return Fail(line_,
                    "the height must be a whole number from 0 to " + std::to_string(kMaxGlyphSide));
      }
      word = NextWord(rest);
    }
    if (!word.empty()) {
      return Fail(line_, "unexpected \"" + Excerpt(word) + "\" at the end of the char line");
    }
    if (h < 0) {
      return Fail(line_, "no height for " + DescribeCode(code) +
                             ": add 'height H' to this line or a 'height' line before the glyphs");
    }

    Glyph& glyph = code <= kLastCode ? font_.ForCode(code) : font_.extras[code];
    glyph.w = w;
    glyph.h = h;
    glyph.pixels.assign(static_cast<std::size_t>(w) * h, kBackground);
    last_code_ = code;
    last_header_line_ = line_;
    open_ = OpenGlyph{code, line_, 0, &glyph};
    if (h == 0) open_.reset();
    return true;
  }

  bool Row(std::string_view line) {
    Glyph& glyph = *open_->glyph;
    std::string_view probe = line;
    const std::string_view first = NextWord(probe);
    if (first == "char" || first.starts_with("U+")) return Fail(line_, MissingRows());
    if (line.empty() && glyph.w > 0) return Fail(line_, MissingRows() + " (blank line)");
    if (TrimLeft(line).starts_with("//")) {
      return Fail(line_, MissingRows() + " (comments go between glyphs, not among the rows)");
    }

    const std::string which =
        "row " + std::to_string(open_->rows + 1) + " of " + DescribeCode(open_->code);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '#' && line[i] != '.') {
        return Fail(line_, which + ": '" + Printable(line[i]) + "' at column " +
                               std::to_string(i + 1) +
                               "; rows hold only '#' (ink) and '.' (background)");
      }
    }
    if (line.size() != static_cast<std::size_t>(glyph.w)) {
      return Fail(line_, which + " is " + std::to_string(line.size()) +
                             " pixels long, but the glyph is declared " + std::to_string(glyph.w) +
                             " wide");
    }
    for (int x = 0; x < glyph.w; ++x) {
      glyph.pixels[static_cast<std::size_t>(open_->rows) * glyph.w + x] =
          line[x] == '#' ? kInk : kBackground;
    }
    if (++open_->rows == glyph.h) open_.reset();
    return true;
  }

  bool Finish() {
    line_ = std::max(line_, 1);  // an empty source still gets a line to point at
    if (open_) return Fail(line_, "end of file: " + MissingRows());
    if (is_fixed_line_ == 0) {
      return Fail(line_, "end of file: no 'is_fixed' line (add one, as in: is_fixed 0)");
    }
    std::string missing;
    int count = 0;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
      if (defined_at_[code - kFirstCode] != 0) continue;
      if (++count <= 8) missing += (count > 1 ? ", " : "") + DescribeCode(code);
    }
    if (count > 8) missing += " and " + std::to_string(count - 8) + " more";
    if (count > 0) return Fail(line_, "end of file: no glyph for " + missing);
    // The toolkit ignores an extension block with a glyph taller than every base glyph.
    const int base_height = font_.BaseHeight();
    for (const auto& [code, glyph] : font_.extras) {
      if (glyph.h > base_height) {
        return Fail(extra_defined_at_[code], DescribeCode(code) + " is " + std::to_string(glyph.h) +
                                                 " pixels high, taller than the tallest glyph of "
                                                 "codes 32..126 (" +
                                                 std::to_string(base_height) + ")");
      }
    }
    return true;
  }

  std::string MissingRows() const {
    return DescribeCode(open_->code) + " (line " + std::to_string(open_->header_line) +
           ") has only " + std::to_string(open_->rows) + " of its " +
           std::to_string(open_->glyph->h) + " rows";
  }

  static bool ParseSize(std::string_view word, int& value) {
    return ParseInt(word, value) && value >= 0 && value <= kMaxGlyphSide;
  }

  const std::string& name_;
  Font& font_;
  std::string error_;
  int line_ = 0;
  int is_fixed_line_ = 0;
  int height_line_ = 0;
  int default_height_ = -1;  // -1: every char line must give its own
  int last_code_ = -1;
  int last_header_line_ = 0;
  std::array<int, kGlyphCount> defined_at_{};  // line of each glyph's char line, 0 = none yet
  std::map<int, int> extra_defined_at_;        // line of each U+ heading
  std::optional<OpenGlyph> open_;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const std::vector<uint8_t>& in, std::size_t at) {
  return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
         static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

}  // namespace

std::string DescribeCode(int code) {
  if (code >= kFirstCode && code <= kLastCode)
    return "'" + Printable(static_cast<char>(code)) + "' (" + std::to_string(code) + ")";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

std::string Utf8(int cp) {
  std::string out;
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  }
  out += static_cast<char>(0x80 | (cp & 0x3F));
  return out;
}

const Glyph* Font::Find(int code) const {
  if (code >= kFirstCode && code <= kLastCode) return &ForCode(code);
  auto it = extras.find(code);
  return it == extras.end() ? nullptr : &it->second;
}

int Font::BaseHeight() const {
  int h = 0;
  for (const Glyph& g : glyphs) h = std::max(h, g.h);
  return h;
}

bool ParseRanges(std::string_view text, CodeRanges& ranges, std::string* error) {
  ranges.clear();
  auto number = [](std::string_view word, int& value) {
    int base = 10;
    if (word.starts_with("0x") || word.starts_with("0X") || word.starts_with("U+") ||
        word.starts_with("u+")) {
      word.remove_prefix(2);
      base = 16;
    }
    if (word.empty()) return false;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    return ec == std::errc() && ptr == word.data() + word.size() && value >= 0 &&
           value <= kLastCodePoint;
  };
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = TrimLeft(TrimRight(text.substr(pos, end - pos)));
    const std::size_t dash = item.find('-');
    int first = 0, last = 0;
    const bool ok = dash == std::string_view::npos
                        ? number(item, first) && number(item, last)
                        : number(TrimRight(item.substr(0, dash)), first) &&
                              number(TrimLeft(item.substr(dash + 1)), last);
    if (!ok) {
      SetError(error, "\"" + Excerpt(item) +
                          "\" is not a code point or range (as in: 32-126,0xA0-0x17F,0x20AC; "
                          "each at most 0x10FFFF)");
      return false;
    }
    if (last < first) {
      SetError(error, "the range \"" + Excerpt(item) + "\" ends before it starts");
      return false;
    }
    ranges.emplace_back(first, last);
    pos = end + 1;
  }
  return true;
}

CodeRanges DefaultRanges() { return {{kFirstCode, kLastCode}, {0xA0, 0xFF}}; }

std::vector<int> CodesOf(const CodeRanges& ranges) {
  std::vector<int> codes;
  for (int code = kFirstCode; code <= kLastCode; ++code) codes.push_back(code);
  for (auto [first, last] : ranges) {
    for (int code = std::max(first, kLastCode + 1); code <= last; ++code) {
      if (code < 0xD800 || code > 0xDFFF) codes.push_back(code);
    }
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

std::string DescribeCodes(const std::vector<int>& codes) {
  std::string out;
  const std::size_t shown = std::min<std::size_t>(codes.size(), 8);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += i + 1 == codes.size() ? " and " : ", ";
    out += DescribeCode(codes[i]);
  }
  if (codes.size() > shown) out += " and " + std::to_string(codes.size() - shown) + " more";
  return out;
}

bool ParseSource(std::string_view text, const std::string& name, Font& font, std::string* error) {
  SourceParser parser(name, font);
  if (parser.Run(text)) return true;
  SetError(error, parser.error());
  return false;
}

std::string FormatSource(const Font& font, const std::string& origin) {
  // The most common height goes on the 'height' line; other glyphs carry their own.
  std::map<int, int> heights;
  int odd_pixels = 0;
  for (const Glyph& g : font.glyphs) ++heights[g.h];
  auto count_odd = [&](const Glyph& g) {
    for (uint32_t p : g.pixels) odd_pixels += (p != kInk && p != kBackground);
  };
  for (const Glyph& g : font.glyphs) count_odd(g);
  for (const auto& [code, g] : font.extras) count_odd(g);
  int height = 0;
  int best = 0;
  for (auto [h, n] : heights) {
    if (n > best) height = h, best = n;
  }

  std::string out;
  out += "// bevel bitmap font source, dumped from " + origin + ".\n";
  out += "// Build the font again with: bevel-bmfont compile THIS.txt OUT.bmf\n";
  out += "//\n";
  out += "// '//' starts a comment line; blank lines between glyphs are ignored.\n";
  out += "//   is_fixed N                        the font's is_fixed flag (0 = proportional)\n";
  out +=
      "//   height N                          height of every glyph whose char line gives none\n";
  out += "//   char 'C' CODE width W [height H]  the glyph for C: its H rows follow, top to\n";
  out += "//                                     bottom, W characters each: '#' ink 0xFFFFFFFF,\n";
  out += "//                                     '.' background 0x00000000\n";
  if (!font.extras.empty())
    out += "//   U+XXXX width W [height H]         a glyph beyond ASCII, its rows as above\n";
  out += "// Pixels that are neither 0xFFFFFFFF nor 0x00000000 are written as '#' when their\n";
  out += "// alpha is 128 or more and as '.' otherwise (" + std::to_string(odd_pixels) +
         " such pixels in this font).\n\n";
  out += "is_fixed " + std::to_string(font.is_fixed) + "\n";
  out += "height " + std::to_string(height) + "\n";
  auto rows = [&](const Glyph& g) {
    if (g.h != height) out += " height " + std::to_string(g.h);
    out += "\n";
    for (int y = 0; y < g.h; ++y) {
      for (int x = 0; x < g.w; ++x) out += (g.At(x, y) >> 24) >= 128 ? '#' : '.';
      out += "\n";
    }
  };
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const Glyph& g = font.ForCode(code);
    out += "\nchar '" + std::string(1, static_cast<char>(code)) + "' " + std::to_string(code) +
           " width " + std::to_string(g.w);
    rows(g);
  }
  for (const auto& [code, g] : font.extras) {
    out += "\n// " + Utf8(code) + "\n" + DescribeCode(code) + " width " + std::to_string(g.w);
    rows(g);
  }
  return out;
}

std::vector<uint8_t> EncodeBmf(const Font& font) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, static_cast<uint32_t>(font.is_fixed));
  auto put_glyph = [&out](const Glyph& g) {
    PutU32(out, static_cast<uint32_t>(g.w));
    PutU32(out, static_cast<uint32_t>(g.h));
    for (int x = 0; x < g.w; ++x) {
      for (int y = 0; y < g.h; ++y) PutU32(out, g.At(x, y));
    }
  };
  for (const Glyph& g : font.glyphs) put_glyph(g);
  if (font.extras.empty()) return out;
  out.insert(out.end(), kExtensionMagic, kExtensionMagic + 4);
  PutU32(out, kExtensionVersion);
  PutU32(out, static_cast<uint32_t>(font.extras.size()));
  for (const auto& [code, g] : font.extras) {
    PutU32(out, static_cast<uint32_t>(code));
    put_glyph(g);
  }
  return out;
}

namespace {

// The extension block at bytes[at..]: its glyphs into `extras`, or false with `what` and the
// byte offset `where` of the first thing wrong. The rules are the toolkit loader's.
bool DecodeExtension(const std::vector<uint8_t>& bytes, std::size_t at, int base_height,
                     std::map<int, Glyph>& extras, std::size_t& where, std::string& what) {
  auto fail = [&](std::size_t offset, std::string text) {
    where = offset;
    what = std::move(text);
    extras.clear();
    return false;
  };
  const std::size_t left = bytes.size() - at;
  if (left < 4 || !std::equal(kExtensionMagic, kExtensionMagic + 4, bytes.begin() + at)) {
    return fail(at, std::to_string(left) +
                        " bytes after the last glyph are not an extension "
                        "block (it starts with \"BMFX\")");
  }
  if (left < 12) return fail(at, "the extension block's header is cut short");
  const uint32_t version = GetU32(bytes, at + 4);
  if (version != kExtensionVersion) {
    return fail(at + 4, "extension block version " + std::to_string(version) +
                            " (this tool reads version " + std::to_string(kExtensionVersion) + ")");
  }
  const uint32_t count = GetU32(bytes, at + 8);
  at += 12;
  if (count > static_cast<uint32_t>(kLastCodePoint - kLastCode)) {
    return fail(at - 4, "the extension block claims " + std::to_string(count) +
                            " glyphs, more than there are code points");
  }
  int64_t previous = kLastCode;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string glyph =
        "extra glyph " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (bytes.size() - at < 12)
      return fail(at, "truncated: " + glyph + " has no room for its code and size");
    const int64_t code = GetU32(bytes, at);
    const int32_t w = static_cast<int32_t>(GetU32(bytes, at + 4));
    const int32_t h = static_cast<int32_t>(GetU32(bytes, at + 8));
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (code <= previous || code > kLastCodePoint) {
      char text[96];
      std::snprintf(text, sizeof text,
                    "%s has code point 0x%llX, not above 0x%llX and at most 0x10FFFF",
                    glyph.c_str(), static_cast<unsigned long long>(code),
                    static_cast<unsigned long long>(previous));
      return fail(at, text);
    }
    if (w < 0 || h < 0)
      return fail(at + 4, glyph + " (" + DescribeCode(static_cast<int>(code)) +
                              ") has a negative size " + size);
    if (h > base_height) {
      return fail(at + 8, glyph + " (" + DescribeCode(static_cast<int>(code)) + ") is " +
                              std::to_string(h) + " high, taller than the base glyphs (" +
                              std::to_string(base_height) + ")");
    }
    at += 12;
    const uint64_t need = uint64_t{4} * static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    if (need > bytes.size() - at) {
      return fail(at, "truncated: " + glyph + " (" + DescribeCode(static_cast<int>(code)) + ", " +
                          size + ") needs " + std::to_string(need) + " bytes of pixels, only " +
                          std::to_string(bytes.size() - at) + " are left");
    }
    Glyph& g = extras[static_cast<int>(code)];
    g.w = w;
    g.h = h;
    g.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y, at += 4)
        g.pixels[static_cast<std::size_t>(y) * w + x] = GetU32(bytes, at);
    }
    previous = code;
  }
  return true;
}

}  // namespace

bool DecodeBmf(const std::vector<uint8_t>& bytes, const std::string& name, Font& font,
               std::string* error, std::string* ignored) {
  auto fail = [&](const std::string& what) {
    SetError(error, name + ": " + what);
    return false;
  };
  font = Font{};
  if (bytes.size() < 8) {
    return fail("too short for a BMF1 font (" + std::to_string(bytes.size()) +
                " bytes; the header alone is 8)");
  }
  if (!std::equal(kMagic, kMagic + 4, bytes.begin())) {
    std::string start;
    for (int i = 0; i < 4; ++i) start += Printable(static_cast<char>(bytes[i]));
    return fail("not a BMF1 font (it starts with \"" + start + "\", not \"BMF1\")");
  }
  font.is_fixed = static_cast<int32_t>(GetU32(bytes, 4));

  std::size_t at = 8;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const std::string glyph = "glyph " + DescribeCode(code) + " at byte " + std::to_string(at);
    if (bytes.size() - at < 8) {
      return fail("truncated: " + glyph + " has no room for its width and height (" +
                  std::to_string(bytes.size() - at) + " bytes left)");
    }
    const int32_t w = static_cast<int32_t>(GetU32(bytes, at));
    const int32_t h = static_cast<int32_t>(GetU32(bytes, at + 4));
    at += 8;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w < 0 || h < 0) return fail(glyph + " has a negative size " + size);
    if (w > kMaxGlyphSide || h > kMaxGlyphSide) {
      return fail(glyph + " has an absurd size " + size + " (at most " +
                  std::to_string(kMaxGlyphSide) + " a side)");
    }
    const uint64_t need = uint64_t{4} * static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    if (need > bytes.size() - at) {
      return fail("truncated: " + glyph + " (" + size + ") needs " + std::to_string(need) +
                  " bytes of pixels, only " + std::to_string(bytes.size() - at) + " are left");
    }
    Glyph& g = font.ForCode(code);
    g.w = w;
    g.h = h;
    g.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y, at += 4)
        g.pixels[static_cast<std::size_t>(y) * w + x] = GetU32(bytes, at);
    }
  }
  if (at == bytes.size()) return true;
  std::size_t where = 0;
  std::string what;
  if (!DecodeExtension(bytes, at, font.BaseHeight(), font.extras, where, what)) {
    SetError(ignored, name + ": byte " + std::to_string(where) + ": " + what);
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string* error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::is_regular_file(status)) {
    SetError(error, path + ": " +
                        (!std::filesystem::exists(status) ? "no such file"
                         : ec                             ? ec.message()
                                                          : "not a regular file"));
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    SetError(error, path + ": " + ec.message());
    return false;
  }
  if (size > kMaxFileBytes) {
    SetError(error, path + ": too large (" + std::to_string(size) + " bytes) to be a font");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    SetError(error, path + ": cannot read");
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const void* data, std::size_t size,
                    std::string* error) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out && out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size)) &&
        out.flush()) {
      return true;
    }
  }
  // Leave no half-written file behind for a build to mistake for a good one.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  SetError(error, path + ": cannot write (" + std::strerror(errno) + ")");
  return false;
}

}  // namespace bevel::bmf
