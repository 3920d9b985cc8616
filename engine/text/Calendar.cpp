/*
 * Converts between tick counts from 0001-01-01 and calendar parts, and asks the system for the
 * time and the zone offset. Both directions go through a day number relative to 1970-01-01, which
 * DaysTo1970 shifts to and from the tick origin. PartsOf clamps its input, while FromParts refuses
 * bad parts before it does arithmetic on them.
 */
#include "engine/text/Calendar.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

// Days since 1970-01-01 of a date, and back (Howard Hinnant's algorithms for the proleptic
// Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end.
  y -= m <= 2;
  // The adjustment makes the division round down for negative years too, which keeps yoe within 0
  // to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The month formula gives the days before a month counted from March: 0 for March, (153 + 2) / 5
  // = 31 for April.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, DateParts& p) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days, so that dividing by 365 gives the right year even on
  // the last day of a leap year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the next calendar year, undoing the shift in DaysFromCivil.
  p.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (p.month <= 2));
}

}  // namespace

int Calendar::DaysInMonth(int64_t year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateParts Calendar::PartsOf(DateTime value) {
  int64_t ticks = value.Ticks() < 0 ? 0 : value.Ticks() > MaxTicks ? MaxTicks : value.Ticks();
  DateParts p;
  int64_t days = ticks / TicksPerDay;
  CivilFromDays(days - DaysTo1970, p);
  int64_t ofDay = ticks % TicksPerDay;
  int64_t seconds = ofDay / TicksPerSecond;
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  p.fraction = ofDay % TicksPerSecond;
  p.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
  return p;
}

std::optional<DateTime> Calendar::FromParts(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                                            int64_t second, int64_t fraction, DateTimeKind kind) {
  // The month is tested before DaysInMonth is called, so the narrowing cast there sees only 1 to
  // 12.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, static_cast<int>(month)) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || fraction < 0 || fraction >= TicksPerSecond) {
    return std::nullopt;
  }
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970;
  return DateTime(days * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond + fraction, kind);
}

DateTime Calendar::UtcNow() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DaysTo1970 * TicksPerDay + sinceEpoch.count(), DateTimeKind::Utc);
}

int64_t Calendar::LocalOffsetTicks(DateTime value) {
  // For a local time this reads the ticks as if they were universal, which is good enough for a
  // first guess at the offset.
  const int64_t unixSeconds = (value.Ticks() - DaysTo1970 * TicksPerDay) / TicksPerSecond;
  const auto asTime = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&asTime, &local) == nullptr) return 0;
  // Seconds east of universal time, with daylight saving time included.
  int64_t offset = local.tm_gmtoff;
  if (value.Kind() != DateTimeKind::Utc) {
    // A local time: look up the instant that lies one offset earlier, which is right except within
    // an hour of a change of offset, where either offset is a fair reading.
    const auto shifted = static_cast<std::time_t>(unixSeconds - offset);
    if (localtime_r(&shifted, &local) != nullptr) offset = local.tm_gmtoff;
  }
  return offset * TicksPerSecond;
}

}  // namespace engine
