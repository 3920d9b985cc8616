#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An endless flat floor through the collider's centre, facing the object's up axis: static
// geometry for courts and test scenes. It cannot move with a Rigidbody (on an object with one it is
// left out, with a warning); its object's scale does not change it.
class PlaneCollider : public Collider {
 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool CanMove() const override { return false; }
  const char* ShapeName() const override { return "plane collider"; }
};

}  // namespace engine
