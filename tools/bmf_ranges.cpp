/*
 * Turns a written list of code points into the codes an importer asks for, and lists of codes into
 * text for messages. ParseRanges yields pairs in the order written, overlaps included; CodesOf
 * then sorts them, removes duplicates and adds the base codes.
 */
#include "tools/bmf_io.hpp"

#include <algorithm>
#include <charconv>

#include "tools/bmf_common.hpp"

namespace bevel::bmf {

bool ParseRanges(std::string_view text, CodeRanges& ranges, std::string* error) {
  ranges.clear();
  // from_chars does not accept a prefix in base 16, so it is stripped here. The whole word must be
  // used up: "U+20AC" gives 8364, "12x" is refused.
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
  // With <= an empty item at the very end is still examined, so "32," and an empty text are
  // refused rather than passed over.
  while (pos <= text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = TrimLeft(TrimRight(text.substr(pos, end - pos)));
    const std::size_t dash = item.find('-');
    int first = 0, last = 0;
    // A lone number is parsed into both ends: "0x400" becomes the pair 1024, 1024.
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
    // Starts above the base codes, which are already in: 32-200 adds 127 to 200, and 0-31 adds
    // nothing.
    for (int code = std::max(first, kLastCode + 1); code <= last; ++code) {
      // Surrogates are halves of UTF-16 pairs, not characters; a range that spans them loses them
      // without an error.
      if (code < 0xD800 || code > 0xDFFF) codes.push_back(code);
    }
  }
  // Ranges may overlap or come in any order, and unique removes only neighbouring duplicates, so
  // the sort must come first.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

std::string DescribeCodes(const std::vector<int>& codes) {
  std::string out;
  const std::size_t shown = std::min<std::size_t>(codes.size(), 8);
  for (std::size_t i = 0; i < shown; ++i) {
    // " and " joins the last code only when all are shown. Ten codes give eight separated by
    // commas, then " and 2 more".
    if (i > 0) out += i + 1 == codes.size() ? " and " : ", ";
    out += DescribeCode(codes[i]);
  }
  if (codes.size() > shown) out += " and " + std::to_string(codes.size() - shown) + " more";
  return out;
}

}  // namespace bevel::bmf
