/*
 * Drives a home avatar frame by frame at 0.02 s and checks how it scales with the screen, when it
 * stretches and what its delayed work does after destruction. The fixture puts an animator and the
 * robot on one object, and the tests steer the robot while reading the results back from the
 * animator, the transform or the log. Time moves only when the player steps, so every count
 * depends on the number of frames run before it.
 */
#include <gtest/gtest.h>

#include "app/shell/home/HomeRobot.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenDriver.h"
#include "support/LogWatcher.h"

namespace {

// An avatar whose animator enters a short "Stretch" state on each stretch trigger.
constexpr const char* kController = R"({
  "parameters": [{"name": "Status", "type": "int", "default": 0}, {"name": "Transition", "type": "trigger"},
                 {"name": "Tap", "type": "trigger"}, {"name": "Stretch", "type": "trigger"}],
  "clips": [{"name": "Idle", "length": 1, "targets": []}, {"name": "Stretch", "length": 0.1, "targets": []}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "Idle", "loop": true}, {"name": "Stretch", "clip": "Stretch"}],
              "transitions": [{"from": "*", "to": "Stretch", "canTransitionToSelf": false,
                               "conditions": [{"parameter": "Stretch", "mode": "if"}]},
                              {"from": "Stretch", "to": "Idle", "exitTime": 1, "conditions": []}]}]
})";

class HomeRobotTest : public ::testing::Test {
 protected:
  HomeRobotTest() {
    auto& object = engine::CreateObject("Home robot");
    animator = &object.AddComponent<engine::Animator>(
        [](engine::Animator& a) { a.Controller(engine::AnimatorController::Parse(kController, "test")); });
    // Both ends of the range are 2, which fixes the pause between stretches and makes exact counts
    // possible.
    robot = &object.AddComponent<quor::HomeRobot>([](quor::HomeRobot& r) { r.fields.stretchTimeRange = {2, 2}; });
    player.Step();
  }

  // Runs this many seconds and counts the entries into the stretch state.
  int StretchesIn(double seconds) {
    // Counts rising edges, not frames: the 0.1 s clip spans several frames but adds one entry.
    // `inside` starts false on each call, so a stretch already under way on the first frame counts
    // as an entry.
    int entries = 0;
    bool inside = false;
    // Adding 0.5 rounds to the nearest frame, so 4.0 s gives 200 even if the division lands just
    // below it.
    const int frames = static_cast<int>(seconds / 0.02 + 0.5);
    for (int i = 0; i < frames; ++i) {
      player.Step();
      const bool now = animator->GetCurrentAnimatorStateInfo(0).IsName("Stretch");
      if (now && !inside) ++entries;
      inside = now;
    }
    return entries;
  }

  engine::TestPlayer player{0.02};
  testing_support::LogWatcher log;
  engine::Animator* animator = nullptr;
  quor::HomeRobot* robot = nullptr;
};

TEST_F(HomeRobotTest, TheScaleFollowsTheScreensShape) {
  struct Case {
    float aspect;
    bool unclamped;
    float scale;
  };
  // Between aspects 1.333 and 2.164 the scale falls linearly from 1.4 to 1.0. For 1.778, (1.778 -
  // 1.333) / 0.831 = 0.535, and 1.4 - 0.4 * 0.535 = 1.186. Outside that span the scale is held,
  // unless unclamped: 0.75 then continues the line to 1.681.
  const Case cases[] = {{4.0f / 3.0f, false, 1.4f},  {2.1641026f, false, 1.0f}, {2.5f, false, 1.0f},
                        {1.7777778f, false, 1.186f}, {0.75f, false, 1.4f},      {0.75f, true, 1.681f}};
  for (const Case& c : cases) {
    robot->fields.unclampedScale = c.unclamped;
    EXPECT_NEAR(robot->ScaleForAspect(c.aspect), c.scale, 0.001f) << c.aspect;
  }
  // The simulated screen is 1920 x 1080.
  robot->fields.unclampedScale = false;
  robot->UpdateAspectScale();
  EXPECT_NEAR(robot->GetTransform().LocalScale().x, 1.186f, 0.001f);
}

TEST_F(HomeRobotTest, AStretchingStateStretchesHalfASecondInThenEveryPauseAndALowerStateEndsIt) {
  robot->SetStatus(3);
  EXPECT_EQ(StretchesIn(0.45), 0);
  EXPECT_EQ(StretchesIn(0.1), 1) << "the first stretch after 0.5 s";
  EXPECT_EQ(StretchesIn(4.0), 2) << "then one every 2 s";
  robot->SetStatus(1);
  // Six seconds would hold several 2 s pauses, so a routine still running would show up.
  EXPECT_EQ(StretchesIn(6.0), 0);
}

TEST_F(HomeRobotTest, ASecondStretchingStateReplacesTheFirstStretchingRoutine) {
  robot->SetStatus(3);
  StretchesIn(1.0);
  robot->SetStatus(4);
  // Entries are due at about 0.5, 2.5, 4.5, 6.5 and 8.5 s after the second call. A surviving first
  // routine would add its own.
  EXPECT_EQ(StretchesIn(10.0), 5) << "0.5 s in and every 2 s: one routine, not two";
}

TEST_F(HomeRobotTest, ATriggerIsResetAQuarterSecondLaterButNotAfterTheAvatarIsGone) {
  robot->SetStatus(1);
  EXPECT_EQ(animator->GetInteger("Status"), 1);
  robot->SetTrigger("Tap");
  // The avatar goes while the trigger's reset is still pending. The 0.5 s that follow outlast the
  // quarter second, so a reset touching the dead animator could log its error. `robot` and
  // `animator` must not be used after this.
  engine::Destroy(robot->GetSceneObject());
  player.StepSeconds(0.5);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
