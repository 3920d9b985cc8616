#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsEntry;
}

// Base of the shapes that take part in physics: collisions, triggers and ray casts.
// A collider belongs to the Rigidbody on its own object while that one is enabled, and moves with
// it; on an object without one it is static geometry that follows its transform. Static colliders
// never meet each other, so a trigger that moves needs a Rigidbody (kinematic when code moves it).
// The collider's tag and physics layer are its object's; disabling it takes it out of physics.
// Sizes scale with the object's world scale.
class Collider : public Component {
 public:
  // Whether other colliders pass through this one; a trigger reports enter, stay and exit to the
  // components of both objects instead of colliding.
  bool IsTrigger() const { return fields.isTrigger; }
  void IsTrigger(bool trigger);
  // The shape's centre in the object's local space.
  Vector3 Center() const { return fields.center; }
  // Sets the centre; a non-finite value is refused with a warning.
  void Center(Vector3 center);
  // Whether the collider takes part in physics now: enabled, on an active object.
  bool InPhysics() const { return registered_; }
  // The Rigidbody this collider moves with, or null while it is static geometry.
  Rigidbody* AttachedRigidbody() const;

  struct Fields {
    bool isTrigger = false;
    Vector3 center;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  // Subclasses that override these call the base.
  void OnEnable() override;
  void OnDisable() override;
  // The shape's size changed: physics builds it again.
  void ShapeChanged();
  // Logs the refusal of a bad size and returns false when `value` is not finite and non-negative.
  bool AcceptSize(const char* what, float value) const;
  // Sets one size of the shape to `value` when it is accepted and differs, building it again.
  void SetSize(float& field, float value, const char* what);

 private:
  friend class PhysicsWorld;
  friend class physics_detail::PhysicsEntry;

  // Bullet's shape for the object's world scale `scale` (absolute values), or null when there is
  // nothing to collide with (a mesh collider without a mesh).
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
  // Whether the shape may belong to a Rigidbody; meshes and planes are static geometry only.
  virtual bool CanMove() const { return true; }
  // The kind of shape, for log lines ("box collider").
  virtual const char* ShapeName() const = 0;

  Fields fields;
  // Between OnEnable and OnDisable: the collider is in physics.
  bool registered_ = false;
};

}  // namespace engine
