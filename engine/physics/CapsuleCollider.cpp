/*
 * Keeps a capsule's radius, height and axis, asks for a new shape through ShapeChanged when a
 * setter alters one, and derives the scaled Bullet capsule from them in MakeShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void CapsuleCollider::Radius(float radius) { SetSize(capsuleFields.radius, radius, "radius"); }

void CapsuleCollider::Height(float height) { SetSize(capsuleFields.height, height, "height"); }

void CapsuleCollider::Direction(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Warning("\"{}\": a capsule's direction is 0, 1 or 2 (x, y or z); {} is refused.", Name(), axis);
    return;
  }
  if (capsuleFields.direction == axis) return;
  capsuleFields.direction = axis;
  ShapeChanged();
}

// The cast is unchecked, so `source` must be a CapsuleCollider.
void CapsuleCollider::CopyEditorFields(const Component& source) {
  Collider::CopyEditorFields(source);
  capsuleFields = static_cast<const CapsuleCollider&>(source).capsuleFields;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
  const float axes[3] = {scale.x, scale.y, scale.z};
  const int along = capsuleFields.direction;
  // The radius scales with the larger of the two axes across the capsule, the height with its own.
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != along) across = std::max(across, axes[i]);
  const float radius = capsuleFields.radius * across;
  // Bullet measures a capsule's height between the cap centres, so both radii come off. With
  // radius 0.5, height 2, direction 1 and scale (1, 3, 2), the radius is 1 and the cylinder 2 * 3
  // - 2 = 4; at scale (3, 1, 1) the radius is 1.5 and 2 - 3 is held at 0, a sphere.
  const float cylinder = std::max(0.0f, capsuleFields.height * axes[along] - 2 * radius);
  switch (along) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace engine
