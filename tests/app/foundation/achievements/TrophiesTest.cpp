/*
 * Follows trophies from counter changes to the unlocked list, the saved file and the popups.
 * Checkers placed in the scene listen to the counters and ask the achievement manager to unlock an
 * id; the manager refuses unknown and repeated ids, stores the rest with a date and queues a popup
 * for each. Tests call Start first, then either change counters through Count or the factory, or
 * unlock ids directly. The catalogue of this scene has five trophies, with ids 1 to 5.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/foundation/achievements/MultiKeyAchievementChecker.h"
#include "app/foundation/achievements/MultiKeyDistinctAchievementChecker.h"
#include "app/foundation/achievements/SingleKeyAchievementChecker.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace profile_tests {
namespace {

using quor::AchievementStringsFactory;
using quor::StringKeyValueStripped;
using testing_support::LogWatcher;

// A home scene whose scene builder adds checkers, with a profile "7" signed in.
class TrophiesTest : public ::testing::Test {
 protected:
  // Builds the app and signs in. Nothing else in the fixture works before this call, since run is
  // null until then. The callback is captured by value, so the scene builder owns its copy and
  // does not depend on the argument's lifetime.
  void Start(std::function<void(engine::SceneObject&)> checkers = {}) {
    run = std::make_unique<AppRun>(device, [checkers] {
      if (checkers) checkers(engine::CreateObject("Checkers"));
    });
    Saved(*run->scene.profiles, "7", "Winner");
    run->scene.profiles->LoadProfile("7");
  }
  quor::AchievementManager& Trophies() { return *run->scene.achievements; }
  // Keeps the order in which the manager returns the trophies, and the tests compare that order
  // too.
  std::vector<std::uint32_t> Unlocked() {
    std::vector<std::uint32_t> ids;
    for (const auto& u : Trophies().GetAllUnlockedAchievements()) ids.push_back(u.Id);
    return ids;
  }
  // Sets the counter to an exact value in one change, so the checkers are notified once and see no
  // values in between.
  static void Count(std::vector<std::string> words, std::uint32_t value) {
    AchievementStringsFactory::SaveStringOverride(words, value);
  }

  Device device;
  // Declared after device, so the app is torn down before the device it was built on.
  std::unique_ptr<AppRun> run;
};

TEST_F(TrophiesTest, ASingleKeyRowUnlocksWhenItsCounterReachesTheValueAndOnlyOnce) {
  Start([](engine::SceneObject& o) {
    o.AddComponent<quor::SingleKeyAchievementChecker>([](auto& c) {
      // A row is key, value, trophy id. The second row would win trophy 2 on the first count if
      // keys were compared by their beginning instead of in full.
      c.fields.stringKeyValues = {{"Coding_Play", 3, 1}, {"Coding_Play_Extra", 1, 2}};
    });
  });
  for (std::uint32_t n = 1; n <= 2; ++n) AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
  EXPECT_TRUE(Unlocked().empty());
  LogWatcher log;
  AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
  EXPECT_TRUE(log.HasInfo("Unlocked achievement with id: 1"));
  // The count goes from 3 to 4, which still satisfies the row, but the trophy must not be listed a
  // second time.
  AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
  EXPECT_EQ(Unlocked(), std::vector<std::uint32_t>{1});
  EXPECT_EQ(Trophies().AchievementNumberString(), "1/5");

  const std::string file = ReadFile(device.Data() / "Achievements" / "7.json");
  // The pattern has to match the whole file: one entry, local time with a UTC offset, and an
  // optional fraction of up to seven digits.
  EXPECT_TRUE(std::regex_match(
      file,
      std::regex(
          R"(\[\n  \{\n    "Id": 1,\n    "UnlockDate": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,7})?[+-]\d\d:\d\d"\n  \}\n\])")))
      << file;
  // The combined list holds locked trophies as well, without a date. Trophy 1 is at index 0.
  const auto& list = *Trophies().CombinedAchievementList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[0]->UnlockDate().has_value());
  EXPECT_EQ(list[0]->Title(), "trophy.1.title");
  EXPECT_FALSE(list[1]->UnlockDate().has_value());
}

TEST_F(TrophiesTest, AMultiKeyRuleUnlocksOnceAtLeastTheNumberOfDistinctCountersMatch) {
  Start([](engine::SceneObject& o) {
    o.AddComponent<quor::MultiKeyAchievementChecker>([](auto& c) {
      // The possibility is pattern, value and local count; after it come the trophy id 2, the
      // needed number 3 and the switch for local counts, here off.
      c.fields.achievementStrings = {{{"Dance_Edit_*", 2, 0}}, 2, 3, false};
    });
  });
  Count({"Dance", "Edit", "Filter"}, 2);
  Count({"Dance", "Edit", "Sticker"}, 2);
  EXPECT_TRUE(Unlocked().empty()) << "two distinct counters of three";
  // A fourth counter is stored before any reaches the value again: the rule is passed, not missed.
  Count({"Dance", "Edit", "Text"}, 1);
  Count({"Dance", "Edit", "Music"}, 1);
  EXPECT_TRUE(Unlocked().empty()) << "the changed counter is below the value";
  // Text now meets the value 2. Four counters match the pattern and three of them are at 2 or
  // more, so the needed 3 is reached.
  Count({"Dance", "Edit", "Text"}, 2);
  EXPECT_EQ(Unlocked(), std::vector<std::uint32_t>{2});
}

TEST_F(TrophiesTest, AMultiKeyRuleWithLocalCountsNeedsEachPossibilityToHaveItsOwn) {
  Start([](engine::SceneObject& o) {
    o.AddComponent<quor::MultiKeyAchievementChecker>([](auto& c) {
      // With local counts on, two Coding counters and one Gesture counter are needed for trophy 3,
      // and the overall number of 0 plays no part.
      c.fields.achievementStrings = {{{"Coding_*", 1, 2}, {"Gesture_*", 1, 1}}, 3, 0, true};
    });
  });
  Count({"Coding", "Play"}, 1);
  Count({"Gesture", "Led"}, 1);
  EXPECT_TRUE(Unlocked().empty()) << "one coding counter of two";
  // Coding_Play and Coding_Save make the two coding counters, and Gesture_Led is still counted
  // from before.
  Count({"Coding", "Save"}, 1);
  EXPECT_EQ(Unlocked(), std::vector<std::uint32_t>{3});
}

TEST_F(TrophiesTest, ADistinctLadderUnlocksEveryRungAtOrBelowTheFulfilledPossibilities) {
  Start([](engine::SceneObject& o) {
    o.AddComponent<quor::MultiKeyDistinctAchievementChecker>([](auto& c) {
      // The second list pairs a trophy id with the number of possibilities it needs: trophy 3 for
      // one, 4 for two, 5 for three.
      c.fields.achievementStrings = {{{"Gesture_*", 5, 1}, {"Dance_*", 1, 1}, {"Coding_*", 1, 1}},
                                     {{3, 1}, {4, 2}, {5, 3}}};
    });
  });
  Count({"Gesture", "Led"}, 1);
  EXPECT_TRUE(Unlocked().empty()) << "the changed counter is below its possibility's value";
  // Two possibilities are fulfilled with this change: the first rung was passed meanwhile and is won too.
  Count({"Dance", "Saved"}, 1);
  // Gesture_Led still stands at 1, below its value of 5, yet it counts as the second possibility
  // here. The value is asked of the counter that changed, Dance_Saved, and not of those stored
  // earlier.
  EXPECT_EQ(Unlocked(), (std::vector<std::uint32_t>{3, 4}));
  Count({"Coding", "Play"}, 1);
  EXPECT_EQ(Unlocked(), (std::vector<std::uint32_t>{3, 4, 5}));
}

TEST_F(TrophiesTest, AnIdOutsideTheCatalogueIsRefusedBeforeAnythingIsStored) {
  Start();
  LogWatcher log;
  Trophies().UnlockAchievement(99);
  EXPECT_TRUE(log.HasError("Invalid achievement: 99 is not in the catalogue"));
  EXPECT_TRUE(Unlocked().empty());
  EXPECT_FALSE(Trophies().PopupBusy());
}

TEST_F(TrophiesTest, WinningEveryOtherTrophyUnlocksThePlatinumOne) {
  Start();
  Trophies().fields.platinumAvailable = true;
  Trophies().fields.PlatinumAchievementId = 5;
  for (std::uint32_t id : {1u, 2u, 3u}) Trophies().UnlockAchievement(id);
  EXPECT_EQ(Unlocked(), (std::vector<std::uint32_t>{1, 2, 3}));
  // The fourth of the four other trophies brings the platinum one with it in the same call,
  // without a frame in between.
  Trophies().UnlockAchievement(4);
  EXPECT_EQ(Unlocked(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Trophies().AchievementNumberString(), "5/5");
}

// Unlocks that come together are shown one after the other: each 0.1 s after the queue is free, for
// popupDuration (2 s), with popupQueueDelay (0.5 s) after it; a repeated unlock shows nothing.
TEST_F(TrophiesTest, UnlockPopupsAreShownOneAfterTheOtherWithTheirTiming) {
  Start();
  struct Shown {
    bool visible;
    double at;
    std::string description;
  };
  std::vector<Shown> shown;
  Trophies().PropertyChanged.Add(
      engine::Delegate<Lumard::Binding::IBindingNotify*,
                       const Lumard::Binding::PropertyChangedExtendedEventArgs&>::FromFunction([&](auto*,
                                                                                                   const auto& e) {
        // The manager announces other properties through the same event, and they must not be
        // counted as popups.
        if (e.PropertyName != "ShowPopup") return;
        // The description is read during the notification, since the next popup will replace it.
        shown.push_back({e.NewValue.template As<bool>(), run->player.Clock().Now(),
                         Trophies().LastAchievementUnlockedDescription().value_or("")});
      }));
  const double start = run->player.Clock().Now();
  Trophies().UnlockAchievement(1);
  Trophies().UnlockAchievement(2);
  Trophies().UnlockAchievement(1);
  ASSERT_TRUE(run->player.StepUntil([&] { return shown.size() >= 4 && !Trophies().PopupBusy(); }, 600));
  // Three seconds are more than the 0.6 s between popups, so a popup queued for the repeated
  // unlock would have appeared by the end of them.
  run->player.StepSeconds(3.0);
  ASSERT_EQ(shown.size(), 4u) << "the repeated unlock shows nothing";
  // Changes happen on frames, so each may come up to one frame after its nominal time but not
  // before it. The 1e-9 absorbs rounding.
  const double frame = run->player.FrameSeconds() + 1e-9;
  auto near = [frame](double actual, double expected) {
    return actual >= expected - 1e-9 && actual <= expected + frame;
  };
  EXPECT_TRUE(shown[0].visible && near(shown[0].at - start, 0.1)) << shown[0].at - start;
  EXPECT_EQ(shown[0].description, "trophy.1.description");
  EXPECT_TRUE(!shown[1].visible && near(shown[1].at - shown[0].at, 2.0)) << shown[1].at - shown[0].at;
  // The 0.6 s are the 0.5 s delay after the first popup plus the 0.1 s before the next one.
  EXPECT_TRUE(shown[2].visible && near(shown[2].at - shown[1].at, 0.6)) << shown[2].at - shown[1].at;
  EXPECT_EQ(shown[2].description, "trophy.2.description");
  EXPECT_TRUE(!shown[3].visible && near(shown[3].at - shown[2].at, 2.0));
}

TEST_F(TrophiesTest, AfterSignOutTheListAndCountStillShowTheLastProfileUntilTheNextSignIn) {
  Start();
  Trophies().UnlockAchievement(2);
  run->scene.profiles->ResetCurrentProfile();
  // Asking about a single trophy depends on a signed-in user, while the list and the count below
  // keep their last contents.
  EXPECT_FALSE(Trophies().IsAchievementAlreadyUnlocked(2));
  EXPECT_EQ(Trophies().AchievementNumberString(), "1/5");
  EXPECT_TRUE((*Trophies().CombinedAchievementList())[1]->UnlockDate().has_value());
  EXPECT_FALSE(Trophies().LastAchievementUnlockedDescription());
  Trophies().UnlockAchievement(3);
  Saved(*run->scene.profiles, "8", "Newcomer");
  run->scene.profiles->LoadProfile("8");
  // The next sign-in refreshes the count, and trophy 3, unlocked while nobody was signed in, is
  // not credited to the newcomer.
  EXPECT_EQ(Trophies().AchievementNumberString(), "0/5");
  run->scene.profiles->LoadProfile("7");
  EXPECT_EQ(Unlocked(), std::vector<std::uint32_t>{2}) << "nothing was unlocked while signed out";
}

}  // namespace
}  // namespace profile_tests
