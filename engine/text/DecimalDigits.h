#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A number as the formatters see it: its significant decimal digits and the place of the decimal
// point, value = 0.d1d2d3... × 10^scale, with a sign. Zero has no digits. This is the shape .NET
// formats from, so its rounding rules carry over unchanged.
struct DecimalDigits {
  std::string digits;
  int scale = 0;
  bool negative = false;
  // Whether the number came from a float or a double: such a number keeps the sign of a zero (so
  // -0.0 prints as "-0") and its digits are already exact or correctly rounded.
  bool floating = false;

  // The digits of an integer of this magnitude and sign.
  static DecimalDigits OfInteger(uint64_t magnitude, bool negative);

  // The digits of a finite value rounded to `decimals` places after the point, exactly from the
  // binary value with ties to even (the rule .NET Core 3.0 and later use for the fixed-point
  // standard formats of floating-point numbers).
  static DecimalDigits Fixed(double value, int decimals);
  static DecimalDigits Fixed(float value, int decimals);

  // The digits of a finite value rounded to `count` significant digits, exactly, ties to even.
  static DecimalDigits Significant(double value, int count);
  static DecimalDigits Significant(float value, int count);

  // The shortest digits that read back as the same value (a float's own shortest, not a double's).
  static DecimalDigits Shortest(double value);
  static DecimalDigits Shortest(float value);

  // Keeps at most the first `position` digits, as .NET's RoundNumber: with `halfUp` the next digit
  // rounds up from 5 (away from zero), without it the digits are cut (they were rounded already).
  // Trailing zeros are dropped; a number that becomes zero loses its sign unless it is floating.
  void Round(int position, bool halfUp);

  bool IsZero() const { return digits.empty(); }
  // The digit at `index`, or '0' past the last one.
  char DigitOr0(size_t index) const { return index < digits.size() ? digits[index] : '0'; }
};

}  // namespace engine
