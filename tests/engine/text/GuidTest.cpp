/*
 * Checks that new Guids are distinct and carry the version 4 marks, and that each text form a Guid
 * writes can be read back while malformed texts are refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/Guid.h"

namespace engine {
namespace {

TEST(Guid, NewGuidsAreDistinctRandomVersionFourGuids) {
  std::set<Guid> seen;
  for (int i = 0; i < 1000; ++i) {
    Guid g = Guid::NewGuid();
    std::string text = g.ToString();
    // ASSERT guards the indexing below, which needs the full 36 characters.
    ASSERT_EQ(text.size(), 36u);
    // Character 14 opens the third group and holds the version; character 19 opens the fourth,
    // whose top two bits are fixed at 10, which leaves 8, 9, a or b.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    EXPECT_TRUE(seen.insert(g).second) << text;
  }
  EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, EachTextFormReadsBackAndMalformedTextsGiveNothing) {
  const Guid g = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  // Bytes follow the written order, so the first is 0f and not 5b, the low byte of the first
  // group.
  EXPECT_EQ(g.ToBytes()[0], 0x0f);
  EXPECT_EQ(g.ToBytes()[15], 0x0e);
  EXPECT_EQ(g.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
  EXPECT_EQ(g.ToString("B"), "{0f8fad5b-d9cb-469f-a165-70867728950e}");
  EXPECT_EQ(g.ToString("P"), "(0f8fad5b-d9cb-469f-a165-70867728950e)");
  EXPECT_EQ(g.ToString("X"), std::nullopt);
  for (const char* f : {"D", "N", "B", "P"}) {
    // Parse finds out the form by itself, whereas ParseExact takes just the one it is given.
    EXPECT_EQ(Guid::Parse(*g.ToString(f)), g) << f;
    EXPECT_EQ(Guid::ParseExact(*g.ToString(f), f), g) << f;
  }
  EXPECT_EQ(Guid::Parse("  0F8FAD5B-D9CB-469F-A165-70867728950E\n"), g);
  EXPECT_EQ(Guid::ParseExact("0f8fad5bd9cb469fa16570867728950e", "D"), std::nullopt);
  // Among these are a shifted hyphen, an unmatched bracket pair and a sign in place of a digit.
  for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950e0",
                          "0f8fad5bd-9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950g",
                          "{0f8fad5b-d9cb-469f-a165-70867728950e)", "0f8fad5b d9cb 469f a165 70867728950e",
                          "+f8fad5b-d9cb-469f-a165-70867728950e"}) {
    EXPECT_EQ(Guid::Parse(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace engine
