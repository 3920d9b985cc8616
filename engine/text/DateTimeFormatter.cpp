/*
 * Turns a date and time into text by walking a .NET pattern from left to right and appending each
 * token's text to one string. A one-letter format is first replaced by the pattern it stands for,
 * so both kinds of format end in the same loop. Names, designators and separators come from the
 * culture, or from the invariant culture for the fixed layouts. A pattern that cannot be read
 * gives nothing, not partial text. DateTimeParser uses the same letter expansion, so a change to a
 * standard pattern alters reading as well as writing.
 */
#include "engine/text/DateTimeFormatter.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/text/Calendar.h"
#include "engine/text/FormatPattern.h"

namespace engine {

namespace {

constexpr int MaxFractionDigits = 7;
// Indexed by how many of the seven fraction digits are cut off, from 0 to MaxFractionDigits.
constexpr int64_t Pow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// At least `width` digits; the day, month and hour fields are never wider than two, as in .NET.
void AppendNumber(std::string& out, int64_t value, int width) { out += fmt::format("{:0{}}", value, width); }
void AppendField(std::string& out, int value, int tokenLen) { AppendNumber(out, value, tokenLen > 2 ? 2 : tokenLen); }

// "+hh:mm" or a shorter form of the offset.
void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLen) {
  out.push_back(offsetTicks < 0 ? '-' : '+');
  // The sign is already written, so the division works on the magnitude. An offset of -5 h 30 min
  // gives 330 minutes, then 5 and 30, which "zzz" writes as "-05:30".
  int64_t minutes = std::llabs(offsetTicks) / (Calendar::TicksPerSecond * 60);
  if (tokenLen <= 1)
    out += std::to_string(minutes / 60);
  else
    AppendNumber(out, minutes / 60, 2);
  if (tokenLen >= 3) {
    out.push_back(':');
    AppendNumber(out, minutes % 60, 2);
  }
}

int64_t OffsetOf(DateTime value) { return value.Kind() == DateTimeKind::Utc ? 0 : Calendar::LocalOffsetTicks(value); }

// The first character of a designator ("A" of "AM"), whole even when it takes several bytes.
std::string_view FirstCharacter(std::string_view s) {
  if (s.empty()) return s;
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting stops at the next byte that
  // starts a character.
  size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

std::optional<std::string> FormatCustom(DateTime value, std::string_view f, const DateTimeFormatInfo& info) {
  const DateParts p = Calendar::PartsOf(value);
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    char ch = f[i];
    // Counts the pattern bytes this token uses, not the bytes written; the loop moves on by it, so
    // it must never be 0.
    int tokenLen = 1;
    switch (ch) {
      case 'g':
        tokenLen = FormatPattern::RepeatCount(f, i);
        out += info.eraName;
        break;
      case 'h':
        tokenLen = FormatPattern::RepeatCount(f, i);
        // Hours 0 and 12 both leave 0 and are written as 12, while 15 becomes 3.
        AppendField(out, p.hour % 12 == 0 ? 12 : p.hour % 12, tokenLen);
        break;
      case 'H':
        tokenLen = FormatPattern::RepeatCount(f, i);
        AppendField(out, p.hour, tokenLen);
        break;
      case 'm':
        tokenLen = FormatPattern::RepeatCount(f, i);
        AppendField(out, p.minute, tokenLen);
        break;
      case 's':
        tokenLen = FormatPattern::RepeatCount(f, i);
        AppendField(out, p.second, tokenLen);
        break;
      case 'f':
      case 'F': {
        tokenLen = FormatPattern::RepeatCount(f, i);
        // Must come before the division below, where eight letters would index Pow10 at -1.
        if (tokenLen > MaxFractionDigits) return std::nullopt;
        // Cuts by integer division: a fraction of 1234567 with "fff" is divided by 10000 and gives
        // 123.
        int64_t fraction = p.fraction / Pow10[MaxFractionDigits - tokenLen];
        int digits = tokenLen;
        if (ch == 'F') {
          // The width shrinks with each dropped zero, so zeros after the point survive. A fraction
          // of 0500000 with "FFF" starts as 50 in three digits, becomes 5 in two and is written
          // "05".
          while (digits > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --digits;
          }
        }
        if (digits > 0)
          AppendNumber(out, fraction, digits);
        else if (!out.empty() && out.back() == '.')
          out.pop_back();  // nothing after the point, so no point either
        break;
      }
      case 't': {
        tokenLen = FormatPattern::RepeatCount(f, i);
        const std::string& designator = p.hour < 12 ? info.amDesignator : info.pmDesignator;
        out += tokenLen == 1 ? std::string(FirstCharacter(designator)) : designator;
        break;
      }
      case 'd':
        tokenLen = FormatPattern::RepeatCount(f, i);
        if (tokenLen <= 2)
          AppendField(out, p.day, tokenLen);
        else
          out += (tokenLen == 3 ? info.abbreviatedDayNames : info.dayNames)[static_cast<size_t>(p.dayOfWeek)];
        break;
      case 'M':
        tokenLen = FormatPattern::RepeatCount(f, i);
        if (tokenLen <= 2)
          AppendField(out, p.month, tokenLen);
        else
          out += (tokenLen == 3 ? info.abbreviatedMonthNames : info.monthNames)[static_cast<size_t>(p.month - 1)];
        break;
      case 'y':
        tokenLen = FormatPattern::RepeatCount(f, i);
        // Up to two letters keep the last two digits, so 2005 is "5" for "y" and "05" for "yy".
        // Longer tokens set only a least width: "yyy" still writes 2005, and "yyyyy" writes 02005.
        AppendNumber(out, tokenLen <= 2 ? p.year % 100 : p.year, tokenLen);
        break;
      case 'z':
        tokenLen = FormatPattern::RepeatCount(f, i);
        AppendOffset(out, OffsetOf(value), tokenLen);
        break;
      case 'K':
        // Writes a zone only when the kind states one. An Unspecified value adds nothing here,
        // whereas "z" takes it as local time.
        if (value.Kind() == DateTimeKind::Utc)
          out.push_back('Z');
        else if (value.Kind() == DateTimeKind::Local)
          AppendOffset(out, Calendar::LocalOffsetTicks(value), 3);
        break;
      case ':': out += info.timeSeparator; break;
      case '/': out += info.dateSeparator; break;
      case '\'':
      case '"': {
        // ReadQuoted appends the literal to the output itself and returns the pattern length it
        // used. A result of 0 has to end the walk, since the loop could not move past the quote.
        const size_t length = FormatPattern::ReadQuoted(f, i, out);
        if (length == 0) return std::nullopt;
        tokenLen = static_cast<int>(length);
        break;
      }
      case '%': {
        // "%d" is the custom "d" alone; "%" at the end or before another "%" means nothing.
        if (i + 1 >= f.size() || f[i + 1] == '%') return std::nullopt;
        // The inner call sees one character, so "%dd" on the 5th is two lone "d" tokens and gives
        // "55". It also has its own output, so a "%F" cannot remove a point written before it.
        std::optional<std::string> one = FormatCustom(value, f.substr(i + 1, 1), info);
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
      default: out.push_back(ch); break;
    }
    i += static_cast<size_t>(tokenLen);
  }
  return out;
}

}  // namespace

std::optional<std::string> DateTimeFormatter::ExpandStandard(char letter, const CultureInfo& culture) {
  const DateTimeFormatInfo& d = culture.DateTimeFormat();
  switch (letter) {
    case 'd': return d.shortDatePattern;
    case 'D': return d.longDatePattern;
    case 'f': return d.longDatePattern + " " + d.shortTimePattern;
    case 'F':
    // Shares the pattern of "F"; the shift to universal time happens in Format, not here.
    case 'U': return d.fullDateTimePattern;
    case 'g': return d.shortDatePattern + " " + d.shortTimePattern;
    case 'G': return d.shortDatePattern + " " + d.longTimePattern;
    case 'm':
    case 'M': return d.monthDayPattern;
    case 'y':
    case 'Y': return d.yearMonthPattern;
    case 't': return d.shortTimePattern;
    case 'T': return d.longTimePattern;
    case 's': return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
    // The "Z" is a quoted literal, written whatever the kind of the value and without a shift to
    // universal time.
    case 'u': return std::string("yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
    case 'r':
    case 'R': return std::string("ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
    case 'o':
    case 'O': return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
    default: return std::nullopt;
  }
}

std::optional<std::string> DateTimeFormatter::Format(DateTime value, std::string_view format,
                                                     const CultureInfo& culture) {
  if (format.empty()) format = "G";
  // Longer formats skip the letter table, which is why a lone custom token has to be written with
  // "%": "d" is the short date, "%d" the day.
  if (format.size() > 1) return FormatCustom(value, format, culture.DateTimeFormat());
  std::optional<std::string> pattern = ExpandStandard(format[0], culture);
  if (!pattern) return std::nullopt;
  const char letter = format[0];
  // The fixed layouts read the same everywhere, so they use the invariant names and separators.
  const bool fixed = letter == 's' || letter == 'u' || letter == 'r' || letter == 'R' || letter == 'o' || letter == 'O';
  // An Unspecified value counts as local here. Where local time is two hours ahead, 14:00 is
  // written as 12:00.
  if (letter == 'U' && value.Kind() != DateTimeKind::Utc)
    value = DateTime(value.Ticks() - Calendar::LocalOffsetTicks(value), DateTimeKind::Utc);
  return FormatCustom(value, *pattern, (fixed ? CultureInfo::Invariant() : culture).DateTimeFormat());
}

}  // namespace engine
