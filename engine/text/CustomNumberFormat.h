#pragma once

#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "engine/text/DecimalDigits.h"

namespace engine {

// Custom numeric format strings as .NET reads them: up to three sections split by ";" (positive,
// negative, zero), "0" and "#" digit placeholders, "." for the decimal separator, "," for group
// separators or, just before the point, for dividing by a thousand, "%" and "‰" for scaling,
// "E+0"-style exponents, quoted literals and "\" escapes. Every text is a valid custom format.
class CustomNumberFormat {
 public:
  CustomNumberFormat() = delete;

  // The number written with `format` in the culture's symbols. The digits are rounded half away from
  // zero at the last placeholder, as .NET's RoundNumber does for custom formats; floating-point
  // numbers arrive already cut to their 15 (double) or 7 (float) significant digits.
  static std::string Apply(DecimalDigits number, std::string_view format, const NumberFormatInfo& info);

  // Appends an exponent: `expChar`, the sign (a "+" only with `positiveSign`) and at least
  // `minDigits` digits.
  static void AppendExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar, int minDigits,
                             bool positiveSign);
};

}  // namespace engine
