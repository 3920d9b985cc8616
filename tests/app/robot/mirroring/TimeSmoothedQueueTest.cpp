#include <gtest/gtest.h>

#include "app/robot/mirroring/TimeSmoothedQueueFloat.h"
#include "app/robot/mirroring/TimeSmoothedQueueVector2.h"
#include "app/robot/mirroring/TimeSmoothedQueueVector3.h"
#include "engine/core/Time.h"
#include "engine/testing/TestPlayer.h"

namespace quor {
namespace {

// Quarter-second frames keep every stamp exact in 32-bit floats, so the expectations below are exact.
class TimeSmoothedQueueTest : public ::testing::Test {
 protected:
  TimeSmoothedQueueTest() : player(0.25) { player.Step(); }

  // The frame clock as the queue reads it.
  static float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

  // Adds the values one frame apart, starting in the current frame.
  template <class Q, class T>
  void AddFrameByFrame(Q& queue, std::initializer_list<T> values) {
    bool first = true;
    for (const T& v : values) {
      if (!first) player.Step();
      first = false;
      queue.AddValue(v);
    }
  }

  engine::TestPlayer player;
};

TEST_F(TimeSmoothedQueueTest, ReadsAreZeroUntilTheRequiredValuesArrivedThenFollowTheNewestWhileTheDelayIsUnmeasured) {
  TimeSmoothedQueueFloat queue(2);
  EXPECT_FALSE(queue.HasValue());
  EXPECT_EQ(queue.CurrentValue(), 0.0f);
  EXPECT_TRUE(queue.IsQueueEnded());

  queue.AddValue(10);
  EXPECT_FALSE(queue.HasValue());
  EXPECT_EQ(queue.CurrentValue(), 0.0f);
  // The read position runs a second ahead until the delay is measured, so it is past the lone value.
  EXPECT_TRUE(queue.IsQueueEnded());

  player.Step();
  queue.AddValue(20);
  EXPECT_TRUE(queue.HasValue());
  // The unmeasured delay of -1 puts the read position a second ahead, past the newest stamp.
  EXPECT_EQ(queue.CurrentValue(), 20.0f);
  EXPECT_EQ(queue.CurrentValue(), 20.0f);
  // That read moved the newest stamp up to 1.25 s after the first value: a read whose position is
  // 1.0 s after the first value now lies four fifths of the way from the first to the second value.
  const float first = Now() - 0.25f;
  EXPECT_FLOAT_EQ(queue.GetValueAtTime(first), 18.0f);
}

TEST_F(TimeSmoothedQueueTest, TheThirdArrivalFixesTheDelayAndLaterReadsInterpolateThatFarBehind) {
  TimeSmoothedQueueFloat queue(2);
  const float first = Now();
  AddFrameByFrame(queue, {10.0f, 20.0f, 30.0f});  // stamps 0, 0.25, 0.5; delay 0.5
  EXPECT_EQ(queue.CurrentValue(), 10.0f);         // read position exactly at the first value
  EXPECT_EQ(queue.GetValueAtTime(first + 0.5f + 0.125f), 15.0f);
  EXPECT_EQ(queue.GetValueAtTime(first + 0.5f + 0.375f), 25.0f);

  player.Step();
  queue.AddValue(40.0f);  // the delay stays 0.5 from now on
  EXPECT_EQ(queue.CurrentValue(), 20.0f);
  EXPECT_EQ(queue.GetValueAtTime(first), 10.0f);  // before the first value
}

TEST_F(TimeSmoothedQueueTest, AStalledStreamHoldsItsNewestValueAndGlidesToTheNextArrivalFromTheLastRead) {
  TimeSmoothedQueueFloat queue(2);
  const float first = Now();
  AddFrameByFrame(queue, {10.0f, 20.0f, 30.0f});
  player.Step(4);  // now first + 1.5: read position 1.0, past the newest stamp 0.5
  EXPECT_EQ(queue.CurrentValue(), 30.0f);
  EXPECT_EQ(queue.CurrentValue(), 30.0f);  // the stamp stays at the read position
  EXPECT_FALSE(queue.IsQueueEnded());      // the read position sits on the moved stamp

  queue.AddValue(40.0f);  // stamp 1.5
  // Halfway between the moved stamp 1.0 and the new one, not between the old stamp 0.5 and 1.5.
  EXPECT_EQ(queue.GetValueAtTime(first + 0.5f + 1.25f), 35.0f);
  EXPECT_EQ(queue.GetValueAtTime(first + 0.5f + 1.0f), 30.0f);
}

TEST_F(TimeSmoothedQueueTest, TheQueueEndsAboutTheDelayAfterValuesStopArriving) {
  TimeSmoothedQueueFloat queue(2);
  AddFrameByFrame(queue, {1.0f, 2.0f, 3.0f});  // newest stamp 0.5, delay 0.5
  EXPECT_FALSE(queue.IsQueueEnded());
  player.Step(2);  // read position 0.5: at the newest stamp, not past it
  EXPECT_FALSE(queue.IsQueueEnded());
  player.Step();  // read position 0.75
  EXPECT_TRUE(queue.IsQueueEnded());
}

TEST_F(TimeSmoothedQueueTest, ResetForgetsTheValuesAndMeasuresTheDelayAnew) {
  TimeSmoothedQueueFloat queue(2);
  AddFrameByFrame(queue, {1.0f, 2.0f, 3.0f});
  queue.Reset();
  EXPECT_FALSE(queue.HasValue());
  EXPECT_TRUE(queue.IsQueueEnded());
  EXPECT_EQ(queue.CurrentValue(), 0.0f);

  player.Step();
  const float first = Now();
  AddFrameByFrame(queue, {100.0f, 200.0f});
  player.Step(3);
  queue.AddValue(300.0f);  // delay 1.0 this time: the third value came a second after the first
  EXPECT_EQ(queue.CurrentValue(), 100.0f);
  EXPECT_EQ(queue.GetValueAtTime(first + 1.0f + 0.125f), 150.0f);
}

TEST_F(TimeSmoothedQueueTest, QueuesThatNeedAtMostOneValueReadSafelyWhenEmptyOrHoldingOne) {
  TimeSmoothedQueueFloat none(0);
  EXPECT_TRUE(none.HasValue());
  EXPECT_EQ(none.CurrentValue(), 0.0f);  // nothing held, nothing to interpolate

  TimeSmoothedQueueFloat one(1);
  one.AddValue(7.0f);
  const float now = Now();
  EXPECT_EQ(one.GetValueAtTime(now + 0.5f), 7.0f);  // moves the lone stamp to 1.5
  // A read between the first value and the moved stamp has no second value to interpolate towards.
  EXPECT_EQ(one.GetValueAtTime(now - 0.5f), 7.0f);
  EXPECT_EQ(one.GetValueAtTime(now - 1.0f), 7.0f);  // read position 0: the first value
}

TEST_F(TimeSmoothedQueueTest, VectorQueuesInterpolatePerComponent) {
  TimeSmoothedQueueVector3 hips(2);
  TimeSmoothedQueueVector2 arm(2);
  const float first = Now();
  AddFrameByFrame(hips, {engine::Vector3{0, 0, 0}, engine::Vector3{4, -8, 2}, engine::Vector3{8, 8, 8}});
  EXPECT_EQ(hips.GetValueAtTime(first + 0.5f + 0.0625f), (engine::Vector3{1, -2, 0.5f}));
  EXPECT_EQ(TimeSmoothedQueueVector2(2).CurrentValue(), engine::Vector2::Zero());

  arm.AddValue({90, 45});
  player.Step();
  arm.AddValue({0, 0});
  EXPECT_EQ(arm.CurrentValue(), (engine::Vector2{0, 0}));
}

TEST(TimeSmoothedQueueLerp, TheFractionIsClampedToTheSpanBetweenTheTwoValues) {
  const TimeSmoothedQueueFloat f(2);
  const TimeSmoothedQueueVector2 v2(2);
  const TimeSmoothedQueueVector3 v3(2);
  struct Case {
    float t, expected;
  };
  for (const Case c : {Case{-0.5f, 2.0f}, Case{0.0f, 2.0f}, Case{0.25f, 3.0f}, Case{1.0f, 6.0f}, Case{3.0f, 6.0f}}) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(f.LerpValue(2.0f, 6.0f, c.t), c.expected);
    EXPECT_EQ(v2.LerpValue({2, -2}, {6, -6}, c.t), (engine::Vector2{c.expected, -c.expected}));
    EXPECT_EQ(v3.LerpValue({2, 0, -2}, {6, 0, -6}, c.t), (engine::Vector3{c.expected, 0, -c.expected}));
  }
}

}  // namespace
}  // namespace quor
