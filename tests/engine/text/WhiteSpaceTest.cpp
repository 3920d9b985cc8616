#include "engine/text/WhiteSpace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WhiteSpace, BlankTextIsEmptyOrHoldsOnlyUnicodeWhiteSpace) {
  const std::vector<std::string> blank = {"", " ", "\t\r\n\v\f", "\u00A0", "\u2003\u3000", "\u2028\u2029\u0085"};
  for (const std::string& text : blank) EXPECT_TRUE(engine::WhiteSpace::IsBlank(text)) << text.size();
  // Zero-width space and the byte-order mark are not white space in .NET either; nor is a stray byte.
  const std::vector<std::string> notBlank = {"a", " a ", "\u200B", "\uFEFF", std::string("\xA0"), " \x01"};
  for (const std::string& text : notBlank) EXPECT_FALSE(engine::WhiteSpace::IsBlank(text)) << text.size();
}

}  // namespace
