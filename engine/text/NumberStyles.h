#pragma once

#include <cstdint>

namespace engine {

// What a number text may contain besides digits, as .NET's NumberStyles flags.
enum class NumberStyles : uint32_t {
  None = 0,
  AllowLeadingWhite = 1,
  AllowTrailingWhite = 2,
  AllowLeadingSign = 4,
  AllowTrailingSign = 8,
  AllowParentheses = 16,
  AllowDecimalPoint = 32,
  AllowThousands = 64,
  AllowExponent = 128,
  AllowCurrencySymbol = 256,
  AllowHexSpecifier = 512,
  // Blanks around and a leading sign: what integer parsing allows by default.
  Integer = 7,
  // Blanks around and hexadecimal digits.
  HexNumber = 515,
  // Integer with a trailing sign, a decimal point and group separators.
  Number = 111,
  // Integer with a decimal point and an exponent.
  Float = 167,
  // Every style but hexadecimal digits.
  Any = 511,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// Whether `styles` includes every flag of `flag`.
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

}  // namespace engine
