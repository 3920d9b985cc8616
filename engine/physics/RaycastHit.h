#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

namespace engine {

// Where a ray met a collider.
struct RaycastHit {
  // The point on the collider's surface, in world space.
  Vector3 point;
  // The surface normal there, facing the ray's origin side.
  Vector3 normal;
  // Distance from the ray's origin to the point.
  float distance = 0;
  // The collider hit (absent once destroyed).
  Ref<Collider> collider;
};

}  // namespace engine
