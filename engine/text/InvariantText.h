#pragma once

#include <string>
#include <string_view>

#include "engine/values/Value.h"

namespace engine {

// The culture-independent texts of values that comparisons and logs work on.
class InvariantText {
 public:
  InvariantText() = delete;

  // The text form of a value: empty for none; numbers with a point as decimal separator (floats in
  // their shortest exact form); flags as "True" and "False"; texts as they are; enumerations by
  // member name (their integer when unnamed); colours, vectors, dates and spans in fixed layouts;
  // scene objects as "name (Class)"; records and lists by their class name.
  static std::string Of(const Value& value);

  // Compares two texts ignoring case, in a culture-independent order: blanks and punctuation before
  // digits, digits before letters, letters alphabetically; other characters by code point after
  // those. Returns a negative number, zero or a positive number.
  static int CompareIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace engine
