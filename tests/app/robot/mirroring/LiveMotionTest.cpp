#include "app/robot/mirroring/LiveMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kRad = std::numbers::pi_v<float> / 180.0f;

// Hips 0.26 m apart, the body turned by `yaw` degrees about the vertical (as the pose generator
// turns it): the left hip's world position, the right hip being its mirror through the origin.
engine::Vector3 LeftHip(float yaw) { return {0.13f * std::cos(yaw * kRad), 0, -0.13f * std::sin(yaw * kRad)}; }
engine::Vector3 RightHip(float yaw) {
  const engine::Vector3 l = LeftHip(yaw);
  return {-l.x, 0, -l.z};
}

TEST(LiveMotion, TheFacingCheckPassesBelow35DegreesFromTheCameraAndForHipsOnTopOfEachOther) {
  struct Case {
    float yaw;
    bool faces;
  };
  for (const Case c : {Case{0, true}, Case{34, true}, Case{-34, true}, Case{36, false}, Case{-36, false},
                       Case{90, false}, Case{180, false}}) {
    EXPECT_EQ(quor::LiveMotion::Faces(LeftHip(c.yaw), RightHip(c.yaw)), c.faces) << c.yaw;
  }
  // No hip line to face along: counted as facing.
  EXPECT_TRUE(quor::LiveMotion::Faces({0.1f, 0, 0.2f}, {0.1f, 0.5f, 0.2f}));
}

TEST(LiveMotion, TheSignedAngleOfTheHipLineIsPositiveForZAtOrAboveZeroAndZeroForNoLine) {
  EXPECT_FLOAT_EQ(quor::LiveMotion::SignedAngle({1, 0, 0}), 0);
  EXPECT_NEAR(quor::LiveMotion::SignedAngle({0, 0, 1}), 90, 1e-4);
  EXPECT_NEAR(quor::LiveMotion::SignedAngle({0, 0, -1}), -90, 1e-4);
  EXPECT_NEAR(quor::LiveMotion::SignedAngle({-1, 0, 0}), 180, 1e-4);
  EXPECT_NEAR(quor::LiveMotion::SignedAngle({-1, 0, -0.0f}), 180, 1e-4);
  EXPECT_NEAR(quor::LiveMotion::SignedAngle(LeftHip(120) - RightHip(120)), -120, 1e-3);
  EXPECT_FLOAT_EQ(quor::LiveMotion::SignedAngle({0, 3, 0}), 0);
}

}  // namespace
