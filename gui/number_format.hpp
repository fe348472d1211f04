// How a floating-point number is written as text, for the widgets that show one: the double
// spinner (TNumberDouble::format) and a field's SetFloat (TText::float_format). The default is
// each widget's own form, as it always was.
#pragma once

#include <string>

namespace bevel {

struct TFloatFormat {
  enum Style : int {
    // The widget's own form: 17 significant digits ("%#.17lg"), which SetFloat writes with the
    // fraction's trailing zeros removed.
    AS_WIDGET = 0,
    FIXED = 1,        // `digits` digits after the point (0 to 40), rounded: 2.5 as "2.50"
    SIGNIFICANT = 2,  // at most `digits` significant digits (1 to 40), no trailing zeros
    SHORTEST = 3,     // the fewest digits that read back as the same double: 0.1 as "0.1"
  };
  int style = AS_WIDGET;
  int digits = 0;  // FIXED and SIGNIFICANT, held to their range; the others ignore it

  static TFloatFormat Fixed(int digits) { return {FIXED, digits}; }
  static TFloatFormat Significant(int digits) { return {SIGNIFICANT, digits}; }
  static TFloatFormat Shortest() { return {SHORTEST, 0}; }
  bool operator==(const TFloatFormat&) const = default;
};

// `value` in `format`; AS_WIDGET (and any style unknown) as "%#.17lg" writes it. Infinities and
// NaN are "inf", "-inf" and "nan" in every style.
std::string FormatFloat(double value, const TFloatFormat& format);

}  // namespace bevel
