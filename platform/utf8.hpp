// UTF-8: how text is cut into characters, and decoding and encoding. The font, the editing
// widgets, typed input and the font tool all walk text with these, so one character is the same
// bytes everywhere: what Backspace removes is what was drawn as one glyph.
//
// Needs nothing but the standard library, so the font tool builds it on its own.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace bevel {

constexpr int kLastCodePoint = 0x10FFFF;
constexpr int kReplacementCharacter = 0xFFFD;

// A code point UTF-8 can hold: 0..U+10FFFF, surrogates excepted.
constexpr bool IsUnicodeScalar(int cp) {
  return cp >= 0 && cp <= kLastCodePoint && !(cp >= 0xD800 && cp <= 0xDFFF);
}

constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the character at text[i]: the sequence its lead byte announces, cut short at the
// first byte that does not continue it or at the end of the text; or one stray byte.
inline size_t Utf8CharLength(std::string_view text, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  if (lead < 0xC0) return 1;
  const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  size_t length = 1;
  while (length < expected && i + length < text.size() && IsUtf8Continuation(text[i + length]))
    ++length;
  return length;
}

// The code point of the `length` bytes at text[i], a character as Utf8CharLength cuts it; -1
// when they are not one well-formed character: a stray byte, a sequence cut short, overlong, a
// surrogate or beyond U+10FFFF.
inline int Utf8CharCode(std::string_view text, size_t i, size_t length) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return lead;
  const size_t expected = lead < 0xC0 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead >= 0xF8 || length != expected) return -1;
  static constexpr int kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  int cp = lead & kLeadMask[length];
  for (size_t k = 1; k < length; ++k)
    cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  if (cp < kSmallest[length] || !IsUnicodeScalar(cp)) return -1;
  return cp;
}

// Characters in the text, as Utf8CharLength cuts them.
int Utf8CharCount(std::string_view text);

// Decodes UTF-8 into code points; each malformed byte (a stray byte, a sequence cut short,
// overlong, a surrogate or beyond U+10FFFF) and each NUL becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::deque<int>& out);

// The UTF-8 bytes of one code point (0..0x10FFFF, no surrogate); U+FFFD's for any other value.
void AppendUtf8(std::string& out, int code_point);
std::string EncodeUtf8(int code_point);

}  // namespace bevel
