/*
 * Checks the writing and reading of numbers together, since the shortest text of a floating-point
 * value is defined by reading back as the same value. The FloatText tests write each value and
 * parse the finite doubles and all the floats again. NumberFormat covers formats that a type
 * refuses and very long results. The NumberParse tests run tables of ParseCase rows, in which the
 * styles decide what syntax is allowed and the culture decides the separators and words.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/CultureInfo.h"
#include "engine/text/NumberFormatter.h"
#include "engine/text/NumberParser.h"

namespace engine {
namespace {

const CultureInfo& Inv() { return CultureInfo::Invariant(); }
// Find must know the name, because the result is dereferenced without a check.
const CultureInfo& Us() { return *CultureInfo::Find("en-US"); }
const CultureInfo& It() { return *CultureInfo::Find("it-IT"); }

TEST(FloatText, DoublesPrintTheShortestTextThatReadsBackAsTheSameValue) {
  struct Case {
    double value;
    const char* text;
  };
  // A third needs 16 digits to be told from its neighbours, while 0.1 needs one. Small values
  // change to an exponent between 0.0001 and 0.00001.
  for (const Case& c : {Case{0.1, "0.1"}, Case{1.0, "1"}, Case{100.0, "100"}, Case{-60.0, "-60"},
                        Case{123.456, "123.456"}, Case{1.0 / 3.0, "0.3333333333333333"}, Case{-0.0, "-0"},
                        Case{0.0, "0"}, Case{1e20, "1E+20"}, Case{1e17, "1E+17"},
                        // Written in full up to 17 digits, so a whole number below 1E+17 keeps its digits.
                        Case{1e16, "10000000000000000"}, Case{123456789012345680.0, "1.2345678901234568E+17"},
                        Case{0.0001, "0.0001"}, Case{0.00001, "1E-05"}, Case{1.5e-7, "1.5E-07"},
                        Case{std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
                        Case{std::numeric_limits<double>::denorm_min(), "5E-324"},
                        Case{std::numeric_limits<double>::infinity(), "Infinity"},
                        Case{-std::numeric_limits<double>::infinity(), "-Infinity"},
                        Case{std::numeric_limits<double>::quiet_NaN(), "NaN"}}) {
    EXPECT_EQ(NumberFormatter::ToString(c.value), c.text);
    // NaN is left out because it never equals itself, and the infinities are covered by the
    // parsing tests.
    if (std::isfinite(c.value)) {
      std::optional<double> back = NumberParser::ParseDouble(c.text, NumberStyles::Float, Inv());
      ASSERT_TRUE(back) << c.text;
      EXPECT_EQ(*back, c.value) << c.text;
      // -0.0 equals 0.0, so a lost sign would pass the comparison above.
      EXPECT_EQ(std::signbit(*back), std::signbit(c.value)) << c.text;
    }
  }
  // G17 asks for 17 digits and therefore shows the binary error that the shortest text hides.
  EXPECT_EQ(NumberFormatter::Format(0.1, "G17", Inv()), "0.10000000000000001");
  EXPECT_EQ(NumberFormatter::Format(0.1, "R", It()), "0,1");
  // The case of the format letter carries over to the exponent letter.
  EXPECT_EQ(NumberFormatter::Format(1e20, "r", Inv()), "1e+20");
}

TEST(FloatText, FloatsPrintTheirOwnShortestTextNotTheDoubleOne) {
  struct Case {
    float value;
    const char* text;
  };
  // A float changes to an exponent earlier than a double: 1e8f is written in full, but 1e9f is
  // 1E+09.
  for (const Case& c :
       {Case{0.1f, "0.1"}, Case{0.3f, "0.3"}, Case{1.0f / 3.0f, "0.33333334"}, Case{16777216.0f, "16777216"},
        Case{1e8f, "100000000"}, Case{1e9f, "1E+09"}, Case{1e-5f, "1E-05"},
        Case{std::numeric_limits<float>::max(), "3.4028235E+38"}, Case{-0.0f, "-0"}}) {
    EXPECT_EQ(NumberFormatter::ToString(c.value), c.text);
    // Reading back goes through ParseSingle, because these digits identify the value among floats
    // and not among doubles.
    EXPECT_EQ(NumberParser::ParseSingle(c.text, NumberStyles::Float, Inv()), c.value) << c.text;
  }
  // A custom format sees a float's 7 digits, not its binary expansion.
  EXPECT_EQ(NumberFormatter::Format(0.1f, "0.0000000000", Inv()), "0.1000000000");
  // F10 does round the exact binary value, about 0.10000000149, which gives 0.1000000015.
  EXPECT_EQ(NumberFormatter::Format(0.1f, "F10", Inv()), "0.1000000015");
}

TEST(NumberFormat, FormatsATypeDoesNotHaveGiveNothing) {
  // D and X belong to integers and R to floating-point values, so each is refused for the other
  // kind.
  EXPECT_EQ(NumberFormatter::Format(1.5, "D", Inv()), std::nullopt);
  EXPECT_EQ(NumberFormatter::Format(1.5, "X2", Inv()), std::nullopt);
  EXPECT_EQ(NumberFormatter::Format(15, "R", Inv()), std::nullopt);
  EXPECT_EQ(NumberFormatter::Format(15, "Q", Inv()), std::nullopt);
  EXPECT_EQ(NumberFormatter::Format(15u, "C", Inv()), std::nullopt);
  // Three precision digits make it a custom format, as in .NET 5 and 6.
  EXPECT_EQ(NumberFormatter::Format(5, "F100", Inv()), "F105");
  // This value fits neither int64_t nor, exactly, a double, so its digits must be produced from
  // the unsigned integer.
  EXPECT_EQ(NumberFormatter::Format(uint64_t{18446744073709551615u}, "N0", Inv()), "18,446,744,073,709,551,615");
  // 1e300 has 301 digits before the point, and the point with two decimals makes 304 characters.
  EXPECT_EQ(NumberFormatter::Format(1e300, "F2", Inv())->size(), 304u);
}

// One row of a parsing table, shared by the integer and the double tests. An expected nullopt
// means the text must be refused.
template <class T>
struct ParseCase {
  const char* text;
  NumberStyles styles;
  const CultureInfo& culture;
  std::optional<T> expected;
};

TEST(NumberParse, IntegersAreReadWholeAndOutOfRangeOrFractionalTextsGiveNothing) {
  using S = NumberStyles;
  // Range is judged by value and not by length, so 42 behind many zeros is accepted. A fraction or
  // exponent is fine as long as the value is whole: 1.0 and 1e3 pass, 1.5 does not. Number allows
  // a sign after the digits but no space between sign and digits. Hexadecimal digits give the bit
  // pattern, so ffffffff is -1, while 1FFFFFFFF needs 33 bits and is refused. The minimum is
  // spelled as a subtraction because 2147483648 does not fit an int.
  const std::vector<ParseCase<int32_t>> cases = {
      {"42", S::Integer, Inv(), 42},
      {" -42 ", S::Integer, Inv(), -42},
      {"+7", S::Integer, Inv(), 7},
      {"2147483647", S::Integer, Inv(), 2147483647},
      {"-2147483648", S::Integer, Inv(), -2147483647 - 1},
      {"2147483648", S::Integer, Inv(), std::nullopt},
      {"99999999999999999999999", S::Integer, Inv(), std::nullopt},
      {"0000000000000000000000000042", S::Integer, Inv(), 42},
      {"1,000", S::Integer, Inv(), std::nullopt},
      {"1,000", S::Number, Inv(), 1000},
      {"1.000", S::Number, It(), 1000},
      {"1.0", S::Number, Inv(), 1},
      {"1.5", S::Number, Inv(), std::nullopt},
      {"1e3", S::Float, Inv(), 1000},
      {"5-", S::Number, Inv(), -5},
      {"(5)", S::Number | S::AllowParentheses, Inv(), -5},
      {"(5)", S::Number, Inv(), std::nullopt},
      {"- 5", S::Number, Inv(), std::nullopt},
      {" 5", S::None, Inv(), std::nullopt},
      {"", S::Integer, Inv(), std::nullopt},
      {"-", S::Integer, Inv(), std::nullopt},
      {"12a", S::Integer, Inv(), std::nullopt},
      {"FF", S::HexNumber, Inv(), 255},
      {" ffffffff ", S::HexNumber, Inv(), -1},
      {"000000001", S::HexNumber, Inv(), 1},
      {"1FFFFFFFF", S::HexNumber, Inv(), std::nullopt},
      {"0x10", S::HexNumber, Inv(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberParser::ParseInt32(c.text, c.styles, c.culture), c.expected) << c.text;
  // A minus sign is refused for an unsigned type because of the value and not the sign, so -0 is
  // still 0.
  EXPECT_EQ(NumberParser::ParseUInt32("-0", S::Integer, Inv()), 0u);
  EXPECT_EQ(NumberParser::ParseUInt32("-1", S::Integer, Inv()), std::nullopt);
  EXPECT_EQ(NumberParser::ParseUInt32("4294967295", S::Integer, Inv()), 4294967295u);
  EXPECT_EQ(NumberParser::ParseInt64("9223372036854775807", S::Integer, Inv()), INT64_MAX);
  // The negative side reaches one further than the positive one, so this magnitude is valid here
  // and out of range in the next line.
  EXPECT_EQ(NumberParser::ParseInt64("-9223372036854775808", S::Integer, Inv()), INT64_MIN);
  EXPECT_EQ(NumberParser::ParseInt64("9223372036854775808", S::Integer, Inv()), std::nullopt);
  EXPECT_EQ(NumberParser::ParseUInt64("18446744073709551615", S::Integer, Inv()), UINT64_MAX);
  EXPECT_EQ(NumberParser::ParseUInt64("18446744073709551616", S::Integer, Inv()), std::nullopt);
}

TEST(NumberParse, DoublesRoundCorrectlyAndReadTheCulturesSeparatorsAndWords) {
  using S = NumberStyles;
  const double inf = std::numeric_limits<double>::infinity();
  // Unlike integers, doubles that are too large become infinity and those too small become zero,
  // with the sign kept. The value near 2.2e-308 lies just below the smallest normal double, where
  // rounding is easy to get wrong. The en-US culture spells infinity with its symbol, so the word
  // Infinity is refused there. Any accepts the culture's currency sign, before the number in en-US
  // and after it in it-IT.
  const std::vector<ParseCase<double>> cases = {
      {"0.1", S::Float, Inv(), 0.1},
      {"1,234.5", S::Float | S::AllowThousands, Inv(), 1234.5},
      {"1.234,5", S::Float | S::AllowThousands, It(), 1234.5},
      {"1,5", S::Float, It(), 1.5},
      {"1,5", S::Float, Inv(), std::nullopt},
      {"2.2250738585072011e-308", S::Float, Inv(), 2.2250738585072011e-308},
      {"1.7976931348623157E+308", S::Float, Inv(), std::numeric_limits<double>::max()},
      {"1e309", S::Float, Inv(), inf},
      {"-1e-400", S::Float, Inv(), -0.0},
      // 2^53 + 1 lies halfway between two doubles and goes to the even one; a far digit tips it.
      {"9007199254740993", S::Float, Inv(), 9007199254740992.0},
      {"9007199254740993.000000000000000001", S::Float, Inv(), 9007199254740994.0},
      {"\xE2\x88\x9E", S::Float, Us(), inf},
      {"-\xE2\x88\x9E", S::Float, Us(), -inf},
      {" -infinity ", S::Float, Inv(), -inf},
      {"+Infinity", S::Float, Inv(), inf},
      {"Infinity", S::Float, Us(), std::nullopt},
      {"$12.5", S::Any, Us(), 12.5},
      {"12,5 \xE2\x82\xAC", S::Any, It(), 12.5},
      {"1e", S::Float, Inv(), std::nullopt},
      {"1.2.3", S::Float, Inv(), std::nullopt},
      {"abc", S::Float, Inv(), std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<double> got = NumberParser::ParseDouble(c.text, c.styles, c.culture);
    EXPECT_EQ(got, c.expected) << c.text;
    // Both must hold a value before they are dereferenced; a mismatch has already been reported
    // above.
    if (got && c.expected) {
      EXPECT_EQ(std::signbit(*got), std::signbit(*c.expected)) << c.text;
    }
  }
  // A digit past the 800 kept ones still decides the rounding of a halfway value.
  std::string far = "9007199254740993." + std::string(800, '0') + "1";
  EXPECT_EQ(NumberParser::ParseDouble(far, S::Float, Inv()), 9007199254740994.0);
  // Words are matched without regard to case, and the result is tested with isnan because NaN
  // equals nothing.
  EXPECT_TRUE(std::isnan(*NumberParser::ParseDouble("-nan", S::Float, Inv())));
  // The exponent comes from the count of digits here, far beyond the 308 a double reaches, and
  // must still end in infinity.
  EXPECT_EQ(NumberParser::ParseDouble("1" + std::string(100000, '0'), S::Float, Inv()), inf);
}

}  // namespace
}  // namespace engine
