/*
 * Reads dates and times by walking a pattern and the text side by side, with one shared position
 * in the text. The fields found are gathered in a record, and after the walk they are completed,
 * checked against the calendar and turned into ticks. ISO 8601 texts have a reader of their own
 * with a fixed layout, which shares the digit and offset helpers. The general entry tries that
 * reader first, then invariant layouts, then the culture's patterns, and the first match wins.
 */
#include "engine/text/DateTimeParser.h"

#include <array>
#include <string>

#include "engine/text/Calendar.h"
#include "engine/text/DateTimeFormatter.h"
#include "engine/text/FormatPattern.h"
#include "engine/text/TextCompare.h"

namespace engine {

namespace {

constexpr int64_t TicksPerMinute = Calendar::TicksPerSecond * 60;
constexpr int64_t MaxOffsetMinutes = int64_t{14} * 60;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between `fewest` and `most` decimal digits at `pos`, moving past them.
bool Digits(std::string_view text, size_t& pos, size_t fewest, size_t most, int64_t& value) {
  size_t count = 0;
  value = 0;
  while (count < most && pos + count < text.size() && IsDigit(text[pos + count])) {
    value = value * 10 + (text[pos + count] - '0');
    ++count;
  }
  // On failure the position stays where it was, though `value` may already hold the digits seen.
  // Digits beyond `most` are left for the caller to deal with.
  if (count < fewest) return false;
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, std::string_view s) {
  // `pos` must not exceed the text's size, or substr throws. Near the end substr returns a shorter
  // piece, which then fails the comparison.
  if (text.substr(pos, s.size()) != s) return false;
  pos += s.size();
  return true;
}

// The index of the longest name that the text continues with, in any case, moving past it.
template <size_t N>
int MatchName(std::string_view text, size_t& pos, const std::array<std::string, N>& names) {
  int found = -1;
  size_t length = 0;
  for (size_t i = 0; i < N; ++i) {
    const std::string& name = names[i];
    // A strictly greater length is needed, so an empty name never matches and the first of two
    // equal names wins. The size test also keeps the piece compared inside the text.
    if (name.size() > length && text.size() - pos >= name.size() &&
        TextCompare::EqualsOrdinalIgnoreCase(text.substr(pos, name.size()), name)) {
      found = static_cast<int>(i);
      length = name.size();
    }
  }
  pos += length;
  return found;
}

// "+hh:mm", "+hh" or "+h" by the token length of "z"; `pos` is at the sign.
bool Offset(std::string_view text, size_t& pos, int tokenLen, int64_t& minutes) {
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
  const bool negative = text[pos++] == '-';
  int64_t hours = 0, mins = 0;
  if (!Digits(text, pos, tokenLen == 1 ? 1 : 2, 2, hours)) return false;
  if (tokenLen >= 3 && (!Expect(text, pos, ":") || !Digits(text, pos, 2, 2, mins))) return false;
  // The limit applies to hours and minutes together: 14:00 makes 840 and passes, 14:01 makes 841
  // and does not.
  if (mins > 59 || hours * 60 + mins > MaxOffsetMinutes) return false;
  // The sign covers both parts, so "-05:30" gives -330.
  minutes = (negative ? -1 : 1) * (hours * 60 + mins);
  return true;
}

// What a pattern read from the text.
struct Fields {
  // Date parts start at -1 so that Assemble can tell a missing part from one that was read. Time
  // parts start at 0, so a pattern with a date alone gives midnight.
  int64_t year = -1, month = -1, day = -1;
  int64_t hour = 0, minute = 0, second = 0, fraction = 0;
  int dayOfWeek = -1;
  int pm = -1;  // 0 for the morning designator, 1 for the afternoon one
  bool twelveHour = false;
  // Kept apart from the offset because an offset of zero is still a stated zone and makes the
  // result Utc.
  bool zoned = false;
  int64_t offsetMinutes = 0;
};

// Returns false at the first mismatch, when `pos` and `r` may be partly changed, so the caller has
// to drop both. If a number field such as the day occurs twice, the later one replaces the
// earlier.
bool ReadPattern(std::string_view text, size_t& pos, std::string_view f, const DateTimeFormatInfo& info, Fields& r) {
  size_t i = 0;
  while (i < f.size()) {
    const char ch = f[i];
    // Counted for literal characters too, so the one-character tokens below set it back to 1.
    // Without that, "//" would match one separator and skip the second.
    int tokenLen = FormatPattern::RepeatCount(f, i);
    // Number fields of one letter take one or two digits, of two letters exactly two.
    const size_t fewest = tokenLen == 1 ? 1 : 2;
    switch (ch) {
      case 'd':
        // A weekday name is only noted here; Assemble compares it with the date once that is
        // complete.
        if (tokenLen <= 2) {
          if (!Digits(text, pos, fewest, 2, r.day)) return false;
        } else if ((r.dayOfWeek = MatchName(text, pos, tokenLen == 3 ? info.abbreviatedDayNames : info.dayNames)) < 0) {
          return false;
        }
        break;
      case 'M':
        if (tokenLen <= 2) {
          if (!Digits(text, pos, fewest, 2, r.month)) return false;
        } else {
          int m = MatchName(text, pos, tokenLen == 3 ? info.abbreviatedMonthNames : info.monthNames);
          if (m < 0) return false;
          r.month = m + 1;
        }
        break;
      case 'y':
        // "24" becomes 2024 and "50" becomes 1950. Three letters read three or four digits; four
        // or more read exactly as many digits as there are letters.
        if (tokenLen <= 2) {
          if (!Digits(text, pos, fewest, 2, r.year)) return false;
          r.year += r.year <= 49 ? 2000 : 1900;  // the two-digit window ending in 2049
        } else if (!Digits(text, pos, static_cast<size_t>(tokenLen == 3 ? 3 : tokenLen),
                           static_cast<size_t>(tokenLen == 3 ? 4 : tokenLen), r.year)) {
          return false;
        }
        break;
      case 'h':
      case 'H':
        if (tokenLen > 2 || !Digits(text, pos, fewest, 2, r.hour)) return false;
        // The hour cannot be converted yet, since the designator may come later in the pattern;
        // Assemble does it.
        if (ch == 'h') r.twelveHour = true;
        break;
      case 'm':
        if (tokenLen > 2 || !Digits(text, pos, fewest, 2, r.minute)) return false;
        break;
      case 's':
        if (tokenLen > 2 || !Digits(text, pos, fewest, 2, r.second)) return false;
        break;
      case 'f':
      case 'F': {
        if (tokenLen > 7) return false;
        int64_t value = 0;
        const size_t before = pos;
        if (!Digits(text, pos, ch == 'f' ? static_cast<size_t>(tokenLen) : 0, static_cast<size_t>(tokenLen), value))
          return false;
        // Pads to seven digits, because the fraction is counted in ticks: "5" becomes 5000000, and
        // no digits at all stay 0.
        for (size_t n = pos - before; n < 7; ++n) value *= 10;
        r.fraction = value;
        break;
      }
      case 't': {
        const std::string& am = info.amDesignator;
        const std::string& pm = info.pmDesignator;
        // "t" compares one byte and "tt" the whole designator. At equal lengths the afternoon one
        // is tried first; the last branch below tries it after the morning one when it is shorter.
        const size_t a = tokenLen == 1 ? 1 : am.size(), p = tokenLen == 1 ? 1 : pm.size();
        // The longer designator first, so that neither is taken for a prefix of the other.
        if (p >= a && text.size() - pos >= p &&
            TextCompare::EqualsOrdinalIgnoreCase(text.substr(pos, p), pm.substr(0, p))) {
          r.pm = 1;
          pos += p;
        } else if (text.size() - pos >= a &&
                   TextCompare::EqualsOrdinalIgnoreCase(text.substr(pos, a), am.substr(0, a))) {
          r.pm = 0;
          pos += a;
        } else if (text.size() - pos >= p &&
                   TextCompare::EqualsOrdinalIgnoreCase(text.substr(pos, p), pm.substr(0, p))) {
          r.pm = 1;
          pos += p;
        } else {
          return false;
        }
        break;
      }
      case 'z':
        if (!Offset(text, pos, tokenLen, r.offsetMinutes)) return false;
        r.zoned = true;
        break;
      case 'K':
        tokenLen = 1;
        // The zone is optional here: with neither "Z" nor a sign, nothing is read and the match
        // goes on. "Z" leaves the offset at its initial zero.
        if (pos < text.size() && text[pos] == 'Z') {
          ++pos;
          r.zoned = true;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
          if (!Offset(text, pos, 3, r.offsetMinutes)) return false;
          r.zoned = true;
        }
        break;
      case ':':
        tokenLen = 1;
        if (!Expect(text, pos, info.timeSeparator)) return false;
        break;
      case '/':
        tokenLen = 1;
        if (!Expect(text, pos, info.dateSeparator)) return false;
        break;
      case '\'':
      case '"': {
        std::string literal;
        const size_t length = FormatPattern::ReadQuoted(f, i, literal);
        // The text must repeat the literal byte for byte, case included. `length` counts pattern
        // bytes with the quotes, so it is not the literal's own size.
        if (length == 0 || !Expect(text, pos, literal)) return false;
        tokenLen = static_cast<int>(length);
        break;
      }
      case '%':
        if (i + 1 >= f.size() || f[i + 1] == '%' || !ReadPattern(text, pos, f.substr(i + 1, 1), info, r)) return false;
        tokenLen = 2;
        break;
      case '\\':
        if (i + 1 >= f.size() || pos >= text.size() || text[pos] != f[i + 1]) return false;
        ++pos;
        tokenLen = 2;
        break;
      case '.':
        tokenLen = 1;
        // A point before optional fraction digits is optional with them.
        if (i + 1 < f.size() && f[i + 1] == 'F' && (pos >= text.size() || text[pos] != '.')) {
          tokenLen += FormatPattern::RepeatCount(f, i + 1);
          break;
        }
        if (!Expect(text, pos, ".")) return false;
        break;
      default:
        tokenLen = 1;
        // Letters that are not tokens stand for themselves, such as the "T" in "yyyy-MM-ddTHH:mm".
        if (pos >= text.size() || text[pos] != ch) return false;
        ++pos;
        break;
    }
    i += static_cast<size_t>(tokenLen);
  }
  return true;
}

std::optional<DateTime> Assemble(Fields r) {
  if (r.twelveHour || r.pm >= 0) {
    // Checked before the conversion below, which would turn an invalid 0 with an afternoon
    // designator into a valid 12.
    if (r.twelveHour && (r.hour < 1 || r.hour > 12)) return std::nullopt;
    // 12 in the morning becomes 0, 12 in the afternoon stays 12, and 3 in the afternoon becomes
    // 15. An "H" hour that is already past 12 is left alone.
    if (r.pm == 0 && r.hour == 12) r.hour = 0;
    if (r.pm == 1 && r.hour < 12) r.hour += 12;
  }
  if (r.year < 0 || r.month < 0 || r.day < 0) {
    DateTime now = Calendar::UtcNow();
    DateParts today = Calendar::PartsOf(DateTime(now.Ticks() + Calendar::LocalOffsetTicks(now)));
    // Has to be worked out before the year is filled in, or it would be false for a pattern with
    // no date.
    const bool noDate = r.year < 0 && r.month < 0 && r.day < 0;
    if (r.year < 0) r.year = today.year;
    // "06:30" read with "HH:mm" falls on today, but once some date part was read the missing month
    // and day become 1, so "2024" read with "yyyy" is 1 January.
    if (r.month < 0) r.month = noDate ? today.month : 1;
    if (r.day < 0) r.day = noDate ? today.day : 1;
  }
  std::optional<DateTime> local = Calendar::FromParts(r.year, r.month, r.day, r.hour, r.minute, r.second, r.fraction);
  if (!local) return std::nullopt;
  // Compared before the offset is taken off, because the name belongs to the date as written:
  // Tuesday 2024-03-05 01:00 +03:00 is still Monday in universal time.
  if (r.dayOfWeek >= 0 && Calendar::PartsOf(*local).dayOfWeek != r.dayOfWeek) return std::nullopt;
  if (!r.zoned) return local;
  // Local time is universal time plus the offset, so 10:00 at +02:00 becomes 08:00.
  const int64_t ticks = local->Ticks() - r.offsetMinutes * TicksPerMinute;
  // An offset can push a valid date over the edge: midnight on 1 January of year 1 at +01:00 gives
  // negative ticks.
  if (ticks < 0 || ticks > Calendar::MaxTicks) return std::nullopt;
  return DateTime(ticks, DateTimeKind::Utc);
}

}  // namespace

std::optional<DateTime> DateTimeParser::ParseExact(std::string_view text, std::string_view format,
                                                   const CultureInfo& culture) {
  std::string pattern(format);
  const CultureInfo* names = &culture;
  if (format.size() == 1) {
    std::optional<std::string> expanded = DateTimeFormatter::ExpandStandard(format[0], culture);
    if (!expanded) return std::nullopt;
    pattern = *expanded;
    const char c = format[0];
    // Keep these letters in step with the fixed layouts in DateTimeFormatter::Format, so that a
    // text is read with the same names and separators it was written with.
    if (c == 's' || c == 'u' || c == 'r' || c == 'R' || c == 'o' || c == 'O') names = &CultureInfo::Invariant();
  }
  // An empty format is refused here, while DateTimeFormatter::Format takes it as "G".
  if (pattern.empty()) return std::nullopt;
  Fields fields;
  size_t pos = 0;
  if (!ReadPattern(text, pos, pattern, names->DateTimeFormat(), fields) || pos != text.size()) return std::nullopt;
  return Assemble(fields);
}

std::optional<DateTime> DateTimeParser::Parse(std::string_view text, const CultureInfo& culture) {
  if (std::optional<DateTime> iso = ParseIso8601(text, false)) return iso;
  for (std::string_view f : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.FFFFFFFK", "yyyy-MM-ddTHH:mm"})
    if (std::optional<DateTime> d = ParseExact(text, f, CultureInfo::Invariant())) return d;
  // Tried last, so a culture's day and month order decides only for texts that none of the fixed
  // forms match.
  for (std::string_view f : {"G", "g", "d"})
    if (std::optional<DateTime> d = ParseExact(text, f, culture)) return d;
  return std::nullopt;
}

std::optional<DateTime> DateTimeParser::ParseIso8601(std::string_view text, bool requireOffset) {
  size_t pos = 0;
  int64_t year, month, day, hour, minute, second;
  // The chain stops at the first failed piece, so all six numbers are set whenever the code below
  // is reached.
  if (!Digits(text, pos, 4, 4, year) || !Expect(text, pos, "-") || !Digits(text, pos, 2, 2, month) ||
      !Expect(text, pos, "-") || !Digits(text, pos, 2, 2, day) || !Expect(text, pos, "T") ||
      !Digits(text, pos, 2, 2, hour) || !Expect(text, pos, ":") || !Digits(text, pos, 2, 2, minute) ||
      !Expect(text, pos, ":") || !Digits(text, pos, 2, 2, second)) {
    return std::nullopt;
  }
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const size_t start = pos;
    // An eighth digit makes the text invalid; it is not cut off.
    if (!Digits(text, pos, 1, 7, fraction) || (pos < text.size() && IsDigit(text[pos]))) return std::nullopt;
    for (size_t n = pos - start; n < 7; ++n) fraction *= 10;
  }
  std::optional<DateTime> local = Calendar::FromParts(year, month, day, hour, minute, second, fraction);
  if (!local) return std::nullopt;
  int64_t offsetMinutes = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    // A token length of 3 demands the full "+hh:mm" form, with two digits on each side of the
    // colon.
    if (!Offset(text, pos, 3, offsetMinutes)) return std::nullopt;
  } else if (requireOffset || pos != text.size()) {
    return std::nullopt;
  } else {
    // No zone was given, so the time is returned unshifted and without the Utc kind.
    return local;
  }
  if (pos != text.size()) return std::nullopt;
  const int64_t ticks = local->Ticks() - offsetMinutes * TicksPerMinute;
  if (ticks < 0 || ticks > Calendar::MaxTicks) return std::nullopt;
  return DateTime(ticks, DateTimeKind::Utc);
}

}  // namespace engine
