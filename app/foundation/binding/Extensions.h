#pragma once

#include <optional>
#include <string_view>

namespace Lumard::Binding {

// Number parsing of the trigger comparisons.
class Extensions {
 public:
  Extensions() = delete;

  // The text read as a 32-bit float in the culture-independent format with every number style
  // allowed: blanks around the number, a leading or trailing sign or parentheses for a negative
  // number, a decimal point, commas as thousands separators after the first digit of the integer
  // part, an exponent, the neutral currency sign, and the words Infinity and NaN; nothing when the
  // text is not such a number. Numbers too large for a float read as infinity.
  static std::optional<float> ParseOrNull(std::string_view text);
  // That number, or 0.
  static float ParseOrDefault(std::string_view text) { return ParseOrNull(text).value_or(0.0f); }
};

}  // namespace Lumard::Binding
