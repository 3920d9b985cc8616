/*
 * Pins the culture-independent text InvariantText gives for values of different types, and the
 * sign of its comparison that ignores case.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/text/Calendar.h"
#include "engine/text/InvariantText.h"

namespace engine {
namespace {

// These texts are compared with constants that scenes store, so they are pinned as they were.
TEST(InvariantText, ValuesKeepTheirFixedCultureIndependentTexts) {
  struct Case {
    Value value;
    const char* text;
  };
  const DateTime date = *Calendar::FromParts(2024, 3, 5, 6, 7, 8, 1234567);
  // These texts differ from NumberFormatter's in places: 1e16 is 1E+16 here but is written in full
  // there. 1.005f is slightly below 1.005, so it rounds to 1.00. The negative span of 93784
  // seconds and 5 ticks carries a single sign in front.
  for (const Case& c : std::vector<Case>{
           {Value(), ""},
           {Value::Of(true), "True"},
           {Value::Of(-12), "-12"},
           {Value::Of(0.1f), "0.1"},
           {Value::Of(1.0), "1"},
           {Value::Of(1e16), "1E+16"},
           {Value::Of(1e-5), "1E-05"},
           {Value::Of(-std::numeric_limits<float>::infinity()), "-Infinity"},
           {Value::Of(date), "03/05/2024 06:07:08"},
           {Value::Of(TimeSpan(-((26 * 60 + 3) * 60 + 4) * TimeSpan::TicksPerSecond - 5)), "-1.02:03:04.0000005"},
           {Value::Of(Vector2{1.005f, -2.0f}), "(1.00, -2.00)"},
       }) {
    EXPECT_EQ(InvariantText::Of(c.value), c.text);
  }
  // Just the sign is checked, not a particular value.
  EXPECT_LT(InvariantText::CompareIgnoreCase("abc", "ABD"), 0);
  EXPECT_EQ(InvariantText::CompareIgnoreCase("Abc", "abc"), 0);
}

}  // namespace
}  // namespace engine
