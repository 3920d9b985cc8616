/*
 * Checks text comparison and indexing that follow UTF-16 units although the strings are stored as
 * UTF-8. Ordinal comparison, with or without case, orders by unit value, while CompareIgnoreCase
 * uses a dictionary-like order. The comparison tables are run in both directions to show that
 * swapping the operands flips the sign. The Utf16Text test then maps unit positions to bytes,
 * including positions inside a surrogate pair.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text/TextCompare.h"
#include "engine/text/Utf16Text.h"

namespace engine {
namespace {

// U+FF5E (a full-width tilde) sorts after an emoji's surrogates in UTF-16 but before it by code point.
constexpr const char* Tilde = "\xEF\xBD\x9E";
constexpr const char* Emoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

TEST(TextCompare, OrdinalComparisonsFollowUtf16UnitsWithOrWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    int ordinal;
    int ignoringCase;
  };
  // Case is ignored by comparing capitals: "_" is 5F, which comes before "a" at 61 but after "A"
  // at 41, so the sign changes. The literal with ß is split because the e after it would otherwise
  // be read as part of the hexadecimal escape.
  for (const Case& c : std::vector<Case>{
           {"a", "b", -1, -1},
           {"B", "a", -1, 1},
           {"abc", "ab", 1, 1},
           {"", "", 0, 0},
           {"HELLO", "hello", -1, 0},
           {"_", "a", -1, 1},                                                // "A" sorts before "_"
           {"\xC3\x80\xC3\x89\xC3\x8E", "\xC3\xA0\xC3\xA9\xC3\xAE", -1, 0},  // ÀÉÎ, àéî
           {"\xCE\xA9mega", "\xCF\x89MEGA", -1, 0},                          // Ωmega, ωMEGA
           {"\xD0\x9F\xD0\xA0\xD0\x98", "\xD0\xBF\xD1\x80\xD0\xB8", -1, 0},  // ПРИ, при
           {"stra\xC3\x9F"
            "e",
            "STRASSE", 1, 1},        // ß has no simple capital
           {"\xC4\xB1", "I", 1, 1},  // the dotless i stays apart
           {Tilde, Emoji, 1, 1},
       }) {
    EXPECT_EQ(TextCompare::CompareOrdinal(c.a, c.b), c.ordinal) << c.a << " vs " << c.b;
    // Negating the expected value works because the results are exactly -1, 0 or 1.
    EXPECT_EQ(TextCompare::CompareOrdinal(c.b, c.a), -c.ordinal) << c.b << " vs " << c.a;
    EXPECT_EQ(TextCompare::CompareOrdinalIgnoreCase(c.a, c.b), c.ignoringCase) << c.a << " vs " << c.b;
    EXPECT_EQ(TextCompare::EqualsOrdinalIgnoreCase(c.a, c.b), c.ignoringCase == 0) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(TextCompare::ToUpperInvariant("\xC3\xBF stra\xC3\x9F"
                                          "e \xCF\x82 \xC5\x82"),
            "\xC5\xB8 STRA\xC3\x9F"
            "E \xCE\xA3 \xC5\x81");  // ÿ straße ς ł
  EXPECT_EQ(TextCompare::ToLowerInvariant("\xC4\xB0I\xC5\xB8\xC3\x9C"), "\xC4\xB0i\xC3\xBF\xC3\xBC");  // İIŸÜ
}

TEST(TextCompare, IgnoringCaseInDictionaryOrderPutsPunctuationThenDigitsThenLetters) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Accented letters match across case but are not sorted beside their base letter, so é comes
  // after z. A text that is the start of another sorts first.
  for (const Case& c : std::vector<Case>{{"abc", "ABD", -1},
                                         {"Abc", "abc", 0},
                                         {" a", "0", -1},
                                         {"9", "a", -1},
                                         {"Z", "a", 1},
                                         {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0},  // Été, éTÉ
                                         {"\xC3\xA9", "z", 1},
                                         {"ab", "abc", -1}}) {
    EXPECT_EQ(TextCompare::CompareIgnoreCase(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(TextCompare::CompareIgnoreCase(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(Utf16Text, LengthsAndSubstringsCountUtf16UnitsOfUtf8Text) {
  // In units, a is 0, the emoji 1 and 2, b 3 and é 4, which makes 5. In bytes they start at 0, 1,
  // 5 and 6.
  const std::string mixed = std::string("a") + Emoji + "b\xC3\xA9";  // a😀bé
  EXPECT_EQ(Utf16Text::Length(""), 0u);
  EXPECT_EQ(Utf16Text::Length(mixed), 5u);
  EXPECT_EQ(Utf16Text::Length("\xFF\xC3"), 2u);  // two stray bytes, one unit each
  struct Case {
    size_t start, length;
    std::optional<std::string> expected;
  };
  const std::string half = "\xEF\xBF\xBD";  // U+FFFD for a cut surrogate pair
  // A range that cuts the emoji gets U+FFFD for the half it holds, so {0, 2} gives a and the
  // replacement. Start 5 is the end of the text and valid with length 0; start 6, or a range
  // running past the end, gives nothing.
  for (const Case& c : std::vector<Case>{{0, 5, mixed},
                                         {1, 2, Emoji},
                                         {0, 2, "a" + half},
                                         {2, 2, half + "b"},
                                         {3, 2, "b\xC3\xA9"},
                                         {2, 0, ""},
                                         {5, 0, ""},
                                         {4, 2, std::nullopt},
                                         {6, 0, std::nullopt}}) {
    EXPECT_EQ(Utf16Text::Substring(mixed, c.start, c.length), c.expected) << c.start << "+" << c.length;
  }
  EXPECT_EQ(Utf16Text::Substring(mixed, 3), "b\xC3\xA9");
  EXPECT_EQ(Utf16Text::Substring(mixed, 6), std::nullopt);
  EXPECT_EQ(Utf16Text::Utf8Offset(mixed, 1), 1u);
  EXPECT_EQ(Utf16Text::Utf8Offset(mixed, 2), 1u);  // inside the pair: its start
  EXPECT_EQ(Utf16Text::Utf8Offset(mixed, 3), 5u);
  // An offset past the end is clamped to the byte size, whereas Substring refuses such a start.
  EXPECT_EQ(Utf16Text::Utf8Offset(mixed, 99), mixed.size());
}

}  // namespace
}  // namespace engine
