// UTF-8: how text is cut into characters, decoded and encoded, for every part of the toolkit.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/utf8.hpp"

namespace bevel {
namespace {

// Typed text becomes code points: whole sequences, every malformed byte a U+FFFD of its own.
TEST(Utf8, DecodesToCodePointsAndBack) {
  constexpr int R = 0xFFFD;
  struct Case {
    const char* utf8;
    std::vector<int> points;
  } cases[] = {
      {"a\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80", {'a', 0xE9, 0x416, 0x20AC, 0x1F600}},
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"\xC3", {R}},                       // cut short
      {"\xA9z", {R, 'z'}},                 // a stray continuation byte
      {"\xC1\xA9", {R, R}},                // overlong two bytes
      {"\xE0\x83\xA9", {R, R, R}},         // é overlong in three
      {"\xED\xA0\x80", {R, R, R}},         // a surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},  // beyond U+10FFFF
      {"\xFF\xFE", {R, R}},
  };
  for (const Case& c : cases) {
    std::deque<int> out;
    DecodeUtf8(c.utf8, out);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), c.points) << c.utf8;
  }
  for (int cp : {0x41, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}) {
    std::deque<int> out;
    DecodeUtf8(EncodeUtf8(cp), out);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), std::vector<int>{cp}) << cp;
  }
  EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(-1), "\xEF\xBF\xBD");
}

// One character is a whole sequence, or the longest run of its lead byte's continuation bytes,
// or one stray byte; only a well-formed one has a code point.
TEST(Utf8, CutsTextIntoCharacters) {
  struct Case {
    const char* text;
    std::vector<size_t> lengths;
    std::vector<int> codes;
  } cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {1, 2, 3, 4}, {'a', 0xE9, 0x20AC, 0x1F600}},
      {"\xC3", {1}, {-1}},                         // cut short by the end
      {"\xE2\x82z", {2, 1}, {-1, 'z'}},            // cut short by a letter
      {"\xA9\xA9", {1, 1}, {-1, -1}},              // stray continuation bytes
      {"\xC1\xA9", {2}, {-1}},                     // overlong
      {"\xED\xA0\x80", {3}, {-1}},                 // a surrogate
      {"\xF4\x90\x80\x80", {4}, {-1}},             // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", {4, 1}, {-1, -1}},  // no lead byte of five
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    std::vector<size_t> lengths;
    std::vector<int> codes;
    for (size_t i = 0; i < text.size(); i += lengths.back()) {
      lengths.push_back(Utf8CharLength(text, i));
      codes.push_back(Utf8CharCode(text, i, lengths.back()));
    }
    EXPECT_EQ(lengths, c.lengths) << c.text;
    EXPECT_EQ(codes, c.codes) << c.text;
    EXPECT_EQ(Utf8CharCount(text), static_cast<int>(c.lengths.size())) << c.text;
  }
}

}  // namespace
}  // namespace bevel
