/*
 * Runs composite patterns such as "{0:F2}" through TextFormat and compares the whole text that
 * comes out. Most tests pass a table to ExpectAll, which calls TryFormat with an explicit culture,
 * so they do not depend on the current one. The test of faulty items also calls FormatList and
 * Format, which still write a text where TryFormat gives nothing, and looks for the logged error
 * through a LogWatcher. The last test follows the current culture through nested TestPlayer
 * lifetimes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/testing/TestPlayer.h"
#include "engine/text/Calendar.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/TextFormat.h"
#include "support/LogWatcher.h"

namespace engine {
namespace {

// The last test compares these cultures by address, so Invariant and Find have to hand out the
// same object on each call.
const CultureInfo& Inv() { return CultureInfo::Invariant(); }
// Find gives nullptr for a culture it does not know, so the names dereferenced here must be known
// ones.
const CultureInfo& Us() { return *CultureInfo::Find("en-US"); }
const CultureInfo& Gb() { return *CultureInfo::Find("en-GB"); }
const CultureInfo& It() { return *CultureInfo::Find("it-IT"); }

// One row of a table. The culture is held by reference and must outlive the row.
struct Case {
  const CultureInfo& culture;
  const char* pattern;
  // Braces around one value, as in {0}, make a list of one argument and not a vector of that size,
  // because the initializer list constructor is preferred.
  std::vector<FormatArg> args;
  const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string error;
    std::optional<std::string> got = TextFormat::TryFormat(c.culture, c.pattern, c.args, &error);
    // A refused pattern turns into its error text in angle brackets, so the comparison fails and
    // shows the reason instead of dereferencing an empty optional.
    EXPECT_EQ(got.value_or("<" + error + ">"), c.expected)
        << "pattern \"" << c.pattern << "\" in culture \"" << c.culture.Name() << "\"";
  }
}

DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t fraction = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
  // FromParts gives nullopt for a date that does not exist, so the parts passed in must form a
  // real one.
  return *Calendar::FromParts(y, mo, d, h, mi, s, fraction, kind);
}

// The expected texts are what .NET 5 and later write for the same pattern, value and culture.
TEST(CompositeFormat, NumbersAreWrittenAsDotNetWritesThemInEachCulture) {
  const double inf = std::numeric_limits<double>::infinity();
  // 2.675 shows both rounding rules: its double lies just below 2.675, so F2 gives 2.67, while
  // 0.00 first cuts it back to 2.675 and gives 2.68. The section is chosen after rounding: 0.04
  // under 0.0 rounds to zero and takes the third one. A comma after the last digit place divides
  // by a thousand, so 1234567 becomes 1234.567 and is written 1,235K. Hexadecimal width follows
  // the argument's type: -1 has 8 digits as an int and 16 as an int64_t. The smallest int64_t is
  // spelled as a subtraction because its magnitude does not fit the type.
  ExpectAll({
      {Inv(), "{0}", {42}, "42"},
      {Inv(), "{0} and {1}", {-7, 2.5}, "-7 and 2.5"},
      {Inv(), "{0:00}:{1:00}", {1, 15}, "01:15"},
      {Inv(), "{0:00}", {123}, "123"},
      {Inv(), "{0:F2}", {3.14159}, "3.14"},
      {It(), "{0:F2}", {3.14159}, "3,14"},
      {Inv(), "{0:F}", {2}, "2.00"},
      // Standard formats of doubles round the exact binary value, exact ties to even.
      {Inv(), "{0:F2}", {0.125}, "0.12"},
      {Inv(), "{0:F2}", {0.375}, "0.38"},
      {Inv(), "{0:F0}", {2.5}, "2"},
      {Inv(), "{0:F0}", {3.5}, "4"},
      {Inv(), "{0:F2}", {2.675}, "2.67"},
      {Inv(), "{0:F1}", {0.05}, "0.1"},
      {Inv(), "{0:F2}", {-0.001}, "-0.00"},
      {Inv(), "{0:N1}", {1234.25}, "1,234.2"},
      // Custom formats cut doubles to 15 digits, then round half away from zero.
      {Inv(), "{0:0.00}", {2.675}, "2.68"},
      {Inv(), "{0:0.00}", {0.125}, "0.13"},
      {Inv(), "{0:0.##}", {1.5}, "1.5"},
      {Inv(), "{0:0.##}", {2.0}, "2"},
      {Inv(), "{0:0.##}", {0.126}, "0.13"},
      {Inv(), "{0:#,##0.0}", {1234.56}, "1,234.6"},
      {It(), "{0:#,##0.0}", {1234.56}, "1.234,6"},
      {Inv(), "{0:#,#}", {0}, ""},
      {Inv(), "{0:0.0;(0.0);zero}", {-1.25}, "(1.3)"},
      {Inv(), "{0:0.0;(0.0);zero}", {0.0}, "zero"},
      {Inv(), "{0:0.0;(0.0);zero}", {0.04}, "zero"},
      {Inv(), "{0:#,##0,K}", {1234567}, "1,235K"},
      {Inv(), "{0:0%}", {0.256}, "26%"},
      {Inv(), "{0:0.0E+00}", {12345}, "1.2E+04"},
      {Inv(), "{0:'#'0}", {5}, "#5"},
      // Integers round half away from zero wherever digits are dropped.
      {Inv(), "{0:E2}", {1235}, "1.24E+003"},
      {Inv(), "{0:G2}", {125}, "1.3E+02"},
      {Inv(), "{0:N0}", {1234567}, "1,234,567"},
      {Us(), "{0:N0}", {1234567}, "1,234,567"},
      {It(), "{0:N0}", {1234567}, "1.234.567"},
      {Inv(), "{0:N2}", {-1234.567}, "-1,234.57"},
      {It(), "{0:N2}", {-1234.567}, "-1.234,57"},
      {Inv(), "{0:N0}", {int64_t{-9223372036854775807} - 1}, "-9,223,372,036,854,775,808"},
      {Inv(), "{0:P1}", {0.256}, "25.6 %"},
      {Us(), "{0:P1}", {0.256}, "25.6%"},
      {It(), "{0:P1}", {-0.256}, "-25,6%"},
      {Inv(), "{0:P0}", {1}, "100 %"},
      {Inv(), "{0:D5}", {-42}, "-00042"},
      {Inv(), "{0:X}", {255}, "FF"},
      {Inv(), "{0:x8}", {-1}, "ffffffff"},
      {Inv(), "{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {Inv(), "{0:E2}", {12345.678}, "1.23E+004"},
      {Inv(), "{0:e}", {0.0}, "0.000000e+000"},
      {Inv(), "{0:G3}", {12345}, "1.23E+04"},
      {Inv(), "{0:G}", {0.0001}, "0.0001"},
      {Inv(), "{0:G}", {0.00001}, "1E-05"},
      {Inv(), "{0}", {1e20}, "1E+20"},
      {Inv(), "{0}", {-60.0}, "-60"},
      {Inv(), "{0}", {-0.0}, "-0"},
      {Inv(), "{0}", {inf}, "Infinity"},
      {Us(), "{0}", {-inf}, "-\xE2\x88\x9E"},
      {It(), "{0:F2}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
      {It(), "{0}", {0.5f}, "0,5"},
      {Inv(), "{0}", {true}, "True"},
      {Inv(), "{0:F2}", {"text"}, "text"},
      {Inv(), "[{0}]", {nullptr}, "[]"},
  });
}

TEST(CompositeFormat, AlignmentPadsInUtf16UnitsAndBracesAreEscapedByDoubling) {
  // A positive width pads on the left and a negative one on the right, and a text longer than its
  // width is not cut. Spaces are accepted around the comma and the width. In "{{{0}}}" the first
  // two braces write one brace, then comes the item, and the last two write the closing brace.
  ExpectAll({
      {Inv(), "{1,5}|{0,-5}|", {"a", 42}, "   42|a    |"},
      {Inv(), "{0,3}", {"abcd"}, "abcd"},
      {Inv(), "{0 , -4 :0.0}|", {1}, "1.0 |"},
      {Inv(), "{{{0}}}", {5}, "{5}"},
      {Inv(), "{{0}}", {5}, "{0}"},
      // "é" is one unit and "😀" two, so each is padded to three units.
      {Inv(), "{0,3}|{1,3}", {"\xC3\xA9", "\xF0\x9F\x98\x80"}, "  \xC3\xA9| \xF0\x9F\x98\x80"},
  });
}

TEST(CompositeFormat, DatesAndTimesAreWrittenAsDotNetWritesThemInEachCulture) {
  // The single-digit parts tell padded patterns from unpadded ones, and the seven-digit fraction
  // tells patterns that write it, such as o, from those that drop it.
  const DateTime morning = At(2024, 3, 5, 6, 7, 8, 1234567);  // a Tuesday
  // The zero seconds and fraction let ss.FFF show that F drops trailing zeros and then the point
  // as well, which leaves "00".
  const DateTime evening = At(2024, 9, 1, 18, 30, 0);         // a Sunday
  // A single letter is read as a standard format, so a custom pattern of one letter needs a
  // percent sign: d writes the whole short date and %d just the day, 5. The u form appends Z even
  // to a date of no kind, while o and K write Z for the Utc dates here, and o adds nothing for the
  // Unspecified one. On the twelve-hour clock five past midnight has the hour 12. One or two y
  // keep the last two digits of the year, and five pad it to 02024.
  ExpectAll({
      {Inv(), "{0:d}", {morning}, "03/05/2024"},
      {Us(), "{0:d}", {morning}, "3/5/2024"},
      {Gb(), "{0:d}", {morning}, "05/03/2024"},
      {It(), "{0:d}", {morning}, "05/03/2024"},
      {Inv(), "{0:t}", {morning}, "06:07"},
      {Us(), "{0:t}", {morning}, "6:07 AM"},
      {Us(), "{0:T}", {evening}, "6:30:00 PM"},
      {It(), "{0:T}", {evening}, "18:30:00"},
      {Us(), "{0:g}", {morning}, "3/5/2024 6:07 AM"},
      {Inv(), "{0}", {morning}, "03/05/2024 06:07:08"},
      {Gb(), "{0:G}", {evening}, "01/09/2024 18:30:00"},
      {Inv(), "{0:D}", {morning}, "Tuesday, 05 March 2024"},
      {Us(), "{0:D}", {morning}, "Tuesday, March 5, 2024"},
      {Gb(), "{0:D}", {morning}, "Tuesday, 5 March 2024"},
      {It(), "{0:D}", {morning}, "marted\xC3\xAC 5 marzo 2024"},
      {It(), "{0:M}", {evening}, "1 settembre"},
      {Us(), "{0:Y}", {evening}, "September 2024"},
      {It(), "{0:s}", {morning}, "2024-03-05T06:07:08"},
      {Inv(), "{0:o}", {At(2024, 3, 5, 6, 7, 8, 1234567, DateTimeKind::Utc)}, "2024-03-05T06:07:08.1234567Z"},
      {Inv(), "{0:o}", {morning}, "2024-03-05T06:07:08.1234567"},
      {Inv(), "{0:u}", {morning}, "2024-03-05 06:07:08Z"},
      {It(), "{0:R}", {morning}, "Tue, 05 Mar 2024 06:07:08 GMT"},
      {It(), "{0:dd/MM/yyyy}", {morning}, "05/03/2024"},
      {Inv(), "{0:HH:mm:ss}", {morning}, "06:07:08"},
      {Inv(), "{0:mm:ss}", {morning}, "07:08"},
      {Us(), "{0:hh:mm tt}", {evening}, "06:30 PM"},
      {Gb(), "{0:h:mm tt}", {evening}, "6:30 pm"},
      {Inv(), "{0:h t}", {At(2024, 1, 1, 0, 5, 0)}, "12 A"},
      {It(), "{0:ddd dddd}", {morning}, "mar marted\xC3\xAC"},
      {It(), "{0:MMM MMMM}", {morning}, "mar marzo"},
      {Gb(), "{0:MMM}", {evening}, "Sept"},
      {Us(), "{0:MMM}", {evening}, "Sep"},
      {Inv(), "{0:yy y yyyyy}", {morning}, "24 24 02024"},
      {Inv(), "{0:%d}", {morning}, "5"},
      {Inv(), "{0:'Day' d \\d}", {morning}, "Day 5 d"},
      {Inv(), "{0:HH:mm:ss.fff}", {morning}, "06:07:08.123"},
      {Inv(), "{0:ss.FFF}", {morning}, "08.123"},
      {Inv(), "{0:ss.FFF}", {evening}, "00"},
      {Inv(),
       "{0:yyyy-MM-ddTHH:mm:ss.FFFFFFFK}",
       {At(2024, 3, 5, 6, 7, 8, 0, DateTimeKind::Utc)},
       "2024-03-05T06:07:08Z"},
      {Inv(), "{0:zzz}", {At(2024, 3, 5, 6, 7, 8, 0, DateTimeKind::Utc)}, "+00:00"},
      {Inv(), "{0:g}", {At(2024, 3, 5, 6, 7, 8)}, "03/05/2024 06:07"},
      {It(), "{0:g}", {At(1, 1, 1, 0, 0, 0)}, "01/01/0001 00:00"},
  });
}

TEST(CompositeFormat, TimeSpansUseTheConstantGeneralAndEscapedCustomForms) {
  // 26 hours and 3 minutes are 1563 minutes, which with 4 seconds make 93784 seconds; the 5000000
  // ticks add the half second.
  const TimeSpan span(((26 * 60 + 3) * 60 + 4) * TimeSpan::TicksPerSecond + 5000000);  // 1 day 2:03:04.5
  const TimeSpan seventyFive = TimeSpan::FromSeconds(75.6);
  // Separators in a custom time span pattern have to be escaped or quoted; the next test shows
  // that a bare mm:ss is refused. Each letter writes one component and not a total, so 75.6
  // seconds are 01:15 under mm\:ss, with the .6 cut and not rounded. MinValue is an edge case
  // because its magnitude is one tick more than an int64_t can hold, so it cannot simply be
  // negated.
  ExpectAll({
      {Inv(), "{0}", {span}, "1.02:03:04.5000000"},
      {Inv(), "{0:c}", {TimeSpan(-75 * TimeSpan::TicksPerSecond)}, "-00:01:15"},
      {Us(), "{0:g}", {span}, "1:2:03:04.5"},
      {It(), "{0:g}", {span}, "1:2:03:04,5"},
      {It(), "{0:g}", {TimeSpan(75 * TimeSpan::TicksPerSecond)}, "0:01:15"},
      {Inv(), "{0:G}", {span}, "1:02:03:04.5000000"},
      {Inv(), "{0:mm\\:ss}", {seventyFive}, "01:15"},
      {Inv(), "{0:hh\\:mm\\:ss}", {seventyFive}, "00:01:15"},
      {Inv(), "{0:%s}", {seventyFive}, "15"},
      {Inv(), "{0:d\\.hh\\:mm\\:ss\\.ff}", {span}, "1.02:03:04.50"},
      {Inv(), "{0:mm\\:ss\\.FFF}", {seventyFive}, "01:15.6"},
      {Inv(), "{0:dd' days'}", {span}, "01 days"},
      {Inv(), "{0:c}", {TimeSpan::MinValue()}, "-10675199.02:48:05.4775808"},
  });
}

// TryFormat is all or nothing, while FormatList and Format keep a faulty item's own characters and
// go on with the rest.
TEST(CompositeFormat, AFaultyItemIsLeftAsWrittenTheRestIsFilledInAndTheFaultIsLogged) {
  TestPlayer player;
  testing_support::LogWatcher log;
  struct Bad {
    const char* pattern;
    const char* written;
  };
  // There is one argument, 7, so {1} is out of range and stays as written. Q2 and R are formats an
  // integer does not have. A lone closing brace is kept in the text but still counts as a fault,
  // so "a } b {0}" is logged although its item is filled in.
  for (const Bad& b : {Bad{"{0} {1}", "7 {1}"}, Bad{"{0:Q2} {0}", "{0:Q2} 7"}, Bad{"{0:R} {0}", "{0:R} 7"},
                       Bad{"{0", "{0"}, Bad{"a } b {0}", "a } b 7"}, Bad{"{ 0}", "{ 0}"}, Bad{"{x}", "{x}"},
                       Bad{"{0,}", "{0,}"}, Bad{"{0:a{b}", "{0:a{b}"}, Bad{"{1000000}", "{1000000}"}}) {
    std::vector<FormatArg> args{7};
    EXPECT_EQ(TextFormat::TryFormat(Inv(), b.pattern, args), std::nullopt) << b.pattern;
    // Clearing here makes sure that the error found below comes from FormatList and not from
    // TryFormat or an earlier pattern.
    log.Clear();
    EXPECT_EQ(TextFormat::FormatList(Inv(), b.pattern, args), b.written) << b.pattern;
    EXPECT_TRUE(log.HasError(b.pattern)) << b.pattern;
  }
  // The bare colon makes the second item faulty, but the first one is still written.
  EXPECT_EQ(TextFormat::Format("{0:0.0} {1:mm:ss}", 1.5, TimeSpan(0)), "1.5 {1:mm:ss}");
  EXPECT_TRUE(log.HasError("has a format its argument does not have"));
  // The date takes 10 characters, the space 1 and zz a sign with two digits, which makes 14. Just
  // the length is compared, so the test holds whatever the offset is.
  EXPECT_EQ(TextFormat::Format("{0:dd/MM/yyyy zz}", DateTime(0)).size(), 14u);
}

TEST(CompositeFormat, BoundValuesFormatAsTheirOwnTypesAndOtherKindsAsTheirInvariantText) {
  // A wrapped number follows the culture and the format like a plain one: 1234.5 under N1 is
  // 1.234,5 in Italian. The empty Value writes nothing, so the first text ends with the space
  // before {4}. The vector has its two decimals even without a format, as InvariantTextTest shows.
  ExpectAll({
      {It(),
       "{0:N1} {1:F2} {2} {3:00} {4}",
       {Value::Of(1234.5), Value::Of(0.5f), Value::Of("x"), Value::Of(7u), Value()},
       "1.234,5 0,50 x 07 "},
      {Inv(),
       "{0:yyyy} {1:mm\\:ss}",
       {Value::Of(At(2024, 3, 5, 0, 0, 0)), Value::Of(TimeSpan(75 * TimeSpan::TicksPerSecond))},
       "2024 01:15"},
      {Inv(), "{0:F2}", {Value::Of(Vector2{1, 2})}, "(1.00, 2.00)"},
      {Inv(), "{0}", {Value::Of(false)}, "False"},
  });
}

TEST(CompositeFormat, TheCurrentCultureIsASettingOfTheRuntimeContextAndStartsInvariant) {
  // No player exists yet, so this is the culture in force outside any runtime context.
  EXPECT_EQ(&CultureInfo::Current(), &Inv());
  {
    TestPlayer player;
    EXPECT_EQ(TextFormat::Format("{0:N1}", 1234.5), "1,234.5");
    CultureInfo::SetCurrent(It());
    EXPECT_EQ(TextFormat::Format("{0:N1}", 1234.5), "1.234,5");
    // An explicit culture wins over the current one, which is Italian at this point.
    EXPECT_EQ(TextFormat::Format(Us(), "{0:N1}", 1234.5), "1,234.5");
    {
      // A nested player starts invariant again and does not inherit the outer player's Italian
      // setting.
      TestPlayer inner;
      EXPECT_EQ(&CultureInfo::Current(), &Inv());
    }
    // The outer setting was kept aside and is back once the inner player is destroyed.
    EXPECT_EQ(&CultureInfo::Current(), &It());
  }
  EXPECT_EQ(&CultureInfo::Current(), &Inv());
  // Names are matched without regard to case, and an underscore may stand for the hyphen.
  EXPECT_EQ(CultureInfo::Find("IT_it"), &It());
  EXPECT_EQ(CultureInfo::Find(""), &Inv());
  // An unknown name gives nullptr and not the invariant culture, so a caller has to check the
  // result.
  EXPECT_EQ(CultureInfo::Find("fr-FR"), nullptr);
}

}  // namespace
}  // namespace engine
