/*
 * Writes numbers in two stages: a value becomes decimal digits with a scale, the position of the
 * decimal point, and a layout routine then turns them into text with the culture's symbols. The
 * public overloads lead to FormatInteger or FormatFloating, which read the format, send custom
 * ones to CustomNumberFormat, deal with the letters special to their type and pass the rest to
 * Standard. Standard rounds before it lays anything out, because the layout routines read the
 * digits and scale that remain. An unsupported letter travels back as an empty optional, and
 * nothing is kept between calls.
 */
#include "engine/text/NumberFormatter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/text/CustomNumberFormat.h"
#include "engine/text/DecimalDigits.h"

namespace engine {

namespace {

// A format string read as .NET's ParseFormatSpecifier reads it: one letter with at most two
// precision digits is a standard format, anything else a custom one.
struct FormatSpecifier {
  char letter = 'G';
  // -1 means that no precision was given, which differs from an explicit 0: "F" takes the
  // culture's decimals, "F0" writes none.
  int precision = -1;
  bool standard = true;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

FormatSpecifier ParseSpecifier(std::string_view f) {
  if (f.empty()) return {};
  // "F2" gives the letter F with precision 2. "F123" is too long and "0.00" does not start with a
  // letter, so both are custom.
  if (IsLetter(f[0]) && f.size() <= 3 && std::all_of(f.begin() + 1, f.end(), IsDigit)) {
    int precision = -1;
    if (f.size() > 1) {
      precision = 0;
      for (char c : f.substr(1)) precision = precision * 10 + (c - '0');
    }
    return {f[0], precision, true};
  }
  return {'\0', -1, false};
}

// The integer part of the number, with the culture's group separators when `grouped`.
void AppendIntegerPart(std::string& out, const DecimalDigits& d, bool grouped, const NumberFormatInfo& info) {
  // The scale counts the digits before the point: 3 for 123.4, 0 for 0.5 and -1 for 0.05. Without
  // any such digit a single 0 is written.
  if (d.scale <= 0) {
    out.push_back('0');
    return;
  }
  std::string digits;
  for (int i = 0; i < d.scale; ++i) digits.push_back(d.DigitOr0(static_cast<size_t>(i)));
  if (!grouped || info.groupSizes.empty() || info.groupSeparator.empty()) {
    out += digits;
    return;
  }
  // Separators from the right: each size in turn, the last one repeating; a size of 0 ends grouping.
  std::vector<size_t> cuts;
  size_t sizeIndex = 0, total = 0;
  // For 1234567 and the single size 3 the totals 3 and 6 give cuts at 4 and 1, and 9 ends the
  // loop: "1,234,567" with a comma as separator. Stopping at an equal total keeps a separator from
  // the front of 123.
  for (;;) {
    int size = info.groupSizes[sizeIndex];
    if (size <= 0) break;
    total += static_cast<size_t>(size);
    if (total >= digits.size()) break;
    cuts.push_back(digits.size() - total);
    if (sizeIndex + 1 < info.groupSizes.size()) ++sizeIndex;
  }
  size_t from = 0;
  // The cuts were collected from right to left, so they are walked backwards to write the text
  // from the left.
  for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
    out.append(digits, from, *it - from);
    out += info.groupSeparator;
    from = *it;
  }
  out.append(digits, from, std::string::npos);
}

// Digits after the point, zeros first when the number starts further right.
void AppendFixed(std::string& out, const DecimalDigits& d, int decimals, bool grouped, const NumberFormatInfo& info) {
  AppendIntegerPart(out, d, grouped, info);
  if (decimals <= 0) return;
  out += info.decimalSeparator;
  for (int i = 0; i < decimals; ++i) {
    // 0.05 has the digit 5 and scale -1, so the indexes -1 and 0 give "05" after the point. The
    // sign must be tested before the cast, which would turn -1 into a huge index.
    int index = d.scale + i;
    out.push_back(index < 0 ? '0' : d.DigitOr0(static_cast<size_t>(index)));
  }
}

void AppendScientific(std::string& out, const DecimalDigits& d, int digits, char expChar,
                      const NumberFormatInfo& info) {
  out.push_back(d.DigitOr0(0));
  // `digits` includes the one before the point, so 1 leaves nothing to separate.
  if (digits != 1) out += info.decimalSeparator;
  for (int i = 1; i < digits; ++i) out.push_back(d.DigitOr0(static_cast<size_t>(i)));
  // With one digit before the point the exponent is one less than the scale: 1234 has scale 4 and
  // exponent 3. Zero has no leading digit to measure and gets exponent 0.
  CustomNumberFormat::AppendExponent(out, info, d.IsZero() ? 0 : d.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const DecimalDigits& d, int maxDigits, char expChar,
                   const NumberFormatInfo& info) {
  int digPos = d.scale;
  // Plain notation covers scales from -3 to `maxDigits`: 0.0001 has scale -3 and stays plain,
  // while 0.00001 has scale -4 and turns scientific. Setting the position to 1 then leaves one
  // digit before the point.
  bool scientific = digPos > maxDigits || digPos < -3;
  if (scientific) digPos = 1;
  size_t cur = 0;
  if (digPos > 0) {
    // Digits can run out before the point is reached, as when 1200 is held as "12" with scale 4;
    // zeros fill the rest.
    for (; digPos > 0; --digPos) out.push_back(cur < d.digits.size() ? d.digits[cur++] : '0');
  } else {
    out.push_back('0');
  }
  // Trailing zeros are not added, so a whole number ends without a separator. A negative position
  // is the number of zeros between the point and the first digit.
  if (cur < d.digits.size() || digPos < 0) {
    out += info.decimalSeparator;
    for (; digPos < 0; ++digPos) out.push_back('0');
    out.append(d.digits, cur, std::string::npos);
  }
  if (scientific) CustomNumberFormat::AppendExponent(out, info, d.scale - 1, expChar, 2, true);
}

// Writes `pattern` with '#' standing for the number, '-' for the negative sign and '%' for the
// percent symbol.
std::string ApplyPattern(std::string_view pattern, const std::string& number, const NumberFormatInfo& info) {
  std::string out;
  // One pass over the pattern alone, so a '-' or '%' inside the inserted number or symbols is not
  // replaced again.
  for (char c : pattern) {
    if (c == '#')
      out += number;
    else if (c == '-')
      out += info.negativeSign;
    else if (c == '%')
      out += info.percentSymbol;
    else
      out.push_back(c);
  }
  return out;
}

// The culture's pattern numbers index these three tables, so the order of the entries must not
// change.
constexpr std::string_view NumberNegativePatterns[] = {"(#)", "-#", "- #", "#-", "# -"};
constexpr std::string_view PercentPositivePatterns[] = {"# %", "#%", "%#", "% #"};
constexpr std::string_view PercentNegativePatterns[] = {"-# %", "-#%",  "-%#",  "%-#",  "%#-",  "#-%",
                                                        "#%-",  "-% #", "# %-", "% #-", "% -#", "#- %"};

template <size_t N>
std::string_view PatternAt(const std::string_view (&table)[N], int index) {
  // An index outside the table falls back to its first entry; the negative test comes before the
  // cast to an unsigned type.
  return table[index >= 0 && static_cast<size_t>(index) < N ? static_cast<size_t>(index) : 0];
}

// The standard formats shared by integers and floating-point numbers (.NET's NumberToString). For a
// floating-point number `d` already holds exactly the digits the format keeps, so Round only trims;
// an integer rounds half away from zero here.
std::optional<std::string> Standard(DecimalDigits d, char letter, int precision, int generalDigits,
                                    const NumberFormatInfo& info) {
  const bool halfUp = !d.floating;
  std::string out;
  switch (Upper(letter)) {
    case 'G': {
      d.Round(generalDigits, halfUp);
      if (d.negative) out += info.negativeSign;
      AppendGeneral(out, d, generalDigits, letter == 'g' ? 'e' : 'E', info);
      return out;
    }
    case 'E': {
      // The precision counts digits after the point, so one is added for the digit before it: the
      // default 6 keeps 7.
      int digits = (precision < 0 ? 6 : precision) + 1;
      d.Round(digits, halfUp);
      if (d.negative) out += info.negativeSign;
      AppendScientific(out, d, digits, letter, info);
      return out;
    }
    case 'F': {
      int decimals = precision < 0 ? info.numberDecimalDigits : precision;
      // Round takes a count from the first digit, so decimals are added to the scale: 12.345 with
      // two decimals keeps 2 + 2 digits. The sum can be negative for small numbers.
      d.Round(d.scale + decimals, halfUp);
      if (d.negative) out += info.negativeSign;
      AppendFixed(out, d, decimals, false, info);
      return out;
    }
    case 'N': {
      int decimals = precision < 0 ? info.numberDecimalDigits : precision;
      d.Round(d.scale + decimals, halfUp);
      AppendFixed(out, d, decimals, true, info);
      // The sign is left out of `out` because its place depends on the pattern: -5.00 becomes
      // "(5.00)" with the first one.
      return d.negative ? ApplyPattern(PatternAt(NumberNegativePatterns, info.numberNegativePattern), out, info) : out;
    }
    case 'P': {
      int decimals = precision < 0 ? info.percentDecimalDigits : precision;
      // Moving the point two places multiplies by 100 without arithmetic. It must come before
      // rounding: 0.1234 with two decimals keeps 4 digits and gives 12.34, where the old scale
      // would keep only 2.
      d.scale += 2;
      d.Round(d.scale + decimals, halfUp);
      AppendFixed(out, d, decimals, true, info);
      return ApplyPattern(d.negative ? PatternAt(PercentNegativePatterns, info.percentNegativePattern)
                                     : PatternAt(PercentPositivePatterns, info.percentPositivePattern),
                          out, info);
    }
    default: return std::nullopt;
  }
}

// The value arrives in two forms: decimal formats use `magnitude` and `negative`, while "X" uses
// `bits`, the two's complement pattern at the width of the caller's type.
std::optional<std::string> FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view format,
                                         const CultureInfo& culture) {
  const NumberFormatInfo& info = culture.NumberFormat();
  FormatSpecifier specifier = ParseSpecifier(format);
  DecimalDigits d = DecimalDigits::OfInteger(magnitude, negative);
  if (!specifier.standard) return CustomNumberFormat::Apply(std::move(d), format, info);
  switch (Upper(specifier.letter)) {
    case 'D': {
      std::string digits = std::to_string(magnitude);
      // The size is cast to int because an absent precision is -1, which an unsigned comparison
      // would turn into a huge width. 42 with "D5" gives "00042", and a minus sign is not counted.
      if (static_cast<int>(digits.size()) < specifier.precision)
        digits.insert(0, static_cast<size_t>(specifier.precision) - digits.size(), '0');
      return negative && magnitude != 0 ? info.negativeSign + digits : digits;
    }
    case 'X': {
      const char* hex = specifier.letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
      std::string digits;
      // The lowest four bits come out first, so each digit goes in at the front. The body runs at
      // least once, which gives zero its "0".
      do {
        digits.insert(digits.begin(), hex[bits & 0xF]);
        bits >>= 4;
      } while (bits != 0);
      if (static_cast<int>(digits.size()) < specifier.precision)
        digits.insert(0, static_cast<size_t>(specifier.precision) - digits.size(), '0');
      return digits;
    }
    default: {
      // "G" without a precision keeps every digit of an integer.
      int generalDigits = specifier.precision > 0 ? specifier.precision : d.scale;
      return Standard(std::move(d), specifier.letter, specifier.precision, generalDigits, info);
    }
  }
}

template <class F>
std::optional<std::string> FormatFloating(F value, std::string_view format, const CultureInfo& culture) {
  constexpr bool IsDouble = std::is_same_v<F, double>;
  // The digits custom formats start from, and the fewest digits that make any value round-trip.
  constexpr int CustomDigits = IsDouble ? 15 : 7;
  constexpr int RoundTripDigits = IsDouble ? 17 : 9;
  const NumberFormatInfo& info = culture.NumberFormat();
  // NaN and the infinities have no digits to lay out, so they return before the format is read,
  // and even an unknown letter yields their symbol.
  if (std::isnan(value)) return info.nanSymbol;
  if (std::isinf(value)) return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
  FormatSpecifier specifier = ParseSpecifier(format);
  if (!specifier.standard)
    return CustomNumberFormat::Apply(DecimalDigits::Significant(value, CustomDigits), format, info);
  char letter = specifier.letter;
  switch (Upper(letter)) {
    case 'R':
    case 'G': {
      if (Upper(letter) == 'R' || specifier.precision <= 0) {
        // The shortest digits are written in full up to the round-trip digit count, so that 60 stays
        // "60" rather than "6E+01".
        DecimalDigits d = DecimalDigits::Shortest(value);
        int generalDigits = std::max(static_cast<int>(d.digits.size()), RoundTripDigits);
        // Standard has no "R" case, so the letter becomes "G" in the same case, which decides
        // between "e" and "E" in the exponent.
        return Standard(std::move(d), letter == 'r' ? 'g' : letter == 'R' ? 'G' : letter, -1, generalDigits, info);
      }
      return Standard(DecimalDigits::Significant(value, specifier.precision), letter, specifier.precision,
                      specifier.precision, info);
    }
    case 'E': {
      int precision = specifier.precision < 0 ? 6 : specifier.precision;
      return Standard(DecimalDigits::Significant(value, precision + 1), letter, precision, 0, info);
    }
    case 'F':
    case 'N': {
      int precision = specifier.precision < 0 ? info.numberDecimalDigits : specifier.precision;
      return Standard(DecimalDigits::Fixed(value, precision), letter, precision, 0, info);
    }
    case 'P': {
      // The value is multiplied by 100 by moving the point, so two more decimals are kept exactly.
      int precision = specifier.precision < 0 ? info.percentDecimalDigits : specifier.precision;
      // 0.1234 with "P1" needs three decimals, 0.123, to give 12.3 after the move.
      return Standard(DecimalDigits::Fixed(value, precision + 2), letter, precision, 0, info);
    }
    default: return std::nullopt;
  }
}

// Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude 2^63 has no
// signed counterpart.
uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

}  // namespace

std::optional<std::string> NumberFormatter::Format(int32_t value, std::string_view format, const CultureInfo& culture) {
  // The cast to 32 bits comes before the widening, so -1 with "X" gives eight F digits and not
  // sixteen.
  return FormatInteger(Magnitude(value), value < 0, static_cast<uint32_t>(value), format, culture);
}
std::optional<std::string> NumberFormatter::Format(uint32_t value, std::string_view format,
                                                   const CultureInfo& culture) {
  return FormatInteger(value, false, value, format, culture);
}
std::optional<std::string> NumberFormatter::Format(int64_t value, std::string_view format, const CultureInfo& culture) {
  return FormatInteger(Magnitude(value), value < 0, static_cast<uint64_t>(value), format, culture);
}
std::optional<std::string> NumberFormatter::Format(uint64_t value, std::string_view format,
                                                   const CultureInfo& culture) {
  return FormatInteger(value, false, value, format, culture);
}
std::optional<std::string> NumberFormatter::Format(double value, std::string_view format, const CultureInfo& culture) {
  return FormatFloating(value, format, culture);
}
std::optional<std::string> NumberFormatter::Format(float value, std::string_view format, const CultureInfo& culture) {
  // The value stays a float, which selects the digit counts 7 and 9; widened to double, 0.1f would
  // show its extra digits.
  return FormatFloating(value, format, culture);
}

// "R" yields a text for every double, NaN and the infinities included, so the optional can be
// dereferenced.
std::string NumberFormatter::ToString(double value) { return *Format(value, "R", CultureInfo::Invariant()); }
std::string NumberFormatter::ToString(float value) { return *Format(value, "R", CultureInfo::Invariant()); }

}  // namespace engine
