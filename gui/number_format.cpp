#include "gui/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <system_error>

namespace bevel {
namespace {

constexpr int kMostDigits = 40;

std::string Written(double value, std::chars_format form, int precision) {
  // Room for the largest double in fixed form (309 digits), its sign, point and fraction.
  char buffer[320 + kMostDigits];
  const std::to_chars_result end =
      precision < 0 ? std::to_chars(buffer, std::end(buffer), value)
                    : std::to_chars(buffer, std::end(buffer), value, form, precision);
  if (end.ec != std::errc{}) return "";  // no double needs more room than this
  return std::string(buffer, end.ptr);
}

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
