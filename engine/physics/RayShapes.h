#pragma once

// Exact ray tests against the primitive shapes. Internal to the physics sources.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// What an exact test against a shape found.
enum class ShapeHit { NotPrimitive, Hit, Miss };

// Whether `point` lies strictly inside a sphere, box or capsule placed at `pose` (false for other
// shapes, which have no inside).
bool InsidePrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& point);

// Where the segment from `from` to `to` first meets a sphere, box or capsule placed at `pose`, as a
// fraction of the segment and a world normal. Bullet's own convex cast is off by up to a few
// millimetres on curved surfaces; these are exact to float precision.
ShapeHit ExactPrimitiveHit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                           const btVector3& to, btScalar& fraction, btVector3& normal);

}  // namespace engine::physics_detail
