#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around the collider's centre: a cylinder with a half sphere at each end, along one of
// the object's axes. The height counts the end caps; a height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return capsuleFields.radius; }
  // Sets the radius; a value that is not finite or is negative is refused.
  void Radius(float radius);
  float Height() const { return capsuleFields.height; }
  // Sets the height; a value that is not finite or is negative is refused.
  void Height(float height);
  // The axis the capsule lies along: 0 for x, 1 for y, 2 for z.
  int Direction() const { return capsuleFields.direction; }
  // Sets the axis; a value other than 0, 1 and 2 is refused with a warning.
  void Direction(int axis);

  struct CapsuleFields {
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  const char* ShapeName() const override { return "capsule collider"; }

  CapsuleFields capsuleFields;
};

}  // namespace engine
