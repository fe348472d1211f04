#include "gui/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace bevel {
namespace {

constexpr int kMostDigits = 40;

#if !defined(__cpp_lib_to_chars)
// For a C++ library without floating-point to_chars (the web build's): printf, which the
// standard defines those forms of to_chars by, and the shortest form built from the fewest
// significant digits that read back as the value, fixed or scientific, whichever is shorter.
std::string Printed(const char* form, int precision, double value) {
  char buffer[320 + kMostDigits];
  std::snprintf(buffer, sizeof buffer, form, precision, value);
  return buffer;
}

std::string Shortest(double value) {
  std::string scientific;
  for (int digits = 1; digits <= 17; ++digits) {
    scientific = Printed("%.*e", digits - 1, value);
    if (std::strtod(scientific.c_str(), nullptr) == value) break;
  }
  // d[.ddd]e±XX: the digits and the exponent, for the fixed form of the same digits.
  const size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  const int after_point = std::max(0, static_cast<int>(digits.size()) - 1 - exponent);
  const std::string fixed = Printed("%.*f", after_point, value);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string Written(double value, std::chars_format form, int precision) {
  if (precision < 0) return Shortest(value);
  return Printed(form == std::chars_format::fixed ? "%.*f" : "%.*g", precision, value);
}
#else
std::string Written(double value, std::chars_format form, int precision) {
  // Room for the largest double in fixed form (309 digits), its sign, point and fraction.
  char buffer[320 + kMostDigits];
  const std::to_chars_result end =
      precision < 0 ? std::to_chars(buffer, std::end(buffer), value)
                    : std::to_chars(buffer, std::end(buffer), value, form, precision);
  if (end.ec != std::errc{}) return "";  // no double needs more room than this
  return std::string(buffer, end.ptr);
}
#endif

}  // namespace

std::string FormatFloat(double value, const TFloatFormat& format) {
  const int digits = format.digits;
  if (!std::isfinite(value) && format.style != TFloatFormat::AS_WIDGET)
    return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  switch (format.style) {
    case TFloatFormat::FIXED:
      return Written(value, std::chars_format::fixed, std::clamp(digits, 0, kMostDigits));
    case TFloatFormat::SIGNIFICANT:
      return Written(value, std::chars_format::general, std::clamp(digits, 1, kMostDigits));
    case TFloatFormat::SHORTEST:
      return Written(value, std::chars_format::general, -1);
    default: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%#.17lg", value);
      return buffer;
    }
  }
}

}  // namespace bevel
