/*
 * Writes a time span by splitting it once into unsigned parts and then laying those out by format.
 * Format handles the standard formats itself and passes the rest to FormatCustom, which reads the
 * pattern token by token and gives up at the first one it refuses. The sign is kept apart from the
 * parts, and only the standard formats put it back. The culture matters only for the decimal
 * separator of "g" and "G".
 */
#include "engine/text/TimeSpanFormatter.h"

#include <fmt/format.h>

#include "engine/text/FormatPattern.h"

namespace engine {

namespace {

constexpr int64_t Pow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The span's parts, taken from its magnitude (the smallest span has no positive counterpart, so
// the magnitude is computed without overflow in unsigned arithmetic).
struct SpanParts {
  bool negative;
  uint64_t days;
  int hours, minutes, seconds;
  int64_t fraction;
};

SpanParts PartsOf(TimeSpan value) {
  const int64_t ticks = value.Ticks();
  const uint64_t t = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t perSecond = TimeSpan::TicksPerSecond;
  const uint64_t seconds = t / perSecond;
  // For 93784 seconds this gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
  // The fraction stays in ticks, which the formatting code treats as seven decimal digits.
  return {ticks < 0,
          seconds / 86400,
          static_cast<int>(seconds / 3600 % 24),
          static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60),
          static_cast<int64_t>(t % perSecond)};
}

std::optional<std::string> FormatCustom(const SpanParts& p, std::string_view f) {
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    const char ch = f[i];
    int tokenLen = FormatPattern::RepeatCount(f, i);
    switch (ch) {
      case 'h':
      case 'm':
      case 's': {
        if (tokenLen > 2) return std::nullopt;
        int part = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
        // The token length is the minimum width: 5 minutes is "5" for "m" and "05" for "mm".
        out += fmt::format("{:0{}}", part, tokenLen);
        break;
      }
      case 'f':
      case 'F': {
        if (tokenLen > 7) return std::nullopt;
        // Drops the digits beyond the token's length without rounding: 1234567 with "fff" is
        // divided by 10000 and gives 123.
        int64_t fraction = p.fraction / Pow10[7 - tokenLen];
        int digits = tokenLen;
        // `digits` shrinks along with the number so that leading zeros survive: 500000 with "FFFF"
        // becomes 500, then 5 with two digits, written "05". A zero fraction writes nothing, but a
        // separator already written before it stays.
        if (ch == 'F') {
          while (digits > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --digits;
          }
        }
        if (digits > 0) out += fmt::format("{:0{}}", fraction, digits);
        break;
      }
      case 'd':
        if (tokenLen > 8) return std::nullopt;
        out += fmt::format("{:0{}}", p.days, tokenLen);
        break;
      case '\'':
      case '"': {
        const size_t length = FormatPattern::ReadQuoted(f, i, out);
        // A length of 0 means the literal could not be read; otherwise it replaces the run length
        // as the distance to advance.
        if (length == 0) return std::nullopt;
        tokenLen = static_cast<int>(length);
        break;
      }
      case '%': {
        // Refusing "%%" also bounds the recursion: the inner call gets exactly one character,
        // which is never '%'.
        if (i + 1 >= f.size() || f[i + 1] == '%') return std::nullopt;
        std::optional<std::string> one = FormatCustom(p, f.substr(i + 1, 1));
        if (!one) return std::nullopt;
        out += *one;
        tokenLen = 2;
        break;
      }
      case '\\':
        if (i + 1 >= f.size()) return std::nullopt;
        out.push_back(f[i + 1]);
        tokenLen = 2;
        break;
      default: return std::nullopt;
    }
    i += static_cast<size_t>(tokenLen);
  }
  return out;
}

}  // namespace

std::optional<std::string> TimeSpanFormatter::Format(TimeSpan value, std::string_view format,
                                                     const CultureInfo& culture) {
  const SpanParts p = PartsOf(value);
  const std::string sign = p.negative ? "-" : "";
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    std::string text = sign;
    if (p.days != 0) text += fmt::format("{}.", p.days);
    text += fmt::format("{:02}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
    if (p.fraction != 0) text += fmt::format(".{:07}", p.fraction);
    return text;
  }
  const std::string& decimal = culture.NumberFormat().decimalSeparator;
  if (format == "g") {
    std::string text = sign;
    if (p.days != 0) text += fmt::format("{}:", p.days);
    text += fmt::format("{}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
    if (p.fraction != 0) {
      int64_t fraction = p.fraction;
      int digits = 7;
      // Ends only because the fraction is known to be nonzero here; with 0 the remainder would
      // stay 0 forever.
      while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
      }
      text += decimal + fmt::format("{:0{}}", fraction, digits);
    }
    return text;
  }
  if (format == "G")
    return sign + fmt::format("{}:{:02}:{:02}:{:02}", p.days, p.hours, p.minutes, p.seconds) + decimal +
           fmt::format("{:07}", p.fraction);
  // The four excluded characters go on to FormatCustom, since they are pattern syntax and not
  // format letters. Hours alone therefore need "%h", as "h" is refused here.
  if (format.size() == 1 && format[0] != '%' && format[0] != '\\' && format[0] != '\'' && format[0] != '"') {
    // A single letter is a standard format, and only the ones above exist.
    return std::nullopt;
  }
  return FormatCustom(p, format);
}

}  // namespace engine
