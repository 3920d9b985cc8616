#pragma once

#include <cstdint>
#include <optional>

#include "engine/values/DateTime.h"

namespace engine {

// The parts of a date and time in the proleptic Gregorian calendar.
struct DateParts {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t fraction = 0;  // ticks within the second, 0 to 9,999,999
  int dayOfWeek = 1;     // 0 is Sunday
};

// Calendar arithmetic for DateTime: parts from ticks and back, the current time and the local
// time zone's offset.
class Calendar {
 public:
  static constexpr int64_t TicksPerSecond = DateTime::TicksPerSecond;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;
  // The last tick of 9999-12-31, the latest date and time there is.
  static constexpr int64_t MaxTicks = 3155378975999999999;
  // Days from 0001-01-01 to 1970-01-01.
  static constexpr int64_t DaysTo1970 = 719162;

  Calendar() = delete;

  static bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
  // The days of the month (1 to 12) in that year.
  static int DaysInMonth(int64_t year, int month);

  // The parts of a date and time; ticks outside 0001-01-01 to 9999-12-31 are clamped to that range.
  static DateParts PartsOf(DateTime value);

  // The date and time of these parts, or nothing when any part is out of range or the day does not
  // exist in its month.
  static std::optional<DateTime> FromParts(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                                           int64_t second, int64_t fraction,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

  // The current universal time, to the tick. Any thread.
  static DateTime UtcNow();

  // The local time zone's offset from universal time in ticks at that moment: a universal time is
  // looked up as it is, any other kind is taken as a local time.
  static int64_t LocalOffsetTicks(DateTime value);
};

}  // namespace engine
