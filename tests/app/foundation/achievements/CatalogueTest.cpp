/*
 * Checks the achievement catalogue from two sides. The shipped file is loaded from the source tree
 * and cross-checked in both directions: every counted key must match some rule's pattern, and
 * every trophy but the platinum one must be named by some rule. The reader is then fed copies of a
 * small valid text, each with one edit, and has to throw a FormatException whose message names
 * that fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/foundation/achievements/AchievementCatalog.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "engine/core/Exceptions.h"
#include "engine/testing/TestPlayer.h"

namespace {

namespace fs = std::filesystem;
using quor::AchievementCatalog;

// Four steps up from tests/app/foundation/achievements lead to the root that holds assets. The
// path starts from __FILE__, so a relative __FILE__ resolves only from the directory the compiler
// was run in.
fs::path SourceAssets() { return fs::path(__FILE__).parent_path() / ".." / ".." / ".." / ".." / "assets"; }

// The keys the features count (word lists joined by "_").
const char* const kCountedKeys[] = {
    "Coding_Play",           "Coding_Save",
    "Coding_Block_Move",     "Coding_Block_Led",
    "Coding_Block_UserArms", "Coding_Block_Program",
    "Coding_Block_Loop",     "Gesture_Action",
    "Gesture_DefaultAction", "Gesture_Program",
    "Gesture_Led",           "Gesture_STT",
    "RealTime_Recorded",     "Dance_Recorded",
    "Training_Recorded",     "Training_Saved",
    "Dance_Saved",           "Dance_Edit_Filter",
    "Dance_Edit_Sticker",    "Dance_Edit_Text",
    "Basket_BestScore",      "Golf_Tourney_BestScore",
    "Boxing_BestScore",
};

TEST(CatalogueTest, TheShippedCatalogueRewardsEveryCountedKeyAndEveryTrophyCanBeWon) {
  engine::TestPlayer player;
  const AchievementCatalog catalog = AchievementCatalog::Load(SourceAssets());
  // Collects the trophy ids that rules can award, while patterns collects the keys they listen to.
  // Platinum must stay out of the ids, as the last check of this test demands.
  std::set<std::uint32_t> named;
  std::vector<std::string> patterns;
  for (const auto& row : catalog.singleKey) {
    named.insert(row.AchievementId);
    patterns.push_back(row.StringKey);
  }
  for (const auto& rule : catalog.multiKey) {
    named.insert(rule.AchievementId);
    for (const auto& p : rule.StringsPossibilities) patterns.push_back(p.StringKey);
  }
  // In this kind of rule the trophy ids sit on the rungs, so one rule can name several trophies.
  for (const auto& rule : catalog.multiKeyDistinct) {
    for (const auto& rung : rule.AchievementNumberOfChecksPairList) named.insert(rung.AchievementId);
    for (const auto& p : rule.StringsPossibilities) patterns.push_back(p.StringKey);
  }
  // A star stands for exactly one word: Coding_Block_Led is rewarded by Coding_Block_* or by its
  // own full name, but not by Coding_*.
  for (const char* key : kCountedKeys) {
    bool rewarded = false;
    for (const auto& pattern : patterns)
      rewarded = rewarded || quor::AchievementStringsManager::MatchString(pattern, key);
    EXPECT_TRUE(rewarded) << key;
  }
  ASSERT_TRUE(catalog.platinumAvailable);
  for (const auto& trophy : catalog.achievements) {
    EXPECT_TRUE(trophy.Icon) << "trophy " << trophy.Id << " has its picture";
    if (trophy.Id != catalog.platinumAchievementId) {
      EXPECT_TRUE(named.count(trophy.Id)) << "trophy " << trophy.Id;
    }
  }
  EXPECT_FALSE(named.count(catalog.platinumAchievementId)) << "the platinum trophy is won by the rule alone";
}

TEST(CatalogueTest, ACatalogueOfAnyOtherShapeIsRefusedWithItsFault) {
  const std::string good =
      R"({"popupDuration": 3, "popupQueueDelay": 0.5, "platinumAvailable": true, "PlatinumAchievementId": 2,
          "achievements": [{"Id": 1, "tier": "gold"}, {"Id": 2, "tier": "platinum"}],
          "singleKey": [{"StringKey": "Coding_Play", "Value": 1, "AchievementId": 1}],
          "multiKey": [], "multiKeyDistinct": []})";
  // The unedited text must be accepted first; otherwise the refusals below could come from the
  // base text instead of the edits.
  EXPECT_EQ(AchievementCatalog::Read(good).achievements.size(), 2u);
  struct Case {
    const char* from;
    const char* to;
    const char* fault;
  };
  const Case cases[] = {
      {R"("tier": "gold")", R"("tier": "gold", "Icon": "../../x.png")", "unknown member \"Icon\""},
      {R"({"Id": 2, "tier": "platinum"})", R"({"Id": 1, "tier": "platinum"})", "repeats the id 1"},
      {R"("AchievementId": 1})", R"("AchievementId": 9})", "names the trophy 9"},
      {R"("popupDuration": 3)", R"("popupDuration": -1)", "popupDuration"},
      {R"("Value": 1,)", R"("Value": "1",)", "\"Value\""},
      {R"("multiKey": [], )", "", "has no \"multiKey\""},
  };
  for (const auto& c : cases) {
    std::string text = good;
    // Each from text has to occur in good. If good is reworded and find returns npos, replace
    // throws std::out_of_range, which the handler below does not catch, so a stale case fails
    // instead of passing unnoticed.
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    try {
      AchievementCatalog::Read(text);
      ADD_FAILURE() << c.fault;
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

}  // namespace
