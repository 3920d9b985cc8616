#pragma once

// One ray cast against Bullet's world. Internal to the physics sources.

#include <btBulletDynamicsCommon.h>

#include <optional>

#include "engine/physics/RaycastHit.h"

namespace engine::physics_detail {

// Finds the nearest collider along a ray among the layers of a mask, skipping triggers when asked
// and colliders the ray starts inside (a ball's own collider, for a ray cast from its centre).
class RayQuery {
 public:
  RayQuery(const btCollisionWorld& world, int layerMask, bool hitTriggers)
      : world_(world), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

  // The nearest hit from `origin` along the unit vector `direction` within `maxDistance`.
  std::optional<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance) const;

 private:
  std::optional<RaycastHit> CastSegment(const btVector3& from, const btVector3& direction, float length) const;

  const btCollisionWorld& world_;
  int layerMask_;
  bool hitTriggers_;
};

}  // namespace engine::physics_detail
