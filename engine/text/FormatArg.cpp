/*
 * Sorts a bound value into one of the types a format item can hold, then writes it by the rules of
 * that type. The culture and format matter only at the writing step.
 */
#include "engine/text/FormatArg.h"

#include "engine/text/DateTimeFormatter.h"
#include "engine/text/InvariantText.h"
#include "engine/text/NumberFormatter.h"
#include "engine/text/TimeSpanFormatter.h"

namespace engine {

FormatArg::FormatArg(const Value& value) {
  const auto& raw = value.Raw();
  switch (value.Kind()) {
    // Leaves the variant in its empty state, which ToString writes as an empty text.
    case ValueKind::None: break;
    case ValueKind::Bool: value_ = std::get<bool>(raw); break;
    case ValueKind::Int32: value_ = std::get<int32_t>(raw); break;
    case ValueKind::UInt32: value_ = std::get<uint32_t>(raw); break;
    case ValueKind::Float: value_ = std::get<float>(raw); break;
    case ValueKind::Double: value_ = std::get<double>(raw); break;
    case ValueKind::Text: value_ = std::get<std::string>(raw); break;
    case ValueKind::DateTime: value_ = std::get<DateTime>(raw); break;
    case ValueKind::TimeSpan: value_ = std::get<TimeSpan>(raw); break;
    // Turned into text at once, so a format or culture given later has no effect on these kinds.
    default: value_ = InvariantText::Of(value); break;
  }
}

std::optional<std::string> FormatArg::ToString(std::string_view format, const CultureInfo& culture) const {
  return std::visit(
      [&](const auto& v) -> std::optional<std::string> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return std::string();
        } else if constexpr (std::is_same_v<T, bool>) {
          return std::string(v ? "True" : "False");
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, DateTime>) {
          return DateTimeFormatter::Format(v, format, culture);
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
          return TimeSpanFormatter::Format(v, format, culture);
        } else if constexpr (std::is_same_v<T, Guid>) {
          return v.ToString(format);
        } else {
          // Takes the alternatives not named above, which are the integers, float and double. A
          // new non-numeric alternative needs its own branch, or it would end up here.
          return NumberFormatter::Format(v, format, culture);
        }
      },
      value_);
}

}  // namespace engine
