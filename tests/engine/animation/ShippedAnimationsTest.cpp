/*
 * Loads the animator controllers and skeletons from the app's assets folder and checks that the
 * names, clip order and timings the app relies on are there. The animator tests load a controller
 * onto a new object, then play states or set parameters and follow the changes by state name. The
 * skeleton tests load a character and start its animations on track 0. A log watcher, where a test
 * reads it, also turns a warning or error during loading or playing into a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/RectTransform.h"
#include "support/LogWatcher.h"

using namespace engine;

namespace {

// The app's assets folder, from this file's place in the source tree.
std::filesystem::path Assets() { return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets"; }

// An animator of the app's assets on a fresh object, stepped at 50 frames a second.
class ShippedAnimator : public ::testing::Test {
 protected:
  // EXPECT_TRUE and not ASSERT_TRUE, because the ASSERT macros return without a value and cannot
  // be used in a function that returns one. A test therefore goes on after a failed load.
  Animator& Load(const std::string& file) {
    auto& a = CreateObject("avatar").AddComponent<Animator>();
    EXPECT_TRUE(a.LoadController(Assets() / "Animators" / file));
    return a;
  }
  // Steps until the state changes (at most 10 s) and returns the new state's name.
  std::string NextState(Animator& a) {
    // Copied before stepping, so that the old name remains to compare with. Since names are
    // compared, a state that restarts itself does not count as a change.
    std::string from = a.GetCurrentAnimatorStateInfo(0).name;
    player.StepUntil([&] { return a.GetCurrentAnimatorStateInfo(0).name != from; }, 500);
    return a.GetCurrentAnimatorStateInfo(0).name;
  }

  TestPlayer player{0.02};
  // Built before a test's body runs, so it also sees what Load logs.
  testing_support::LogWatcher log;
};

TEST_F(ShippedAnimator, TheBoxingFighterHasEveryStateTheMatchPlaysAndItsClipTable) {
  Animator& a = Load("BoxingFighter.json");
  const char* states[] = {"None",          "LeftHit1",      "LeftHit2",       "RightHit1",      "RightHit2",
                          "SuperHit",      "ParryRightDX1", "ParryRightDX2",  "ParryRightSX1",  "ParryRightSX2",
                          "EnemyLeftHit1", "EnemyLeftHit2", "EnemyRightHit1", "EnemyRightHit2", "Parry1",
                          "Parry2",        "Stunned",       "hit_boxe",       "win_game",       "lose_game",
                          "special_boxe"};
  for (const char* s : states) {
    // Play switches without a step, so the name can be read straight away. A state missing from
    // the file would leave the previous name in place and log a warning.
    a.Play(s, 0, 0);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, s);
  }
  // The match reads clip lengths by index: these are the clips its table names.
  auto clips = a.AnimationClips();
  // Stops the test here if there are too few clips, since the table reads up to index 16.
  ASSERT_GE(clips.size(), 17u);
  // Indices 5 and 6 are left out, so their clips are checked only for a length above 0.
  const std::vector<std::pair<size_t, const char*>> table = {
      {0, "LeftHit1"},        {1, "LeftHit2"},       {2, "RightHit1"},      {3, "RightHit2"},
      {4, "SuperHit"},        {7, "ParryRightDX1"},  {8, "ParryRightDX2"},  {9, "ParryRightSX1"},
      {10, "ParryRightSX2"},  {11, "EnemyLeftHit1"}, {12, "EnemyLeftHit2"}, {13, "EnemyRightHit1"},
      {14, "EnemyRightHit2"}, {15, "Parry1"},        {16, "Parry2"}};
  for (auto [index, name] : table) EXPECT_EQ(clips[index].name, name) << "clip " << index;
  for (const auto& c : clips) EXPECT_GT(c.length, 0) << c.name;
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ShippedAnimator, AHitFighterLeavesHitBoxeOnItsOwnForStunnedOrNone) {
  Animator& a = Load("BoxingFighter.json");
  // The bool picks the way out of "hit_boxe": true leads to Stunned, false to None. It has to be
  // set before the state ends.
  a.SetBool("Stunned", true);
  a.Play("Stunned");
  // Time 0 starts the state from its beginning. Play acts at once, so NextState takes "hit_boxe"
  // as the state to leave.
  a.Play("hit_boxe", 0, 0);
  EXPECT_EQ(NextState(a), "Stunned");
  a.SetBool("Stunned", false);
  a.Play("hit_boxe", 0, 0);
  EXPECT_EQ(NextState(a), "None");
  a.Play("special_boxe", 0, 0);
  EXPECT_EQ(NextState(a), "None");
}

TEST_F(ShippedAnimator, TheHomeRobotFollowsItsStatusAndComesBackFromATapOrAStretch) {
  Animator& a = Load("HomeRobot.json");
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Disconnected");
  // The order matters, as each row starts from the state of the row before. 7 shows that a status
  // above 3 also gives Ready, and 0 brings the robot back to where it began.
  const std::vector<std::pair<int, const char*>> statuses = {
      {1, "Searching"}, {2, "Connected"}, {3, "Ready"}, {7, "Ready"}, {0, "Disconnected"}};
  for (auto [status, state] : statuses) {
    a.SetInteger("Status", status);
    a.SetTrigger("Transition");
    player.Step();
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, state) << status;
  }
  // The loop ended in Disconnected; the robot must be in Ready again, because that is where Tap
  // and Stretch are expected to return.
  a.SetInteger("Status", 3);
  a.SetTrigger("Transition");
  player.Step();
  for (const char* once : {"Tap", "Stretch"}) {
    a.SetTrigger(once);
    player.Step();
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, once);
    // With the trigger cleared, nothing is left to start the same state again, and the next change
    // is the way back.
    a.ResetTrigger(once);
    EXPECT_EQ(NextState(a), "Ready");
  }
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ShippedAnimator, TheRealTimeRobotWalksWhileMovingAndStretchesOnATrigger) {
  Animator& a = Load("RealTimeRobot.json");
  a.SetBool("Moving", true);
  // One damped call brings "Speed" only part of the way to 0.5; the robot is expected to walk all
  // the same.
  a.SetFloat("Speed", 0.5f, 0.2f, 0.02f);
  player.Step();
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Walk");
  a.SetTrigger("Stretch");
  player.Step();
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Stretch");
  a.ResetTrigger("Stretch");
  // "Moving" is still true, so the stretch must lead to Walk with no frame of Idle between, as
  // NextState returns the first new state it sees.
  EXPECT_EQ(NextState(a), "Walk");
  a.SetBool("Moving", false);
  player.Step();
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Idle");
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// The name serves as folder, file name, object name and test name, so it may hold only letters,
// digits and underscores, as GoogleTest requires of parameter names.
struct ShippedSkeleton {
  const char* name;
  std::vector<std::string> animations;
};

class ShippedSkeletonHas : public ::testing::TestWithParam<ShippedSkeleton> {};

TEST_P(ShippedSkeletonHas, EveryAnimationTheAppPlays) {
  const ShippedSkeleton& c = GetParam();
  TestPlayer player;
  testing_support::LogWatcher log;
  auto& o = CurrentWorld().CreateObject<RectTransform>(c.name);
  auto& graphic = o.AddComponent<SkeletonGraphic>();
  ASSERT_TRUE(graphic.LoadSkeleton(Assets() / "Skeletons" / c.name / (std::string(c.name) + ".json")));
  for (const std::string& name : c.animations) {
    auto entry = graphic.AnimationState().SetAnimation(0, name, false);
    // An unknown animation gives a null entry; the assertion ends the test before the entry is
    // used.
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_GT(entry->AnimationDuration(), 0) << name;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Characters, ShippedSkeletonHas,
                         ::testing::Values(ShippedSkeleton{"CodingCharacter", {"appear", "idle", "disappear_add"}},
                                           ShippedSkeleton{"SuperHitButton", {"appear", "loop", "disappear"}},
                                           ShippedSkeleton{"SuperHitParticles", {"appear", "loop", "disappear_add"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ShippedSkeleton, TheSuperHitButtonFillsOverTheChargeTimeAtTheMatchsPace) {
  // The match sets the buttons' pace to 60 / charge seconds and plays "appear" once: it must
  // complete when the charge does.
  TestPlayer player(0.02);
  auto& graphic = CurrentWorld().CreateObject<RectTransform>("button").AddComponent<SkeletonGraphic>();
  ASSERT_TRUE(graphic.LoadSkeleton(Assets() / "Skeletons" / "SuperHitButton" / "SuperHitButton.json"));
  const float chargeSeconds = 8;
  graphic.timeScale(60 / chargeSeconds);
  auto appear = graphic.AnimationState().SetAnimation(0, "appear", false);
  // The pace is 60 / 8 = 7.5. After 399 frames, 7.98 s, the animation stands at 59.85 s and must
  // not be complete; frame 400 brings it to 60 s. The animation's length therefore has to lie
  // between these two values.
  player.Step(399);
  EXPECT_FALSE(appear->IsComplete());
  player.Step();
  EXPECT_TRUE(appear->IsComplete());
}

}  // namespace
