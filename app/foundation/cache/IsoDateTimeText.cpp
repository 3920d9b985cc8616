#include "app/foundation/cache/IsoDateTimeText.h"

#include "engine/text/Calendar.h"
#include "engine/text/DateTimeFormatter.h"
#include "engine/text/DateTimeParser.h"

namespace Lumard::Cache::Data {

engine::DateTime IsoDateTimeText::UtcNow() { return engine::Calendar::UtcNow(); }

std::string IsoDateTimeText::Format(engine::DateTime utc) {
  // The stored layout: the offset is written as a literal, since the time is universal whatever its kind says.
  return *engine::DateTimeFormatter::Format(utc, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'+00:00'",
                                            engine::CultureInfo::Invariant());
}

std::optional<engine::DateTime> IsoDateTimeText::Parse(std::string_view text) {
  return engine::DateTimeParser::ParseIso8601(text, true);
}

}  // namespace Lumard::Cache::Data
