#pragma once
// The decimal digits of the conversions' texts (design/Conversions.h). Internal to design/; only
// the tests that compare the two paths use it directly.
//
// A text is made from the value rounded once to 18 significant digits, to nearest, ties to even;
// the digits shown are then rounded half away from zero. That first rounding has two paths: the C
// library's printf, exact for every value, and integer arithmetic on the significand, about seven
// times faster, for the values of a design. They must give the same texts.

#include <optional>
#include <string>

#include "design/Conversions.h"

namespace design::digits {

// TextOfValue by integers, for 0.01 <= |value| < 10^18 with at most 15 integer digits when
// `decimals` is not -1; nothing for any other value.
std::optional<std::string> FastText(long double value, int decimals, const TNumberFormat& format);

// TextOfValue from printf's digits, for every finite value.
std::string ExactText(long double value, int decimals, const TNumberFormat& format);

// FormatReportValue of a finite value.
std::string ReportText(long double value, const TNumberFormat& format);

}  // namespace design::digits
