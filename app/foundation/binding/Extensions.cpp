#include "app/foundation/binding/Extensions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace Lumard::Binding {

namespace {

// The neutral currency sign, U+00A4, in UTF-8.
constexpr std::string_view kCurrency = "\xC2\xA4";
// Significant digits kept; further ones only decide the rounding (through one sticky digit).
constexpr size_t kMaxDigits = 120;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
  return t;
}

// The words a float may also be written as, with an optional sign.
std::optional<float> ParseSpecial(std::string_view text) {
  std::string_view t = Trim(text);
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (EqualsIgnoreCase(t, "Infinity") || EqualsIgnoreCase(t, "+Infinity")) return inf;
  if (EqualsIgnoreCase(t, "-Infinity")) return -inf;
  if (EqualsIgnoreCase(t, "NaN") || EqualsIgnoreCase(t, "+NaN") || EqualsIgnoreCase(t, "-NaN"))
    return std::numeric_limits<float>::quiet_NaN();
  return std::nullopt;
}

}  // namespace

std::optional<float> Extensions::ParseOrNull(std::string_view text) {
  size_t p = 0;
  const size_t n = text.size();
  auto at = [&](size_t i) { return i < n ? text[i] : '\0'; };
  auto matches = [&](size_t i, std::string_view s) { return text.substr(i, s.size()) == s; };

  bool negative = false, sign = false, parens = false, currency = false;
  // Leading part: blanks, one sign or an opening parenthesis, the currency sign. Blanks after a
  // sign are not allowed.
  for (;;) {
    char c = at(p);
    if (IsWhite(c) && !(sign && !currency)) {
      ++p;
    } else if (!sign && (c == '+' || c == '-')) {
      sign = true;
      negative = c == '-';
      ++p;
    } else if (!sign && c == '(') {
      sign = parens = negative = true;
      ++p;
    } else if (!currency && matches(p, kCurrency)) {
      currency = true;
      p += kCurrency.size();
    } else {
      break;
    }
  }

  // Digits, one decimal point, and commas once a digit has been seen before the point.
  std::string digits;  // significant digits, without leading zeros
  bool anyDigit = false, point = false, sticky = false;
  long long scale = 0;  // the decimal exponent of the digit after the last one kept
  for (;;) {
    char c = at(p);
    if (IsDigit(c)) {
      anyDigit = true;
      if (digits.empty() && c == '0') {
        if (point) --scale;
      } else if (digits.size() < kMaxDigits) {
        digits.push_back(c);
        if (point) --scale;
      } else {
        if (c != '0') sticky = true;
        if (!point) ++scale;
      }
      ++p;
    } else if (c == '.' && !point) {
      point = true;
      ++p;
    } else if (c == ',' && anyDigit && !point) {
      ++p;
    } else {
      break;
    }
  }
  if (!anyDigit) return ParseSpecial(text);

  // Exponent: e or E, an optional sign, digits; without digits the e is not part of the number.
  if (at(p) == 'e' || at(p) == 'E') {
    size_t q = p + 1;
    bool expNegative = false;
    if (at(q) == '+' || at(q) == '-') {
      expNegative = at(q) == '-';
      ++q;
    }
    if (IsDigit(at(q))) {
      long long exponent = 0;
      while (IsDigit(at(q))) {
        if (exponent < 100000) exponent = exponent * 10 + (at(q) - '0');
        ++q;
      }
      scale += expNegative ? -exponent : exponent;
      p = q;
    }
  }

  // Trailing part: blanks, a sign when none led, the closing parenthesis, the currency sign.
  for (;;) {
    char c = at(p);
    if (IsWhite(c)) {
      ++p;
    } else if (!sign && (c == '+' || c == '-')) {
      sign = true;
      negative = c == '-';
      ++p;
    } else if (parens && c == ')') {
      parens = false;
      ++p;
    } else if (!currency && matches(p, kCurrency)) {
      currency = true;
      p += kCurrency.size();
    } else {
      break;
    }
  }
  if (parens || p != n) return ParseSpecial(text);

  if (digits.empty()) return negative ? -0.0f : 0.0f;
  if (sticky) {
    digits.push_back('1');
    --scale;
  }
  // Far outside the float range the result is known without converting.
  if (scale + static_cast<long long>(digits.size()) > 60)
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  if (scale + static_cast<long long>(digits.size()) < -60) return negative ? -0.0f : 0.0f;
  // Only digits and an exponent reach strtof, so the C library's locale plays no part; it rounds
  // correctly to the nearest float.
  std::string normalized = (negative ? "-" : "") + digits + "e" + std::to_string(scale);
  errno = 0;
  float value = std::strtof(normalized.c_str(), nullptr);
  return value;
}

}  // namespace Lumard::Binding
