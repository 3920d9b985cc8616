#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "engine/values/DateTime.h"

namespace engine {

// Dates and times written with .NET format strings.
//
// Standard formats (one letter): "d" short date, "D" long date, "f" long date and short time,
// "F" full date and time, "g" short date and time, "G" short date and long time (also the empty
// format), "M"/"m" month and day, "Y"/"y" year and month, "t" short time, "T" long time, "s"
// sortable, "u" universal sortable, "R"/"r" RFC 1123, "O"/"o" round trip (the last four the same in
// every culture).
//
// Custom patterns: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy yyyyy, h hh H HH, m mm, s ss, f to
// fffffff (the fraction cut, never rounded), F to FFFFFFF (trailing zeros and then a bare "." before
// them dropped), t tt, g (era), z zz zzz and K (offset), ":" and "/" (the culture's separators),
// quoted literals, "\" escapes and "%" before a lone letter.
class DateTimeFormatter {
 public:
  DateTimeFormatter() = delete;

  // The date and time written with `format` in `culture`, or nothing for a format .NET refuses
  // (an unknown one-letter format, more than seven "f", an unclosed quote, a trailing "\" or "%").
  static std::optional<std::string> Format(DateTime value, std::string_view format, const CultureInfo& culture);

  // The pattern that a one-letter standard format stands for in `culture`, or nothing for an
  // unknown letter.
  static std::optional<std::string> ExpandStandard(char letter, const CultureInfo& culture);
};

}  // namespace engine
