#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/text/CultureInfo.h"
#include "engine/text/Guid.h"
#include "engine/values/DateTime.h"
#include "engine/values/TimeSpan.h"
#include "engine/values/Value.h"

namespace engine {

// One argument of a composite format: a number, a flag, a text, a date and time, a time span, a
// GUID or nothing, written by its own type's format rules.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool value) : value_(value) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) {
    if constexpr (std::is_signed_v<T>) {
      if constexpr (sizeof(T) <= 4)
        value_ = static_cast<int32_t>(value);
      else
        value_ = static_cast<int64_t>(value);
    } else {
      if constexpr (sizeof(T) <= 4)
        value_ = static_cast<uint32_t>(value);
      else
        value_ = static_cast<uint64_t>(value);
    }
  }
  FormatArg(char value) : value_(std::string(1, value)) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
  FormatArg(std::string_view value) : value_(std::string(value)) {}
  FormatArg(std::string value) : value_(std::move(value)) {}
  FormatArg(DateTime value) : value_(value) {}
  FormatArg(TimeSpan value) : value_(value) {}
  FormatArg(Guid value) : value_(value) {}
  // A bound value: numbers, flags, texts, dates and spans as themselves, anything else (an
  // enumeration, a colour, a vector, an object) by its invariant text.
  FormatArg(const Value& value);

  // The argument written with `format` (the part after ":" in a format item) in `culture`. Flags,
  // texts and nothing ignore the format, as in .NET; nothing is written as an empty text. Nothing
  // comes back for a format the type does not have.
  std::optional<std::string> ToString(std::string_view format, const CultureInfo& culture) const;

 private:
  std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, uint64_t, float, double, std::string, DateTime,
               TimeSpan, Guid>
      value_;
};

}  // namespace engine
