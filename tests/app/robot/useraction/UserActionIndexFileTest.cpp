/*
 * Pins the text form of the user action index from both directions: the exact text Write produces,
 * and what Read accepts or refuses. The round trip sends awkward names through both and expects
 * them back unchanged, while the handwritten inputs show that the reader tolerates layouts the
 * writer does not produce. Refusals depend on the direction: bad input to Read raises
 * FormatException, and entries that cannot be written raise ArgumentException.
 */
#include "app/robot/useraction/UserActionIndexFile.h"

#include <gtest/gtest.h>

#include "app/robot/useraction/UserAction.h"
#include "engine/core/Exceptions.h"

namespace quor {
namespace {

UserActionStripped Entry(std::string id, std::optional<std::string> name, std::int32_t index = 0) {
  UserActionStripped e;
  e.Id(std::move(id));
  e.Name(std::move(name));
  e.Index(index);
  return e;
}

TEST(UserActionIndexFile, TheIndexIsWrittenIndentedWithKeysInOrderAndNullForAFreshRecording) {
  UserAction fresh(std::nullopt, 0, 1);
  fresh.Id("1700000001");
  const std::vector<UserActionStripped> entries = {Entry("1700000000", "Wave \"big\" \\ Grüße"),
                                                   UserActionStripped(fresh)};
  EXPECT_EQ(UserActionIndexFile::Write(entries),
            "[\n"
            "  {\n"
            "    \"Id\": \"1700000000\",\n"
            "    \"Name\": \"Wave \\\"big\\\" \\\\ Grüße\",\n"
            "    \"Index\": 0\n"
            "  },\n"
            "  {\n"
            "    \"Id\": \"1700000001\",\n"
            "    \"Name\": null,\n"
            "    \"Index\": 0\n"
            "  }\n"
            "]");
  EXPECT_EQ(UserActionIndexFile::Write({}), "[]");
}

TEST(UserActionIndexFile, NamesWithQuotesBackslashesAndOtherScriptsReadBackUnchanged) {
  // The first name ends in a backslash followed by the letter n, not a line break, so unescaping
  // it twice would change it. Entries 3 and 4 keep an absent name apart from an empty one.
  const std::vector<UserActionStripped> entries = {Entry("1", "a \"quoted\" \\ path\\n"), Entry("2", "日本語 ✓ ñ"),
                                                   Entry("3", std::nullopt), Entry("4", "")};
  const auto read = UserActionIndexFile::Read(UserActionIndexFile::Write(entries));
  // The loop below indexes read by the size of entries, so a wrong count has to stop the test
  // here.
  ASSERT_EQ(read.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(read[i].Id(), entries[i].Id());
    EXPECT_EQ(read[i].Name(), entries[i].Name());
    EXPECT_EQ(read[i].Index(), 0);
  }
}

TEST(UserActionIndexFile, TheReaderAcceptsAnyLayoutKeyOrderAndMissingOptionalKeys) {
  // Unknown keys are skipped even when their value is an array, and a missing Name reads the same
  // as a null one.
  const auto read = UserActionIndexFile::Read(
      R"([{"Index":5,"Name":"x","Id":"10","Other":[1,2]},   {"Id":"11"}, {"Id":"12","Name":null}] )");
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].Id(), "10");
  EXPECT_EQ(read[0].Name(), "x");
  EXPECT_EQ(read[0].Index(), 5);
  EXPECT_FALSE(read[1].Name().has_value());
  EXPECT_EQ(read[1].Index(), 0);
  EXPECT_FALSE(read[2].Name().has_value());
  EXPECT_TRUE(UserActionIndexFile::Read("[]").empty());
}

TEST(UserActionIndexFile, MalformedIndexTextIsRejectedWithFormatErrors) {
  // Id must be present and a string, while Name and Index may be missing but not of the wrong
  // type. The two large numbers lie one step outside the 32-bit signed range at either end. In the
  // last case C3 opens a two-byte UTF-8 sequence that 28 cannot continue.
  const char* cases[] = {
      "",
      "not json",
      "[{\"Id\":\"1\"}",
      "{\"Id\":\"1\"}",
      "[1]",
      "[{\"Name\":\"x\"}]",
      "[{\"Id\":1}]",
      "[{\"Id\":null}]",
      "[{\"Id\":\"1\",\"Name\":3}]",
      "[{\"Id\":\"1\",\"Index\":\"0\"}]",
      "[{\"Id\":\"1\",\"Index\":0.5}]",
      "[{\"Id\":\"1\",\"Index\":2147483648}]",
      "[{\"Id\":\"1\",\"Index\":-2147483649}]",
      "[{\"Id\":\"\xC3\x28\"}]",
  };
  for (const char* text : cases) EXPECT_THROW(UserActionIndexFile::Read(text), engine::FormatException) << text;
  // Deep nesting is valid JSON but no index; it must be refused without exhausting the stack.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_THROW(UserActionIndexFile::Read(deep), engine::FormatException);
}

TEST(UserActionIndexFile, TextThatIsNotUtf8IsRefusedBeforeWriting) {
  // The first entry is valid, so the check has to reach beyond it; the byte FF occurs nowhere in
  // UTF-8.
  EXPECT_THROW(UserActionIndexFile::Write({Entry("1", "ok"), Entry("2", std::string("bad \xFF"))}),
               engine::ArgumentException);
  // Ids are checked as well as names; here a lead byte has nothing after it.
  EXPECT_THROW(UserActionIndexFile::Write({Entry("\xC3", "ok")}), engine::ArgumentException);
}

}  // namespace
}  // namespace quor
