#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"

namespace engine {

// Numbers written with .NET format strings: the standard formats "D", "X" (integers), "E", "F",
// "G", "N", "P" and "R" (floating point) with an optional precision of up to two digits, and every
// other text as a custom format (see CustomNumberFormat). An empty format is "G".
//
// Rounding, as .NET 5 and later do it:
// - integers round half away from zero wherever digits are dropped ("E", "G" with a precision,
//   custom formats);
// - floats and doubles in standard formats are written from their exact binary value, correctly
//   rounded, with exact ties to even (Dragon4 with IEEE rounding): 0.125 "F2" is "0.12", 2.5 "F0" "2";
// - floats and doubles in custom formats are first cut to 15 (double) or 7 (float) significant
//   digits and then rounded half away from zero: 2.675 "0.00" is "2.68";
// - "R", "G" and no format give the shortest text that reads back as the same value, in
//   scientific notation when the exponent is below -5 or at least 17 (double) or 9 (float).
class NumberFormatter {
 public:
  NumberFormatter() = delete;

  // The number written with `format` in `culture`, or nothing when the format is a standard one
  // that the type does not have ("D" of a double, an unknown letter such as "Q2").
  static std::optional<std::string> Format(int32_t value, std::string_view format, const CultureInfo& culture);
  static std::optional<std::string> Format(uint32_t value, std::string_view format, const CultureInfo& culture);
  static std::optional<std::string> Format(int64_t value, std::string_view format, const CultureInfo& culture);
  static std::optional<std::string> Format(uint64_t value, std::string_view format, const CultureInfo& culture);
  static std::optional<std::string> Format(double value, std::string_view format, const CultureInfo& culture);
  static std::optional<std::string> Format(float value, std::string_view format, const CultureInfo& culture);

  // The shortest round-trip text in the invariant culture ("0.1", "1", "1E+20", "-0", "NaN").
  static std::string ToString(double value);
  static std::string ToString(float value);
};

}  // namespace engine
