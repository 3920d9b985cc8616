#include "engine/text/NumberParser.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/text/TextCompare.h"

namespace engine {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number text taken apart: value = digits × 10^scale, with the sign.
struct Scanned {
  bool negative = false;
  std::string digits;   // significant digits, without leading zeros
  long long scale = 0;  // the decimal exponent of the digit after the last one kept
  bool sticky = false;  // a nonzero digit past the kept ones was dropped
};

// Reads the text as .NET's ParseNumber does: leading blanks, sign, parenthesis and currency symbol;
// digits with one decimal separator and group separators after the first digit of the integer
// part; an exponent; then trailing blanks, sign, closing parenthesis and currency symbol. At most
// `maxDigits` significant digits are kept, which is enough to round any float or double correctly.
std::optional<Scanned> Scan(std::string_view text, NumberStyles styles, const NumberFormatInfo& info,
                            size_t maxDigits) {
  size_t p = 0;
  const size_t n = text.size();
  auto at = [&](size_t i) { return i < n ? text[i] : '\0'; };
  auto matches = [&](size_t i, std::string_view s) { return !s.empty() && text.substr(i, s.size()) == s; };
  const bool allowCurrency = HasStyle(styles, NumberStyles::AllowCurrencySymbol);

  Scanned s;
  bool sign = false, parens = false, currency = false;
  // One sign before or after the digits, and one currency symbol.
  auto takeSign = [&](NumberStyles allowed) {
    if (sign || !HasStyle(styles, allowed)) return false;
    if (matches(p, info.positiveSign)) {
      p += info.positiveSign.size();
    } else if (matches(p, info.negativeSign)) {
      s.negative = true;
      p += info.negativeSign.size();
    } else {
      return false;
    }
    return sign = true;
  };
  auto takeCurrency = [&] {
    if (!allowCurrency || currency || !matches(p, info.currencySymbol)) return false;
    p += info.currencySymbol.size();
    return currency = true;
  };
  // A blank may not follow the sign unless a currency symbol came first.
  for (;;) {
    char c = at(p);
    if (IsWhite(c) && HasStyle(styles, NumberStyles::AllowLeadingWhite) && !(sign && !currency)) {
      ++p;
    } else if (HasStyle(styles, NumberStyles::AllowParentheses) && !sign && c == '(') {
      sign = parens = s.negative = true;
      ++p;
    } else if (!takeSign(NumberStyles::AllowLeadingSign) && !takeCurrency()) {
      break;
    }
  }

  bool anyDigit = false, point = false;
  for (;;) {
    char c = at(p);
    if (IsDigit(c)) {
      anyDigit = true;
      if (s.digits.empty() && c == '0') {
        if (point) --s.scale;
      } else if (s.digits.size() < maxDigits) {
        s.digits.push_back(c);
        if (point) --s.scale;
      } else {
        if (c != '0') s.sticky = true;
        if (!point) ++s.scale;
      }
      ++p;
    } else if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && !point && matches(p, info.decimalSeparator)) {
      point = true;
      p += info.decimalSeparator.size();
    } else if (HasStyle(styles, NumberStyles::AllowThousands) && anyDigit && !point &&
               matches(p, info.groupSeparator)) {
      p += info.groupSeparator.size();
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;

  // An exponent needs digits; without them the "e" is not part of the number.
  if (HasStyle(styles, NumberStyles::AllowExponent) && (at(p) == 'e' || at(p) == 'E')) {
    size_t q = p + 1;
    bool expNegative = false;
    if (matches(q, info.positiveSign)) {
      q += info.positiveSign.size();
    } else if (matches(q, info.negativeSign)) {
      expNegative = true;
      q += info.negativeSign.size();
    }
    if (IsDigit(at(q))) {
      long long exponent = 0;
      while (IsDigit(at(q))) {
        if (exponent < 100000) exponent = exponent * 10 + (at(q) - '0');
        ++q;
      }
      s.scale += expNegative ? -exponent : exponent;
      p = q;
    }
  }

  for (;;) {
    char c = at(p);
    if (IsWhite(c) && HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
      ++p;
    } else if (parens && c == ')') {
      parens = false;
      ++p;
    } else if (!takeSign(NumberStyles::AllowTrailingSign) && !takeCurrency()) {
      break;
    }
  }
  if (parens || p != n) return std::nullopt;
  return s;
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
  return t;
}

// The culture's words for infinity and NaN, in any case, with a sign as .NET allows them.
template <class F>
std::optional<F> ParseSpecial(std::string_view text, NumberStyles styles, const NumberFormatInfo& info) {
  std::string_view t = text;
  if (HasStyle(styles, NumberStyles::AllowLeadingWhite) || HasStyle(styles, NumberStyles::AllowTrailingWhite))
    t = Trim(t);
  constexpr F inf = std::numeric_limits<F>::infinity();
  constexpr F nan = std::numeric_limits<F>::quiet_NaN();
  auto is = [](std::string_view a, std::string_view b) { return TextCompare::EqualsOrdinalIgnoreCase(a, b); };
  auto startsWith = [&](std::string_view prefix) {
    return t.size() >= prefix.size() && is(t.substr(0, prefix.size()), prefix);
  };
  if (is(t, info.positiveInfinitySymbol)) return inf;
  if (is(t, info.negativeInfinitySymbol)) return -inf;
  if (is(t, info.nanSymbol)) return nan;
  if (startsWith(info.positiveSign)) {
    std::string_view rest = t.substr(info.positiveSign.size());
    if (is(rest, info.positiveInfinitySymbol)) return inf;
    if (is(rest, info.nanSymbol)) return nan;
    return std::nullopt;
  }
  if (startsWith(info.negativeSign) && is(t.substr(info.negativeSign.size()), info.nanSymbol)) return nan;
  return std::nullopt;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
  constexpr bool IsDouble = std::is_same_v<F, double>;
  // Digits kept: more than the longest decimal expansion of a halfway point between two values
  // (112 for floats, 767 for doubles), so the dropped ones only decide the rounding.
  constexpr size_t MaxDigits = IsDouble ? 800 : 120;
  // Orders of magnitude past which the result is known without converting.
  constexpr long long Huge = IsDouble ? 400 : 60, Tiny = IsDouble ? -400 : -60;
  const NumberFormatInfo& info = culture.NumberFormat();
  if (HasStyle(styles, NumberStyles::AllowHexSpecifier)) return std::nullopt;
  std::optional<Scanned> s = Scan(text, styles, info, MaxDigits);
  if (!s) return ParseSpecial<F>(text, styles, info);
  const F zero = s->negative ? -F(0) : F(0);
  if (s->digits.empty()) return zero;
  if (s->sticky) {
    s->digits.push_back('1');
    --s->scale;
  }
  const long long magnitude = s->scale + static_cast<long long>(s->digits.size());
  if (magnitude > Huge) return s->negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
  if (magnitude < Tiny) return zero;
  // Only digits, a sign and an exponent reach the C library, so its locale plays no part; it
  // rounds correctly to the nearest value.
  std::string normalized = (s->negative ? "-" : "") + s->digits + "e" + std::to_string(s->scale);
  if constexpr (IsDouble)
    return std::strtod(normalized.c_str(), nullptr);
  else
    return std::strtof(normalized.c_str(), nullptr);
}

// The magnitude and sign of an integer text; nothing when it has a fraction or more than 64 bits.
std::optional<std::pair<uint64_t, bool>> ParseMagnitude(std::string_view text, NumberStyles styles,
                                                        const CultureInfo& culture, int bits) {
  if (HasStyle(styles, NumberStyles::AllowHexSpecifier)) {
    std::string_view t = text;
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
      while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
      while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    uint64_t value = 0;
    int used = 0;
    for (char c : t) {
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return std::nullopt;
      if (value != 0 || digit != 0) used += 4;
      if (used > bits) return std::nullopt;
      value = value << 4 | static_cast<uint64_t>(digit);
    }
    return std::make_pair(value, false);
  }
  std::optional<Scanned> s = Scan(text, styles, culture.NumberFormat(), 40);
  if (!s) return std::nullopt;
  while (!s->digits.empty() && s->digits.back() == '0') {
    s->digits.pop_back();
    ++s->scale;
  }
  if (s->digits.empty()) return std::make_pair(uint64_t{0}, false);
  if (s->sticky || s->scale < 0 || static_cast<long long>(s->digits.size()) + s->scale > 20) return std::nullopt;
  uint64_t value = 0;
  constexpr uint64_t Max = std::numeric_limits<uint64_t>::max();
  auto append = [&](int digit) {
    if (value > (Max - static_cast<uint64_t>(digit)) / 10) return false;
    value = value * 10 + static_cast<uint64_t>(digit);
    return true;
  };
  for (char c : s->digits)
    if (!append(c - '0')) return std::nullopt;
  for (long long i = 0; i < s->scale; ++i)
    if (!append(0)) return std::nullopt;
  return std::make_pair(value, s->negative);
}

template <class I>
std::optional<I> ParseInteger(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
  using U = std::make_unsigned_t<I>;
  constexpr int Bits = std::numeric_limits<U>::digits;
  auto m = ParseMagnitude(text, styles, culture, Bits);
  if (!m) return std::nullopt;
  auto [magnitude, negative] = *m;
  if (HasStyle(styles, NumberStyles::AllowHexSpecifier)) return static_cast<I>(static_cast<U>(magnitude));
  if constexpr (std::is_signed_v<I>) {
    constexpr uint64_t MaxPositive = static_cast<uint64_t>(std::numeric_limits<I>::max());
    if (negative) {
      if (magnitude > MaxPositive + 1) return std::nullopt;
      return static_cast<I>(0 - static_cast<U>(magnitude));
    }
    if (magnitude > MaxPositive) return std::nullopt;
    return static_cast<I>(magnitude);
  } else {
    if (negative && magnitude != 0) return std::nullopt;
    if (magnitude > std::numeric_limits<I>::max()) return std::nullopt;
    return static_cast<I>(magnitude);
  }
}

}  // namespace

std::optional<int32_t> NumberParser::ParseInt32(std::string_view text, NumberStyles styles,
                                                const CultureInfo& culture) {
  return ParseInteger<int32_t>(text, styles, culture);
}
std::optional<int64_t> NumberParser::ParseInt64(std::string_view text, NumberStyles styles,
                                                const CultureInfo& culture) {
  return ParseInteger<int64_t>(text, styles, culture);
}
std::optional<uint32_t> NumberParser::ParseUInt32(std::string_view text, NumberStyles styles,
                                                  const CultureInfo& culture) {
  return ParseInteger<uint32_t>(text, styles, culture);
}
std::optional<uint64_t> NumberParser::ParseUInt64(std::string_view text, NumberStyles styles,
                                                  const CultureInfo& culture) {
  return ParseInteger<uint64_t>(text, styles, culture);
}
std::optional<float> NumberParser::ParseSingle(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
  return ParseFloating<float>(text, styles, culture);
}
std::optional<double> NumberParser::ParseDouble(std::string_view text, NumberStyles styles,
                                                const CultureInfo& culture) {
  return ParseFloating<double>(text, styles, culture);
}

}  // namespace engine
