/*
 * Builds the digits-and-scale form of a number, from an integer's decimal text or from what
 * std::to_chars writes for a float or double, and rounds it on request. The floating-point
 * factories share one conversion and differ only in the notation and precision they ask for.
 * Results carry no leading or trailing zeros, and rounding keeps that shape.
 */
#include "engine/text/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// Room for the longest text the calls below make: 309 integer digits of a double and at most 101
// decimals, or 101 significant digits and an exponent.
constexpr size_t BufferSize = 512;

// Reads the text std::to_chars made ("-123.456", "1.5e-07", "0") into digits and scale.
DecimalDigits FromChars(std::string_view text, bool negative) {
  DecimalDigits d;
  d.floating = true;
  d.negative = negative;
  int pointAt = -1, count = 0, exponent = 0;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      pointAt = count;
    } else if (c == 'e') {
      // std::from_chars accepts a minus sign but not a plus, so a "+" is stepped over first.
      std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
      break;
    } else {
      d.digits.push_back(c);
      ++count;
    }
  }
  if (pointAt < 0) pointAt = count;
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    return d;
  }
  d.digits.erase(0, lead);
  // "0.00123" has one digit before the point and three leading zeros, so the scale is 1 - 3 = -2,
  // meaning 0.123 × 10^-2. "1.5e-07" gives 1 - 0 - 7 = -6.
  d.scale = pointAt - static_cast<int>(lead) + exponent;
  size_t last = d.digits.find_last_not_of('0');
  d.digits.erase(last + 1);
  return d;
}

template <class F>
DecimalDigits Convert(F value, std::chars_format format, int precision) {
  char buffer[BufferSize];
  std::to_chars_result r = precision < 0 ? std::to_chars(buffer, buffer + BufferSize, value, format)
                                         : std::to_chars(buffer, buffer + BufferSize, value, format, precision);
  if (r.ec != std::errc()) return DecimalDigits{{}, 0, std::signbit(value), true};
  return FromChars(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)), std::signbit(value));
}

}  // namespace

DecimalDigits DecimalDigits::OfInteger(uint64_t magnitude, bool negative) {
  DecimalDigits d;
  d.negative = negative && magnitude != 0;
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  // Taken before the trailing zeros go, since they count towards the size of the number: 1200
  // becomes "12" with scale 4.
  d.scale = static_cast<int>(d.digits.size());
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

DecimalDigits DecimalDigits::Fixed(double value, int decimals) {
  return Convert(value, std::chars_format::fixed, decimals);
}
DecimalDigits DecimalDigits::Fixed(float value, int decimals) {
  return Convert(value, std::chars_format::fixed, decimals);
}
DecimalDigits DecimalDigits::Significant(double value, int count) {
  // Scientific notation puts one digit before the point, so `count` digits need one decimal fewer.
  return Convert(value, std::chars_format::scientific, count - 1);
}
DecimalDigits DecimalDigits::Significant(float value, int count) {
  return Convert(value, std::chars_format::scientific, count - 1);
}
DecimalDigits DecimalDigits::Shortest(double value) { return Convert(value, std::chars_format::scientific, -1); }
DecimalDigits DecimalDigits::Shortest(float value) { return Convert(value, std::chars_format::scientific, -1); }

void DecimalDigits::Round(int position, bool halfUp) {
  // Position 0 keeps no digit but can still round up: 0.5 turns into "1" with scale 1. A negative
  // position always gives zero.
  size_t keep = position <= 0 ? 0 : std::min(digits.size(), static_cast<size_t>(position));
  bool up =
      halfUp && position >= 0 && keep == static_cast<size_t>(position) && keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep);
  // A 9 carries into the digit before it. 9.96 cut to two digits is "99", both are dropped, and
  // "1" with the scale raised from 1 to 2 stands for 10.
  if (up) {
    while (!digits.empty() && digits.back() == '9') digits.pop_back();
    if (digits.empty()) {
      digits.push_back('1');
      ++scale;
    } else {
      ++digits.back();
    }
  } else {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
  if (digits.empty()) {
    if (!floating) negative = false;
    scale = 0;
  }
}

}  // namespace engine
