/*
 * Keeps a sphere's radius and turns it, with the object's scale, into a Bullet sphere shape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

void SphereCollider::Radius(float radius) { SetSize(sphereFields.radius, radius, "radius"); }

void SphereCollider::CopyEditorFields(const Component& source) {
  Collider::CopyEditorFields(source);
  // The cast is unchecked, so source must be a SphereCollider.
  sphereFields = static_cast<const SphereCollider&>(source).sphereFields;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
  return std::make_unique<btSphereShape>(sphereFields.radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
