#include "engine/text/FormatArg.h"

#include "engine/text/DateTimeFormatter.h"
#include "engine/text/NumberFormatter.h"
#include "engine/text/TimeSpanFormatter.h"

namespace engine {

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
          return NumberFormatter::Format(v, format, culture);
        }
      },
      value_);
}

}  // namespace engine
