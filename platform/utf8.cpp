/*
 * Cuts text by the header's Utf8CharLength and turns code points back into bytes. Counting and
 * decoding part ways on malformed text: "\xE2\x82" at the end counts as one character, but decodes
 * to two U+FFFD, one a byte.
 */
#include "platform/utf8.hpp"

namespace bevel {

int Utf8CharCount(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += Utf8CharLength(text, i)) ++count;
  return count;
}

// A malformed character gives up one byte only: the bytes after it may start a good one.
void DecodeUtf8(std::string_view text, std::deque<int>& out) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t length = Utf8CharLength(text, i);
    const int cp = Utf8CharCode(text, i, length);
    // Zero is refused along with -1, so no NUL enters the output.
    if (cp <= 0) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += length;
  }
}

void AppendUtf8(std::string& out, int cp) {
  // Replaced first, a negative value cannot slip into the one-byte branch.
  if (!IsUnicodeScalar(cp)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string EncodeUtf8(int cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

}  // namespace bevel
