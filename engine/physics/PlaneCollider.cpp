/*
 * Builds the floor as Bullet's static plane y = 0 in local space, normal +Y.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> PlaneCollider::MakeShape(Vector3 scale) const {
  (void)scale;
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace engine
