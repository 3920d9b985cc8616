/*
 * Checks that dates are read from and written to text consistently, with Calendar building the
 * expected values and taking results apart. ParseExact is tested against single patterns and Parse
 * against the common forms it recognises by itself. The round-trip loops feed the output of
 * DateTimeFormatter back into the parser in three cultures. The remaining tests cover refused
 * patterns, the clamping of dates outside the calendar and the conversion of seconds to ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Calendar.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/DateTimeFormatter.h"
#include "engine/text/DateTimeParser.h"
#include "engine/values/TimeSpan.h"

namespace engine {
namespace {

const CultureInfo& Inv() { return CultureInfo::Invariant(); }
// Dereferenced unchecked, so the name must be one that Find knows.
const CultureInfo& Us() { return *CultureInfo::Find("en-US"); }
const CultureInfo& It() { return *CultureInfo::Find("it-IT"); }

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t fraction = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
  // Parts that form no real date would leave an empty optional here, so the rows that expect a
  // refusal use nullopt and not this helper.
  return *Calendar::FromParts(y, mo, d, h, mi, s, fraction, kind);
}

TEST(DateTimeParse, ExactPatternsReadOnlyTextsOfTheirFormAndDatesThatExist) {
  struct Case {
    const char* text;
    const char* format;
    const CultureInfo& culture;
    std::optional<DateTime> expected;
  };
  // Text and pattern must agree in full: dd needs two digits, a trailing space is refused, and a
  // weekday must fit its date, so lunedì fails for 5 March 2024, a Tuesday. An offset is taken off
  // to reach UTC, which turns 06:07:08+01:00 into 05:07:08. The o form wants all seven fraction
  // digits, whereas FFFFFFF takes fewer or none. On the twelve-hour clock 12:07 am is 00:07, and
  // 13 is refused. A two-digit year 99 is read as 1999.
  const std::vector<Case> cases = {
      {"05/03/2024", "dd/MM/yyyy", It(), At(2024, 3, 5)},
      {"5/3/2024", "d/M/yyyy", It(), At(2024, 3, 5)},
      {"5/3/2024", "dd/MM/yyyy", It(), std::nullopt},
      {"31/04/2024", "dd/MM/yyyy", It(), std::nullopt},
      {"29/02/2023", "dd/MM/yyyy", It(), std::nullopt},
      {"3/5/2024 6:07 PM", "g", Us(), At(2024, 3, 5, 18, 7)},
      {"3/5/2024 12:07 am", "g", Us(), At(2024, 3, 5, 0, 7)},
      {"3/5/2024 13:07 PM", "g", Us(), std::nullopt},
      {"03/05/2024 06:07:08", "G", Inv(), At(2024, 3, 5, 6, 7, 8)},
      {"marted\xC3\xAC 5 marzo 2024", "D", It(), At(2024, 3, 5)},
      {"MARTED\xC3\x8C 5 MARZO 2024", "D", It(), At(2024, 3, 5)},
      {"luned\xC3\xAC 5 marzo 2024", "D", It(), std::nullopt},
      {"Tue, 05 Mar 2024 06:07:08 GMT", "R", It(), At(2024, 3, 5, 6, 7, 8)},
      {"2024-03-05 06:07:08Z", "u", Inv(), At(2024, 3, 5, 6, 7, 8, 0, DateTimeKind::Utc)},
      {"2024-03-05T06:07:08.1234567+01:00", "o", Inv(), At(2024, 3, 5, 5, 7, 8, 1234567, DateTimeKind::Utc)},
      {"2024-03-05T06:07:08.123", "o", Inv(), std::nullopt},
      {"2024-03-05T06:07:08", "yyyy-MM-ddTHH:mm:ss.FFFFFFF", Inv(), At(2024, 3, 5, 6, 7, 8)},
      {"2024-03-05T06:07:08.25", "yyyy-MM-ddTHH:mm:ss.FFFFFFF", Inv(), At(2024, 3, 5, 6, 7, 8, 2500000)},
      {"2024-03-05 24:00", "yyyy-MM-dd HH:mm", Inv(), std::nullopt},
      {"2024-03-05 06:07 ", "yyyy-MM-dd HH:mm", Inv(), std::nullopt},
      {"Day 5 of 03/99", "'Day' d \\o\\f MM/yy", Inv(), At(1999, 3, 5)},
      {"x", "Q", Inv(), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateTimeParser::ParseExact(c.text, c.format, c.culture), c.expected) << c.text << " as " << c.format;
  // Missing date parts come from today: the time alone gives today's date, the year alone 1 January.
  std::optional<DateTime> time = DateTimeParser::ParseExact("06:07:08.5", "HH:mm:ss.FFF", Inv());
  // ASSERT stops the test here, since the next line dereferences the result.
  ASSERT_TRUE(time);
  // The date depends on the day of the run, so just the fraction is compared: .5 is 5000000 ticks.
  EXPECT_EQ(Calendar::PartsOf(*time).fraction, 5000000);
  EXPECT_EQ(DateTimeParser::ParseExact("24", "yy", Inv()), At(2024, 1, 1));
  EXPECT_EQ(Calendar::PartsOf(*DateTimeParser::ParseExact("5", "%d", Inv())).day, 5);
}

TEST(DateTimeParse, CommonFormsAreReadAndEveryFormattedRoundTripTextReadsBack) {
  EXPECT_EQ(DateTimeParser::Parse("2024-03-05", Inv()), At(2024, 3, 5));
  EXPECT_EQ(DateTimeParser::Parse("2024-03-05 06:07:08", It()), At(2024, 3, 5, 6, 7, 8));
  EXPECT_EQ(DateTimeParser::Parse("2024-03-05T06:07:08.5Z", It()), At(2024, 3, 5, 6, 7, 8, 5000000));
  // A negative offset is added on the way to UTC, so 06:07:08-02:00 is 08:07:08.
  EXPECT_EQ(DateTimeParser::Parse("2024-03-05T06:07:08-02:00", It()), At(2024, 3, 5, 8, 7, 8));
  EXPECT_EQ(DateTimeParser::Parse("05/03/2024 06:07:08", It()), At(2024, 3, 5, 6, 7, 8));
  EXPECT_EQ(DateTimeParser::Parse("05/03/2024", It()), At(2024, 3, 5));
  EXPECT_EQ(DateTimeParser::Parse("3/5/2024 6:07 PM", Us()), At(2024, 3, 5, 18, 7));
  // These fail for different reasons, among them a month 13, an offset of 15 hours and a day 32.
  for (const char* bad : {"", "yesterday", "2024-13-01", "2024-03-05T06:07:08+15:00", "32/01/2024"})
    EXPECT_EQ(DateTimeParser::Parse(bad, It()), std::nullopt) << bad;

  for (const CultureInfo* culture : {&Inv(), &Us(), &It()}) {
    // The first and last moments of the calendar are included because a step beyond either end
    // would leave the valid range.
    for (DateTime d : {At(2024, 3, 5, 6, 7, 8, 1234567, DateTimeKind::Utc), At(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
                       At(9999, 12, 31, 23, 59, 59, 9999999, DateTimeKind::Utc)}) {
      std::string text = *DateTimeFormatter::Format(d, "o", *culture);
      EXPECT_EQ(DateTimeParser::ParseExact(text, "o", *culture), d) << text;
      EXPECT_EQ(DateTimeParser::ParseIso8601(text, true), d) << text;
    }
    // The fraction is zero and the day is the last of the year, so swapped day and month could not
    // go unnoticed.
    DateTime seconds = At(2024, 12, 31, 23, 59, 59);
    for (const char* f : {"G", "s", "D", "F", "R"}) {
      std::string text = *DateTimeFormatter::Format(seconds, f, *culture);
      std::optional<DateTime> back = DateTimeParser::ParseExact(text, f, *culture);
      ASSERT_TRUE(back) << text << " as " << f;
      // D writes no time of day, so the day is what all five formats can be compared on.
      EXPECT_EQ(Calendar::PartsOf(*back).day, 31) << text;
    }
  }
}

TEST(DateTimeFormat, BadPatternsGiveNothingAndDatesOutOfRangeAreClamped) {
  const DateTime d = At(2024, 3, 5);
  // Q is no standard format, eight f ask for more than the seven digits a tick fraction has, and
  // the others end in the middle of a quote or escape or misuse the percent sign.
  for (const char* bad : {"Q", "ffffffff", "'open", "dd\\", "%", "%%"})
    EXPECT_EQ(DateTimeFormatter::Format(d, bad, Inv()), std::nullopt) << bad;
  // Formatting clamps to the nearest valid date, while FromParts below refuses such values.
  EXPECT_EQ(DateTimeFormatter::Format(DateTime(-5), "s", Inv()), "0001-01-01T00:00:00");
  EXPECT_EQ(DateTimeFormatter::Format(DateTime(INT64_MAX), "s", Inv()), "9999-12-31T23:59:59");
  EXPECT_EQ(Calendar::FromParts(2024, 2, 30, 0, 0, 0, 0), std::nullopt);
  EXPECT_EQ(Calendar::FromParts(10000, 1, 1, 0, 0, 0, 0), std::nullopt);
  // Days count from Sunday as 0, so Tuesday is 2.
  EXPECT_EQ(Calendar::PartsOf(At(2024, 3, 5)).dayOfWeek, 2);
}

TEST(TimeSpanFromSeconds, NaNGivesZeroAndSpansBeyondTheTickRangeSaturate) {
  // A tick is 100 ns, so seconds are multiplied by ten million.
  EXPECT_EQ(TimeSpan::FromSeconds(75.6).Ticks(), 756000000);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.5e-7).Ticks(), -1);  // truncated toward zero
  // Converting NaN to an integer is undefined in C++, so it needs a case of its own.
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan());
  EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()), TimeSpan::MinValue());
  // In double arithmetic this times ten million rounds to 2^63, one more than the largest int64_t,
  // so the limit itself must already saturate.
  EXPECT_EQ(TimeSpan::FromSeconds(922337203685.4775807), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(-922337203685.4775808), TimeSpan::MinValue());
  // Close to the limit but inside it, so the exact tick count is expected and not MaxValue.
  EXPECT_EQ(TimeSpan::FromSeconds(900000000000.0).Ticks(), 9000000000000000000);
}

}  // namespace
}  // namespace engine
