#include "app/robot/mirroring/LiveMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace quor {

namespace {

// The frame clock as the queues stamp it.
float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

}  // namespace

LiveMotion::LiveMotion() = default;

void LiveMotion::Reset() {
  leftArm_.Reset();
  rightArm_.Reset();
  hipVector_.Reset();
  hipVector2D_.Reset();
  spinTimer_ = 0;
  moveTimer_ = 0;
  position_ = 0;
  firstMovement_ = false;
}

float LiveMotion::SignedAngle(engine::Vector3 v) {
  const float length = std::sqrt(v.x * v.x + v.z * v.z);
  if (length <= 0) return 0;
  const float a = std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
  // A z of -0 counts as z >= 0, so a vector along -x reads +180 whatever the sign of its zero.
  return v.z >= 0 ? a : -a;
}

bool LiveMotion::Faces(engine::Vector3 leftHip, engine::Vector3 rightHip) {
  // The normal of the hip line in the ground plane, pointing where the user faces.
  const engine::Vector3 n = ArmAngles::Normalized({-(leftHip.z - rightHip.z), 0, leftHip.x - rightHip.x});
  if (n.x == 0 && n.z == 0) return true;
  return std::acos(std::clamp(n.z, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg < FacingAngle;
}

void LiveMotion::Add(const Sample& s) {
  const engine::Vector3 right = ArmAngles::Normalized(s.rightShoulder - s.rightWrist);
  const engine::Vector3 left = ArmAngles::Normalized(s.leftShoulder - s.leftWrist);
  // Only the hips' ground-plane directions count; the samples themselves are shared with the
  // recorder and are left as they came.
  const engine::Vector3 leftHip{s.leftHip.x, 0, s.leftHip.z};
  const engine::Vector3 rightHip{s.rightHip.x, 0, s.rightHip.z};
  hipVector_.AddValue(leftHip - rightHip);
  hipVector2D_.AddValue(std::fabs(s.rightHip2DX - s.leftHip2DX));
  const ArmAngles r = ArmAngles::Of(right);
  const ArmAngles l = ArmAngles::Of(left);
  // Turned too far from the camera, the tracker's arm depth is unreliable: the servos hold.
  if (Faces(leftHip, rightHip)) {
    leftArm_.AddValue({l.yaw, l.pitch});
    rightArm_.AddValue({r.yaw, r.pitch});
  }
}

std::optional<RobotRotation> LiveMotion::DetectTurn(float clock, float rotation360time) {
  const float now = Now();
  if (!hipVector_.HasValue() || now < spinTimer_) return std::nullopt;
  const float aNow = SignedAngle(hipVector_.GetValueAtTime(now));
  const float aPast = SignedAngle(hipVector_.GetValueAtTime(now - SpinThresholdTime));
  float d = std::fmod(aPast - aNow, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  if (std::fabs(d) < SpinAngle) return std::nullopt;
  spinTimer_ = now + rotation360time;
  return RobotRotation(clock, clock + rotation360time, d >= 0 ? 1.0f : -1.0f, true);
}

std::optional<RobotRotation> LiveMotion::DetectStep(float clock, float movementTime) {
  if (!hipVector2D_.HasValue()) return std::nullopt;
  const float now = Now();
  const float w = hipVector2D_.CurrentValue();
  if (!firstMovement_) {
    position_ = w;
    firstMovement_ = true;
  }
  // During a drive the reference follows the user, so the next step is measured from where they stand.
  if (now < moveTimer_) {
    position_ = w;
    return std::nullopt;
  }
  const float f = SignedAngle(hipVector_.CurrentValue());
  if (f > StepFacingAngle || f < -StepFacingAngle || std::fabs(position_ - w) < StepWidth) return std::nullopt;
  const float direction = position_ - w >= 0 ? 1.0f : -1.0f;
  moveTimer_ = now + movementTime;
  position_ = w;
  return RobotRotation(clock, clock + movementTime, direction, false);
}

std::optional<ArmChannels> LiveMotion::Arms() {
  if (!leftArm_.HasValue()) return std::nullopt;
  const engine::Vector2 left = leftArm_.CurrentValue();
  const engine::Vector2 right = rightArm_.CurrentValue();
  return ArmChannels{left.x, left.y, right.y, right.x};
}

}  // namespace quor
