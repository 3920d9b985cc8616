#pragma once

#include <concepts>

#include "engine/math/Vector3.h"

namespace quor {

// A landmark of the pose tracker, world or normalised image: anything with x, y and z, read either as
// fields or as accessors.
template <class L>
concept PoseLandmark = requires(const L& l) {
  { l.x } -> std::convertible_to<float>;
  { l.y } -> std::convertible_to<float>;
  { l.z } -> std::convertible_to<float>;
}
|| requires(const L& l) {
  { l.x() } -> std::convertible_to<float>;
  { l.y() } -> std::convertible_to<float>;
  { l.z() } -> std::convertible_to<float>;
};

// A plain x, y, z triple as stored in user-action files.
class StrippedVector3 {
 public:
  float X = 0;
  float Y = 0;
  float Z = 0;

  StrippedVector3() = default;
  StrippedVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

  bool operator==(const StrippedVector3&) const = default;
};

namespace detail {
template <PoseLandmark L>
engine::Vector3 LandmarkXYZ(const L& l) {
  if constexpr (requires { l.x(); }) {
    return {static_cast<float>(l.x()), static_cast<float>(l.y()), static_cast<float>(l.z())};
  } else {
    return {static_cast<float>(l.x), static_cast<float>(l.y), static_cast<float>(l.z)};
  }
}
}  // namespace detail

// A new vector with the landmark's x, y and z.
template <PoseLandmark L>
StrippedVector3 ToStrippedVector3(const L& landmark) {
  const engine::Vector3 v = detail::LandmarkXYZ(landmark);
  return {v.x, v.y, v.z};
}

// The engine vector with the same x, y and z.
inline engine::Vector3 ToVector3(const StrippedVector3& v) { return {v.X, v.Y, v.Z}; }

// The engine vector with the landmark's x, y and z.
template <PoseLandmark L>
engine::Vector3 ToVector3(const L& landmark) {
  return detail::LandmarkXYZ(landmark);
}

}  // namespace quor
