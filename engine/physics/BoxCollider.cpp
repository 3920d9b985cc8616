#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::Size(Vector3 size) {
  if (!AcceptSize("size", size.x) || !AcceptSize("size", size.y) || !AcceptSize("size", size.z)) return;
  if (boxFields.size == size) return;
  boxFields.size = size;
  ShapeChanged();
}

void BoxCollider::CopyEditorFields(const Component& source) {
  Collider::CopyEditorFields(source);
  boxFields = static_cast<const BoxCollider&>(source).boxFields;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
  // Bullet keeps a box's collision margin inside its extents and shrinks it for thin boxes.
  return std::make_unique<btBoxShape>(physics_detail::ToBullet(Vector3::Scale(boxFields.size, scale) * 0.5f));
}

}  // namespace engine
