/*
 * Checks that a curve passes through its keys with the keys' tangents, and that it holds the first
 * value before the keys and the last value after them. Curves come from the presets or from
 * explicit keys, given as time, value, arriving slope and leaving slope, and Evaluate is compared
 * at chosen times. The remaining tests pin down the answers for no keys, a single key, NaN,
 * coinciding times and infinite tangents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/curves/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct Sample {
  float time;
  float expected;
};

TEST(AnimationCurveTest, TheEaseInOutPresetFollowsTheSmoothStepAndHoldsItsEndsOutsideTheKeys) {
  AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // The smooth step is 3t^2 - 2t^3: at 0.25 it gives 0.1875 - 0.03125 = 0.15625, and at 0.75 it
  // gives 1.6875 - 0.84375 = 0.84375.
  const Sample samples[] = {{-5, 0},           {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f},
                            {0.75f, 0.84375f}, {1, 1}, {1.1f, 1},         {1e9f, 1}};
  for (const auto& s : samples) {
    SCOPED_TRACE(s.time);
    EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-6f);
  }
}

TEST(AnimationCurveTest, PresetsCoverOtherRangesAndDegenerateSpans) {
  AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
  // A quarter of the way from 1 to 3 gives a quarter of the rise: 10 + 0.25 * 10 = 12.5.
  EXPECT_NEAR(linear.Evaluate(1.5f), 12.5f, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(2), 15, 1e-5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(0), 10);
  EXPECT_FLOAT_EQ(linear.Evaluate(4), 20);
  // Descending eases are mirrored.
  AnimationCurve down = AnimationCurve::EaseInOut(0, 1, 2, 0);
  // Time 0.5 is a quarter of the span from 0 to 2, so the curve has fallen by the smooth step's
  // value at 0.25.
  EXPECT_NEAR(down.Evaluate(0.5f), 1 - 0.15625f, 1e-6f);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.4f), 3);
  // A preset whose two times coincide is one key: constant everywhere.
  AnimationCurve point = AnimationCurve::Linear(1, 4, 1, 8);
  EXPECT_EQ(point.Length(), 1);
  EXPECT_FLOAT_EQ(point.Evaluate(0), 4);
  EXPECT_FLOAT_EQ(point.Evaluate(2), 4);
}

TEST(AnimationCurveTest, TangentsAreSlopesPerTimeUnitOnSegmentsOfAnyLength) {
  // Three keys on uneven spans; the curve leaves and reaches each key with the key's tangent.
  AnimationCurve curve({Keyframe{0, 0, 0, 3}, Keyframe{0.5f, 1, -1, -1}, Keyframe{2.5f, 0.2f, 0.5f, 0}});
  // Slopes are measured as one-sided differences over this step. The tolerance of 0.02 leaves room
  // for the curve's bend within the step and for float rounding.
  const float h = 1e-3f;
  EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 3, 0.02f);
  EXPECT_NEAR((curve.Evaluate(0.5f) - curve.Evaluate(0.5f - h)) / h, -1, 0.02f);
  EXPECT_NEAR((curve.Evaluate(0.5f + h) - curve.Evaluate(0.5f)) / h, -1, 0.02f);
  EXPECT_NEAR((curve.Evaluate(2.5f) - curve.Evaluate(2.5f - h)) / h, 0.5f, 0.02f);
  // The curve passes through every key.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 0.2f);
  // Equal tangents matching the chord give a straight line.
  AnimationCurve straight({Keyframe{0, 0, 0, 0.5f}, Keyframe{2, 1, 0.5f, 0}});
  // The chord rises 1 over 2 time units, a slope of 0.5 like both tangents, so time 0.5 gives
  // 0.25.
  EXPECT_NEAR(straight.Evaluate(0.5f), 0.25f, 1e-6f);
}

TEST(AnimationCurveTest, AnOvershootingCurveRisesAboveItsEndValueBeforeSettling) {
  AnimationCurve curve({Keyframe{0, 0, 0, 0}, Keyframe{0.7f, 1.2f, 0, 0}, Keyframe{1, 1, 0, 0}});
  EXPECT_NEAR(curve.Evaluate(0.7f), 1.2f, 1e-6f);
  // Halfway between 1.2 and 1 with flat tangents the value is 1.1, still above the end value.
  EXPECT_GT(curve.Evaluate(0.85f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.3f), 1.0f);
}

TEST(AnimationCurveTest, AnInfiniteTangentHoldsTheSegmentAtItsFirstValue) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinity is the first key's leaving slope. The hold ends at the next key's own time, where
  // the value jumps to 5.
  AnimationCurve stepped({Keyframe{0, 2, 0, inf}, Keyframe{1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 2);
  EXPECT_FLOAT_EQ(stepped.Evaluate(1), 5);
}

TEST(AnimationCurveTest, EmptySingleAndNaNInputsAreDefined) {
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  AnimationCurve single({Keyframe{3, 7, 1, 1}});
  EXPECT_FLOAT_EQ(single.Evaluate(-1), 7);
  EXPECT_FLOAT_EQ(single.Evaluate(10), 7);
  // A NaN time gives the first key's value instead of spreading into the result.
  EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 4, 1, 9).Evaluate(std::nanf("")), 4);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndADuplicateTimeIsRefused) {
  const float nan = std::nanf("");
  // The keys are given out of order on purpose; the constructor sorts them.
  AnimationCurve curve({Keyframe{1, 1, 0, 0}, Keyframe{nan, 9, 0, 0}, Keyframe{0, 0, 0, 0}});
  ASSERT_EQ(curve.Length(), 2);  // the NaN-timed key is left out
  EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0);
  // AddKey returns the index at which the key lands, or -1 if it is refused. Time 0.5 lands
  // between 0 and 1 at index 1, and time 2 later goes after the three keys held by then.
  EXPECT_EQ(curve.AddKey({0.5f, 2, 0, 0}), 1);
  EXPECT_EQ(curve.AddKey({0.5f, 3, 0, 0}), -1);
  EXPECT_EQ(curve.AddKey({nan, 3, 0, 0}), -1);
  EXPECT_EQ(curve.AddKey({2, 0, 0, 0}), 3);
  // The refused key with value 3 did not replace the earlier one.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
  // Two keys given at one time step there: the later one holds from that time on.
  AnimationCurve jump({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{1, 5, 0, 0}, Keyframe{2, 5, 0, 0}});
  // The constructor accepts coinciding times, which AddKey refuses. Up to time 1 the segment still
  // heads for the first key of the pair.
  EXPECT_NEAR(jump.Evaluate(0.999f), 1, 1e-3f);
  EXPECT_FLOAT_EQ(jump.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(jump.Evaluate(1.5f), 5);
}

}  // namespace
