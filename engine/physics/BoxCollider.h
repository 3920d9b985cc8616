#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around the collider's centre, aligned with the object's axes.
class BoxCollider : public Collider {
 public:
  // The edge lengths in the object's local units.
  Vector3 Size() const { return boxFields.size; }
  // Sets the size; a component that is not finite or is negative refuses the whole value.
  void Size(Vector3 size);

  struct BoxFields {
    Vector3 size = Vector3::One();
  };
  void CopyEditorFields(const Component& source) override;

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  const char* ShapeName() const override { return "box collider"; }

  BoxFields boxFields;
};

}  // namespace engine
