#include "app/foundation/cache/IsoDateTimeText.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>

namespace Lumard::Cache::Data {

namespace {

constexpr std::int64_t TicksPerSecond = engine::DateTime::TicksPerSecond;
constexpr std::int64_t TicksPerDay = TicksPerSecond * 86400;
// Days from 0001-01-01 to 1970-01-01, and the last tick of 9999-12-31.
constexpr std::int64_t DaysTo1970 = 719162;
constexpr std::int64_t MaxTicks = 3155378975999999999;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

constexpr bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr unsigned DaysInMonth(std::int64_t y, unsigned m) {
  constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` decimal digits at `pos`, moving past them.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, std::int64_t& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

engine::DateTime IsoDateTimeText::UtcNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return engine::DateTime(DaysTo1970 * TicksPerDay + sinceEpoch.count(), engine::DateTimeKind::Utc);
}

std::string IsoDateTimeText::Format(engine::DateTime utc) {
  const std::int64_t ticks = utc.Ticks();
  const Civil date = CivilFromDays(ticks / TicksPerDay - DaysTo1970);
  const std::int64_t ofDay = ticks % TicksPerDay;
  const std::int64_t seconds = ofDay / TicksPerSecond;
  std::int64_t fraction = ofDay % TicksPerSecond;
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, seconds / 3600,
                                 seconds / 60 % 60, seconds % 60);
  if (fraction != 0) {
    int width = 7;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --width;
    }
    text += fmt::format(".{:0{}}", fraction, width);
  }
  text += "+00:00";
  return text;
}

std::optional<engine::DateTime> IsoDateTimeText::Parse(std::string_view text) {
  std::size_t pos = 0;
  std::int64_t year, month, day, hour, minute, second;
  if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') || !Digits(text, pos, 2, hour) ||
      !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
      !Digits(text, pos, 2, second)) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<unsigned>(month)) ||
      hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (text[pos++] - '0');
    }
    if (digits == 0) return std::nullopt;
    for (; digits < 7; ++digits) fraction *= 10;
  }
  std::int64_t offsetMinutes = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const bool negative = text[pos++] == '-';
    std::int64_t oh, om;
    if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om)) return std::nullopt;
    if (om > 59 || oh * 60 + om > 14 * 60) return std::nullopt;
    offsetMinutes = (negative ? -1 : 1) * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970;
  const std::int64_t local = days * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond + fraction;
  const std::int64_t ticks = local - offsetMinutes * 60 * TicksPerSecond;
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

}  // namespace Lumard::Cache::Data
