#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

namespace physics_detail {
class PhysicsEntry;
}

// How AddForce acts on a body.
enum class ForceMode {
  // A force in newtons, applied over the next fixed step (mass matters).
  Force,
  // An impulse in newton-seconds, which changes the velocity at once by impulse / mass.
  Impulse,
};

// Makes its object a rigid body moved by physics: gravity, forces and collisions with the colliders
// of the same object (colliders elsewhere are not part of it). The body is simulated while the
// component is enabled on an active object, and writes its pose into the transform after each
// fixed step; a pose set on the transform moves the body there at the next step. A body that stays
// below the resting speeds (PhysicsWorld) for the resting time, with the bodies it touches, stops:
// its velocity becomes exactly zero and it sleeps until something touches it or code moves or
// pushes it. Numbers that are not finite are
// refused with a warning and never reach the simulation.
class Rigidbody : public Component {
 public:
  // Mass in kilograms; a value that is not finite and positive is refused.
  float Mass() const { return fields.mass; }
  void Mass(float mass);
  // Linear and angular damping per second (0: none); negative or non-finite values are refused.
  float Drag() const { return fields.drag; }
  void Drag(float drag);
  float AngularDrag() const { return fields.angularDrag; }
  void AngularDrag(float drag);
  // Whether the world's gravity pulls the body.
  bool UseGravity() const { return fields.useGravity; }
  void UseGravity(bool use);
  // A kinematic body is moved only by code (through its transform or Position); it pushes dynamic
  // bodies and meets triggers. Making a body kinematic sets its velocities to zero.
  bool IsKinematic() const { return fields.isKinematic; }
  void IsKinematic(bool kinematic);

  // Velocity in world units per second (zero while kinematic or outside the simulation).
  Vector3 Velocity() const;
  // Sets the velocity and wakes the body; refused with a warning while kinematic.
  void Velocity(Vector3 velocity);
  // Angular velocity in radians per second about the world axes.
  Vector3 AngularVelocity() const;
  void AngularVelocity(Vector3 velocity);
  // The object's world position and rotation; setting them moves the body there at once (and its
  // transform), keeping its velocity.
  Vector3 Position() const;
  void Position(Vector3 position);
  Quaternion Rotation() const;
  void Rotation(Quaternion rotation);
  // Pushes a dynamic body through its centre; kinematic bodies ignore forces.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Whether the body rests asleep (its velocity is then exactly zero).
  bool IsSleeping() const;

  struct Fields {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
  };
  ENGINE_COPY_FIELDS(Rigidbody, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class physics_detail::PhysicsEntry;

  // The body's Bullet side, or null while it is outside the simulation.
  physics_detail::PhysicsEntry* Entry() const { return entry_; }
  // Applies mass, damping and gravity to the simulated body.
  void ApplyFields();
  // Logs the refusal and returns false unless `value` is finite and positive (or zero, when
  // `zeroAllowed`).
  bool AcceptNumber(const char* what, float value, bool zeroAllowed) const;
  // The setters of Velocity and AngularVelocity.
  void SetVelocity(Vector3 velocity, bool angular);

  Fields fields;
  bool registered_ = false;
  // The velocities set while the body is outside the simulation, which it starts with.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  physics_detail::PhysicsEntry* entry_ = nullptr;
};

}  // namespace engine
