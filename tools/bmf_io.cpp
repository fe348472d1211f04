#include "tools/bmf_io.hpp"

#include <charconv>

#include "platform/utf8.hpp"
#include "tools/bmf_common.hpp"

// The font tool's BMF1 code lives by concern: glyph source (bmf_source.cpp), the binary format
// (bmf_binary.cpp), code ranges (bmf_ranges.cpp) and whole files (bmf_files.cpp); here what
// they share.
namespace bevel::bmf {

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
std::string Excerpt(std::string_view s, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < s.size() && i < limit; ++i) out += Printable(s[i]);
  if (s.size() > limit) out += "...";
  return out;
}

std::string DescribeCode(int code) {
  if (code >= kFirstCode && code <= kLastCode)
    return "'" + Printable(static_cast<char>(code)) + "' (" + std::to_string(code) + ")";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

std::string Utf8(int cp) { return bevel::EncodeUtf8(cp); }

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

}  // namespace bevel::bmf
