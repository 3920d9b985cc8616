#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "engine/values/TimeSpan.h"

namespace engine {

// Time spans written with .NET format strings.
//
// Standard formats: "c" (also "t", "T" and the empty format) "[-][d.]hh:mm:ss[.fffffff]" in every
// culture; "g" "[-][d:]h:mm:ss[.FFFFFFF]" and "G" "[-]d:hh:mm:ss.fffffff" with the culture's decimal
// separator.
// Custom patterns: d to dddddddd (whole days), h hh, m mm, s ss, f to fffffff, F to FFFFFFF, quoted
// literals, "\" escapes and "%" before a lone letter. A custom pattern never writes a sign and
// refuses any other unquoted character, as .NET does ("mm\:ss", not "mm:ss").
class TimeSpanFormatter {
 public:
  TimeSpanFormatter() = delete;

  // The span written with `format` in `culture`, or nothing for a format .NET refuses.
  static std::optional<std::string> Format(TimeSpan value, std::string_view format, const CultureInfo& culture);
};

}  // namespace engine
