/*
 * Turns an arm's direction into servo pitch and yaw: Normalized prepares the vector, and Of reads
 * both angles from it and fades the yaw as the pitch steepens.
 */
#include "app/robot/mirroring/ArmAngles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quor {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// An angle in degrees brought into 0..360, then above 180 moved down by 360, then clamped.
float Wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return std::clamp(a, -170.0f, 170.0f);
}

}  // namespace

engine::Vector3 ArmAngles::Normalized(engine::Vector3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length <= 1e-5f) return {0, 0, 0};
  return {v.x / length, v.y / length, v.z / length};
}

ArmAngles ArmAngles::Of(engine::Vector3 direction) {
  if (direction.x == 0 && direction.y == 0 && direction.z == 0) return {};
  // The inner clamp keeps rounding past 1 from turning asin into NaN.
  const float pitch = Wrapped(-std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * kDegrees);
  const float yaw = Wrapped(std::atan2(direction.x, direction.z) * kDegrees);
  // At pitch 40 half the yaw remains, so 60 becomes 30; from 80 either way it is 0.
  return {pitch, yaw - yaw * std::min(std::fabs(pitch) / 80.0f, 1.0f)};
}

}  // namespace quor
