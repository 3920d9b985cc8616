#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the collider's centre; the largest axis of the object's scale scales its radius.
class SphereCollider : public Collider {
 public:
  float Radius() const { return sphereFields.radius; }
  // Sets the radius; a value that is not finite or is negative is refused.
  void Radius(float radius);

  struct SphereFields {
    float radius = 0.5f;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  const char* ShapeName() const override { return "sphere collider"; }

  SphereFields sphereFields;
};

}  // namespace engine
