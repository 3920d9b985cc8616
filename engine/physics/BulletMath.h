#pragma once

// Conversions between the engine's math types and Bullet's, and the finiteness checks that keep
// bad numbers out of Bullet. Included by the physics sources only, so that Bullet's headers stay
// out of the engine's public headers.

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_detail {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A rotation Bullet can take: finite and far enough from zero length to be normalized.
inline bool IsUsableRotation(Quaternion q) {
  return IsFinite(q) && Quaternion::Dot(q, q) > 1e-12f && std::isfinite(Quaternion::Dot(q, q));
}

}  // namespace engine::physics_detail
