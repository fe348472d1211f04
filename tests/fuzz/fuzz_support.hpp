// Small helpers shared by the fuzz targets that check parsers' error reports.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bevel::fuzz {

// Reports a broken rule under the target's name and stops, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::abort();
}

// Lines of text as a parser numbers them: a last line without '\n' counts, an empty text has none.
inline int CountLines(std::string_view text) {
  int lines = 0;
  for (size_t start = 0; start < text.size(); ++lines) {
    const size_t end = text.find('\n', start);
    start = end == std::string_view::npos ? text.size() : end + 1;
  }
  return lines;
}

}  // namespace bevel::fuzz
