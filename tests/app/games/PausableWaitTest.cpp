#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/PausableWait.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

using Morvane::Quor::Boxing::BoxingGameManager;
using Morvane::Quor::Boxing::PausableWait;

namespace {

// A routine owner that notes the frame in which its wait ended.
class Waiter : public engine::Component {
 public:
  std::optional<int64_t> endedAt;
  engine::Routine Wait(float seconds, bool useCondition) {
    co_await PausableWait::Wait(seconds, useCondition);
    endedAt = engine::Time::FrameCount();
  }
  engine::Routine RealTime(int milliseconds) {
    co_await engine::Task<>::Delay(milliseconds);
    endedAt = engine::Time::FrameCount();
  }
  engine::Routine EngineTime(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    endedAt = engine::Time::FrameCount();
  }
};

// Frames of 0.02 s, a match manager (unless a test removes it) and a waiter, one frame run.
class PausableWaitTest : public ::testing::Test {
 protected:
  PausableWaitTest() : player(0.02) {
    match = &engine::CreateObject("match").AddComponent<BoxingGameManager>();
    waiter = &engine::CreateObject("waiter").AddComponent<Waiter>();
    player.Step();
  }
  // Frames that passed between the start of the wait and its end.
  int64_t FramesTaken(int64_t startedAt) const { return waiter->endedAt.value_or(-1) - startedAt; }

  engine::TestPlayer player;
  BoxingGameManager* match = nullptr;
  Waiter* waiter = nullptr;
};

TEST_F(PausableWaitTest, AWaitEndsAtTheFirstStepAfterItsTimeWasCountedTheStartingStepIncluded) {
  struct Case {
    float seconds;
    int64_t frames;  // frames from the start to the end
  };
  // The step in which the wait begins counts 0.02 s already: 0.02 s ends one frame later, not two.
  for (const Case c : {Case{0.02f, 1}, Case{0.04f, 2}, Case{0.03f, 2}, Case{0.05f, 3}}) {
    SCOPED_TRACE(c.seconds);
    waiter->endedAt.reset();
    const int64_t start = engine::Time::FrameCount();
    waiter->StartRoutine(waiter->Wait(c.seconds, false));
    ASSERT_TRUE(player.StepUntil([&] { return waiter->endedAt.has_value(); }, 20));
    EXPECT_EQ(FramesTaken(start), c.frames);
  }
}

TEST_F(PausableWaitTest, ZeroAndNegativeWaitsEndAtOnceWithoutAFrame) {
  for (float seconds : {0.0f, -1.0f}) {
    waiter->endedAt.reset();
    const int64_t start = engine::Time::FrameCount();
    waiter->StartRoutine(waiter->Wait(seconds, true));
    ASSERT_TRUE(waiter->endedAt.has_value()) << seconds;
    EXPECT_EQ(FramesTaken(start), 0);
  }
}

TEST_F(PausableWaitTest, APauseHoldsTheWaitAndATransitionHoldsItOnlyWhenAsked) {
  // Started while paused: nothing counts until the pause ends.
  match->GamePaused(true);
  const int64_t start = engine::Time::FrameCount();
  waiter->StartRoutine(waiter->Wait(0.04f, false));
  player.Step(10);
  EXPECT_FALSE(waiter->endedAt.has_value());
  match->GamePaused(false);
  ASSERT_TRUE(player.StepUntil([&] { return waiter->endedAt.has_value(); }, 20));
  // The starting step and the ten paused frames count nothing; two counted frames, then the end.
  EXPECT_EQ(FramesTaken(start), 10 + 3);

  // A transition holds the condition wait and not the plain one.
  match->Transitioning(true);
  waiter->endedAt.reset();
  auto& other = engine::CreateObject("other").AddComponent<Waiter>();
  waiter->StartRoutine(waiter->Wait(0.04f, true));
  other.StartRoutine(other.Wait(0.04f, false));
  player.Step(5);
  EXPECT_TRUE(other.endedAt.has_value());
  EXPECT_FALSE(waiter->endedAt.has_value());
  match->Transitioning(false);
  EXPECT_TRUE(player.StepUntil([&] { return waiter->endedAt.has_value(); }, 20));
}

TEST_F(PausableWaitTest, WithNoMatchManagerTheWaitRunsUnpaused) {
  engine::Destroy(match->GetSceneObject());
  player.Step();
  ASSERT_EQ(BoxingGameManager::Instance(), nullptr);
  const int64_t start = engine::Time::FrameCount();
  waiter->StartRoutine(waiter->Wait(0.04f, true));
  ASSERT_TRUE(player.StepUntil([&] { return waiter->endedAt.has_value(); }, 20));
  EXPECT_EQ(FramesTaken(start), 2);
}

TEST_F(PausableWaitTest, RealTimeAndEngineTimeWaitsAreNotHeldByThePause) {
  match->GamePaused(true);
  int64_t start = engine::Time::FrameCount();
  waiter->StartRoutine(waiter->RealTime(100));
  ASSERT_TRUE(player.StepUntil([&] { return waiter->endedAt.has_value(); }, 20));
  EXPECT_EQ(FramesTaken(start), 5);

  // Engine time follows the time scale, which the match's pause leaves alone; a scale of 0 holds it.
  waiter->endedAt.reset();
  start = engine::Time::FrameCount();
  waiter->StartRoutine(waiter->EngineTime(0.1f));
  ASSERT_TRUE(player.StepUntil([&] { return waiter->endedAt.has_value(); }, 20));
  EXPECT_EQ(FramesTaken(start), 5);
  EXPECT_TRUE(match->GamePaused());
}

}  // namespace
