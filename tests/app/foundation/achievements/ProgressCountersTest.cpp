/*
 * Exercises the progress counters from the factory calls down to the JSON file. The factory joins
 * words into a key, the store changes that key's count for the signed-in user, writes the user's
 * file and then notifies its listeners. The fixture signs in profile "7" and records the
 * notifications, so tests can compare what was announced, what is in memory and what is on disk.
 * The last tests need no profile: they check key matching and the strict reading of a counter
 * file.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "engine/core/Exceptions.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace profile_tests {
namespace {

using quor::AchievementStringsFactory;
using quor::AchievementStringsManager;
using Changes = std::vector<std::pair<std::string, std::uint32_t>>;

// A signed-in profile "7" and a journal of the store's notifications.
class ProgressCountersTest : public ::testing::Test {
 protected:
  ProgressCountersTest() : run(device) {
    Saved(*run.scene.profiles, "7", "Counter");
    run.scene.profiles->LoadProfile("7");
    // Connected only after the sign-in, so the journal holds nothing from the loading of the
    // profile.
    connection = Store().OnStringsUpdated.Connect(
        [this](const std::string& key, std::uint32_t value) { changes.emplace_back(key, value); });
  }

  AchievementStringsManager& Store() { return *run.scene.strings; }
  std::string File() { return ReadFile(device.Data() / "AchievementStrings" / "7.json"); }

  Device device;
  AppRun run;
  Changes changes;
  // Declared last and therefore destroyed first: the listener is disconnected before the changes
  // it writes to and the run that notifies it go away.
  engine::ScopedConnection connection;
};

TEST_F(ProgressCountersTest, IncrementsAndOverridesAreStoredInTheFileBeforeTheCheckersHear) {
  std::vector<std::string> words{"Coding", "Block", "Led"};
  // Assigning replaces the fixture's listener, so each change is still recorded once. The new one
  // reads the file from inside the notification, which is the only moment that can show the write
  // came first.
  connection = Store().OnStringsUpdated.Connect([this](const std::string& key, std::uint32_t value) {
    changes.emplace_back(key, value);
    EXPECT_NE(File().find("\"" + key + "\": " + std::to_string(value)), std::string::npos) << "on disk already";
  });
  AchievementStringsFactory::SaveStringIncremental(words);
  EXPECT_EQ(words.size(), 3u) << "the caller's list is left as it is";
  AchievementStringsFactory::SaveStringIncremental(words);
  AchievementStringsFactory::SaveStringIncremental({"Gesture", "Led"});
  AchievementStringsFactory::SaveStringOverride(words, 7);
  AchievementStringsFactory::SaveStringOverride({"Gesture", "Led"}, 0);
  AchievementStringsFactory::SaveStringOverride({"Gesture", "Led"}, 0);
  EXPECT_EQ(changes, (Changes{{"Coding_Block_Led", 1},
                              {"Coding_Block_Led", 2},
                              {"Gesture_Led", 1},
                              {"Coding_Block_Led", 7},
                              {"Gesture_Led", 0},
                              {"Gesture_Led", 0}}))
      << "an override lower than the count, or equal to it, is stored and announced too";
  // Entries keep the order in which their keys first appeared, and a later change rewrites the
  // value in place. The file is compared as exact text, so its layout is fixed here as well.
  EXPECT_EQ(File(), "{\n  \"Coding_Block_Led\": 7,\n  \"Gesture_Led\": 0\n}");

  AchievementStringsFactory::SaveStringOverride({"Basket", "BestScore"}, 4294967295u);
  // 4294967295 is the largest std::uint32_t, so the increment has to leave it as it is.
  AchievementStringsFactory::SaveStringIncremental({"Basket", "BestScore"});
  EXPECT_EQ(Store().GetStringValue("Basket_BestScore"), 4294967295u) << "a full count does not wrap to 0";

  // A key the file could not hold is refused alone; the counting goes on.
  AchievementStringsFactory::SaveStringIncremental({"Bad", "\xff"});
  AchievementStringsFactory::SaveStringIncremental({"Dance", "Saved"});
  EXPECT_EQ(Store().GetStringValue("Bad_\xff"), 0u);
  EXPECT_NE(File().find("\"Dance_Saved\": 1"), std::string::npos);
}

TEST_F(ProgressCountersTest, NothingIsCountedWhileNobodyIsSignedIn) {
  run.scene.profiles->ResetCurrentProfile();
  AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
  AchievementStringsFactory::SaveStringOverride({"Boxing", "BestScore"}, 3);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Store().GetStringValue("Coding_Play"), 0u);
  // Profile "7" had counted nothing before the sign-out, so a count wrongly written under its id
  // would show up here.
  EXPECT_EQ(File(), "{}");
}

TEST_F(ProgressCountersTest, AnEmptyUserIdSignsOutSoTheNextCountCannotOverwriteThePreviousProfile) {
  AchievementStringsFactory::SaveStringIncremental({"Dance", "Saved"});
  // An empty id clears the current user instead of opening a file with an empty name. The
  // Coding_Play count that follows is dropped, and the file keeps just Dance_Saved.
  Store().LoadAchievementStrings("");
  EXPECT_FALSE(Store().CurrentUserId());
  AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
  EXPECT_EQ(File(), "{\n  \"Dance_Saved\": 1\n}");
}

TEST_F(ProgressCountersTest, DeletingTheProgressFileKeepsTheCountersInMemoryUntilTheNextChangeWritesThemBack) {
  AchievementStringsFactory::SaveStringIncremental({"Dance", "Saved"});
  Store().DeleteAchievementStrings();
  EXPECT_FALSE(fs::exists(device.Data() / "AchievementStrings" / "7.json"));
  EXPECT_EQ(Store().GetStringValue("Dance_Saved"), 1u);
  // The change concerns another key, yet Dance_Saved returns to disk with it because the whole
  // table is written.
  AchievementStringsFactory::SaveStringIncremental({"Dance", "Edit", "Text"});
  EXPECT_EQ(File(), "{\n  \"Dance_Saved\": 1,\n  \"Dance_Edit_Text\": 1\n}");
}

TEST(ProgressKeysTest, KeysJoinWordsAndPatternsMatchWordByWord) {
  EXPECT_EQ(AchievementStringsManager::BuildString({}), "");
  EXPECT_EQ(AchievementStringsManager::BuildString({"Coding", "Block", "Move"}), "Coding_Block_Move");
  // A word that contains the separator is not kept apart: {"A_B", "C"} gives the same key as {"A",
  // "B", "C"}, and patterns see three words in it.
  EXPECT_EQ(AchievementStringsManager::BuildString({"A_B", "C"}), "A_B_C") << "no escaping";
  struct Case {
    const char* pattern;
    const char* key;
    bool matches;
  };
  // Pattern and key are split at "_" and must have the same number of words. A star takes exactly
  // one word, even an empty one: "A__B" is A, nothing, B, so A_*_B matches it. An empty key is one
  // empty word, which is why "*" matches it. Words are compared with regard to case.
  const Case cases[] = {
      {"Gesture_*", "Gesture_Led", true},
      {"Gesture_*", "Gesture", false},
      {"Gesture_*", "Gesture_Led_On", false},
      {"*_*", "Dance_Saved", true},
      {"*_*", "Coding_Block_Move", false},
      {"A__B", "A__B", true},
      {"A_*_B", "A__B", true},
      {"gesture_*", "Gesture_Led", false},
      {"", "", true},
      {"*", "", true},
      {"Coding_Play", "Coding_Play", true},
      {"*_BestScore", "Golf_Tourney_BestScore", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AchievementStringsManager::MatchString(c.pattern, c.key), c.matches) << c.pattern << " / " << c.key;
}

TEST(ProgressFileTest, AFileIsReadOnlyWhenItIsOneObjectOfCounts) {
  EXPECT_EQ(quor::AchievementStringsTable::Read("{\"a\": 1, \"b\": 4294967295}").Entries(),
            (Changes{{"a", 1}, {"b", 4294967295u}}));
  EXPECT_TRUE(quor::AchievementStringsTable::Read("{}").Empty());
  // One text per reason for refusal: no object at the top, a value that is not a whole count, a
  // repeated key, text after the object, a missing brace. 4294967296 is one above the largest
  // count and would turn into 0 if it were narrowed.
  for (const char* bad : {"", "[]", "null", "{\"a\": -1}", "{\"a\": 1.5}", "{\"a\": 4294967296}", "{\"a\": \"1\"}",
                          "{\"a\": {\"b\": 1}}", "{\"a\": [1]}", "{\"a\": 1, \"a\": 2}", "{\"a\": 1}{}", "{\"a\": 1"}) {
    EXPECT_THROW(quor::AchievementStringsTable::Read(bad), engine::FormatException) << bad;
  }
  EXPECT_THROW(quor::AchievementStringsTable::Read(std::string(quor::AchievementStringsTable::MaxBytes + 1, ' ')),
               engine::FormatException);
}

}  // namespace
}  // namespace profile_tests
