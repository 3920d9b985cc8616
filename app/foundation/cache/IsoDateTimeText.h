#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/values/DateTime.h"

namespace Lumard::Cache::Data {

// ISO 8601 date-times with an offset, as the cache index stores its access times.
class IsoDateTimeText {
 public:
  // The current universal time, to the 100-nanosecond tick. Any thread.
  static engine::DateTime UtcNow();
  // "yyyy-MM-ddTHH:mm:ss" with the fraction of the second in up to seven digits (trailing zeros
  // dropped, none at all when it is zero) and the offset "+00:00"; the time is taken as universal.
  static std::string Format(engine::DateTime utc);
  // The universal time that a text of the form "yyyy-MM-ddTHH:mm:ss[.f to .fffffff]" followed by "Z" or
  // an offset "+HH:mm" / "-HH:mm" (at most 14 hours) names; nothing for any other text, for a date
  // or time that does not exist, and for an instant outside the years 1 to 9999.
  static std::optional<engine::DateTime> Parse(std::string_view text);
};

}  // namespace Lumard::Cache::Data
