#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "engine/text/NumberStyles.h"

namespace engine {

// Numbers read from text with .NET's rules for the styles and the culture's signs, separators and
// symbols. Reading is strict: the whole text must be the number, and a text that is not one, or an
// integer out of its type's range or with a nonzero fraction, gives nothing.
//
// Floating-point texts are rounded correctly to the nearest value; numbers beyond the range read as
// infinity and those too small as zero (as in .NET Core 3.0 and later), and the culture's words for
// infinity and NaN are accepted in any case, with a sign.
class NumberParser {
 public:
  NumberParser() = delete;

  static std::optional<int32_t> ParseInt32(std::string_view text, NumberStyles styles, const CultureInfo& culture);
  static std::optional<int64_t> ParseInt64(std::string_view text, NumberStyles styles, const CultureInfo& culture);
  static std::optional<uint32_t> ParseUInt32(std::string_view text, NumberStyles styles, const CultureInfo& culture);
  static std::optional<uint64_t> ParseUInt64(std::string_view text, NumberStyles styles, const CultureInfo& culture);
  static std::optional<float> ParseSingle(std::string_view text, NumberStyles styles, const CultureInfo& culture);
  static std::optional<double> ParseDouble(std::string_view text, NumberStyles styles, const CultureInfo& culture);
};

}  // namespace engine
