/*
 * Checks IsValidUtf8 against one table of byte strings and expected verdicts, covering the limits
 * of the encoding as well as the ways it can be broken.
 */
#include "engine/serialization/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Utf8, AcceptsWellFormedTextAndRefusesEveryIllFormedKind) {
  struct Case {
    std::string text;
    bool valid;
    const char* what;
  };
  // F4 8F BF BF is the last code point allowed and F4 90 80 80 the very next one, so the two rows
  // pin the upper limit from both sides.
  const Case cases[] = {
      {"", true, "empty"},
      {"plain ascii", true, "ascii"},
      {"G\xC3\xBCnther \xE2\x82\xAC \xF0\x9F\x98\x80", true, "two, three and four byte forms"},
      {"\xF4\x8F\xBF\xBF", true, "U+10FFFF"},
      {"\x80", false, "lone continuation byte"},
      {"\xC3", false, "truncated two-byte form"},
      {"\xE2\x82", false, "truncated three-byte form"},
      {"\xC0\xAF", false, "overlong two-byte form"},
      {"\xE0\x80\xAF", false, "overlong three-byte form"},
      {"\xF0\x80\x80\xAF", false, "overlong four-byte form"},
      {"\xED\xA0\x80", false, "surrogate"},
      {"\xF4\x90\x80\x80", false, "above U+10FFFF"},
      {"\xFF", false, "invalid lead byte"},
      {"a\xC3(b", false, "lead byte followed by ascii"},
  };
  // The description is printed on failure because the bytes alone may be unreadable.
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.what;
}

}  // namespace
}  // namespace engine
