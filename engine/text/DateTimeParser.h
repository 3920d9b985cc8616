#pragma once

#include <optional>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "engine/values/DateTime.h"

namespace engine {

// Dates and times read from text, strictly: the whole text must match, every part must exist (no
// 31 April, no hour 24), and anything else gives nothing. A text with "Z" or an offset gives the
// universal time it names, of kind Utc (.NET's AdjustToUniversal); any other text gives a time of
// kind Unspecified.
class DateTimeParser {
 public:
  DateTimeParser() = delete;

  // The date and time a text writes in exactly `format`: a standard letter or a custom pattern with
  // the tokens DateTimeFormatter writes ("d" and "dd" read one or two and exactly two digits, "MMM"
  // and "dddd" the culture's names in any case, "F" digits may be absent together with the point
  // before them). A pattern without a date reads today's local date; without a year, this year.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format, const CultureInfo& culture);

  // The date and time of a text in one of the forms a person or a program commonly writes: ISO 8601
  // ("2024-03-05", "2024-03-05T06:07:08.5Z", "2024-03-05 06:07:08", with or without an offset),
  // or the culture's general, short date and time, and short date patterns.
  static std::optional<DateTime> Parse(std::string_view text, const CultureInfo& culture);

  // The universal time of an ISO 8601 text "yyyy-MM-ddTHH:mm:ss" with an optional fraction of one to
  // seven digits and then "Z" or an offset "+HH:mm" / "-HH:mm" of at most 14 hours; without
  // `requireOffset` the zone may be absent too, and the time is then taken as it is. Nothing for an
  // instant outside the years 1 to 9999.
  static std::optional<DateTime> ParseIso8601(std::string_view text, bool requireOffset);
};

}  // namespace engine
