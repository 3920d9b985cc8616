/*
 * Keeps a body's settings and passes changes on to its Bullet side. Settings live in the
 * component's fields and outlast the simulation; velocity lives in Bullet while the body is
 * dynamic and simulated, and otherwise in the component. Enabling, disabling or switching
 * kinematic makes PhysicsWorld rebuild the object's physics, while other changes go straight to
 * the existing body. Vectors and numbers are checked before anything is stored, so a refused value
 * leaves the old state intact.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics_detail::FromBullet;
using physics_detail::IsFinite;
using physics_detail::Motion;
using physics_detail::ToBullet;

namespace {

// The simulated dynamic body of an entry, or null.
btRigidBody* Dynamic(const physics_detail::PhysicsEntry* entry) {
  // Null covers both a body outside the simulation and a kinematic one; callers that must tell
  // them apart also look at isKinematic.
  return entry && entry->GetMotion() == Motion::Dynamic ? entry->Rigid() : nullptr;
}

}  // namespace

bool Rigidbody::AcceptNumber(const char* what, float value, bool zeroAllowed) const {
  // Zero suits damping but not mass, because Bullet treats a body of zero mass as immovable.
  if (std::isfinite(value) && (value > 0 || (zeroAllowed && value == 0))) return true;
  Log::Warning("\"{}\": {} must be finite and {}; {} is refused.", Name(), what,
               zeroAllowed ? "not negative" : "positive", value);
  return false;
}

void Rigidbody::Mass(float mass) {
  if (!AcceptNumber("a mass", mass, false)) return;
  fields.mass = mass;
  ApplyFields();
}

void Rigidbody::Drag(float drag) {
  if (!AcceptNumber("a drag", drag, true)) return;
  fields.drag = drag;
  ApplyFields();
}

void Rigidbody::AngularDrag(float drag) {
  if (!AcceptNumber("an angular drag", drag, true)) return;
  fields.angularDrag = drag;
  ApplyFields();
}

void Rigidbody::UseGravity(bool use) {
  fields.useGravity = use;
  ApplyFields();
  // Bullet does not integrate sleeping bodies, so without waking it a resting body would ignore
  // the change.
  if (btRigidBody* body = Dynamic(entry_)) body->activate(true);
}

void Rigidbody::IsKinematic(bool kinematic) {
  // Setting the same value again must not clear the velocities or rebuild the body.
  if (fields.isKinematic == kinematic) return;
  fields.isKinematic = kinematic;
  velocity_ = angularVelocity_ = Vector3::Zero();
  // While disabled, only the field changes; OnEnable's Refresh picks it up later.
  if (registered_) PhysicsWorld::Get().Refresh(GetSceneObject());
}

void Rigidbody::ApplyFields() {
  if (entry_) entry_->ApplyBodyFields(PhysicsWorld::Get().Settings());
}

Vector3 Rigidbody::Velocity() const {
  if (btRigidBody* body = Dynamic(entry_)) return FromBullet(body->getLinearVelocity());
  // Velocities stored before the simulation starts can be read back here, except on a kinematic
  // body, which reports zero.
  return fields.isKinematic ? Vector3::Zero() : velocity_;
}

void Rigidbody::Velocity(Vector3 velocity) { SetVelocity(velocity, false); }

void Rigidbody::SetVelocity(Vector3 velocity, bool angular) {
  const char* what = angular ? "an angular velocity" : "a velocity";
  if (!IsFinite(velocity)) {
    Log::Warning("\"{}\": {} must be finite; it is refused.", Name(), what);
    return;
  }
  if (fields.isKinematic) {
    Log::Warning("\"{}\" is kinematic: it is moved by its pose, and {} is refused.", Name(), what);
    return;
  }
  if (btRigidBody* body = Dynamic(entry_)) {
    if (angular) {
      body->setAngularVelocity(ToBullet(velocity));
    } else {
      body->setLinearVelocity(ToBullet(velocity));
    }
    // A sleeping body would hold the new velocity without moving.
    body->activate(true);
  } else {
    (angular ? angularVelocity_ : velocity_) = velocity;
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  if (btRigidBody* body = Dynamic(entry_)) return FromBullet(body->getAngularVelocity());
  return fields.isKinematic ? Vector3::Zero() : angularVelocity_;
}

void Rigidbody::AngularVelocity(Vector3 velocity) { SetVelocity(velocity, true); }

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }

void Rigidbody::Position(Vector3 position) {
  if (!IsFinite(position)) {
    Log::Warning("\"{}\": a position must be finite; the body stays where it is.", Name());
    return;
  }
  GetTransform().Position(position);
  // The transform is written first because the entry takes its pose from there. Placing the body
  // now, instead of at the next step's sync, makes the move immediate.
  if (entry_) entry_->PlaceAtTransform();
}

Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::Rotation(Quaternion rotation) {
  if (!physics_detail::IsUsableRotation(rotation)) {
    Log::Warning("\"{}\": a rotation must be finite and of non-zero length; the body keeps its rotation.", Name());
    return;
  }
  // Bullet needs a unit rotation: (0, 0, 0, 2) becomes (0, 0, 0, 1). The check above keeps out
  // zero length, which cannot be normalized.
  GetTransform().Rotation(Quaternion::Normalize(rotation));
  if (entry_) entry_->PlaceAtTransform();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!IsFinite(force)) {
    Log::Warning("\"{}\": a force must be finite; it is refused.", Name());
    return;
  }
  btRigidBody* body = Dynamic(entry_);
  // Unlike a velocity, a force is not kept for later: without a simulated dynamic body it is
  // dropped.
  if (!body) return;
  // On a mass of 2, an impulse of 6 changes the velocity by 3 at once. A force of 6 is accumulated
  // until the step, and over 0.02 s adds 0.06.
  if (mode == ForceMode::Impulse) {
    body->applyCentralImpulse(ToBullet(force));
  } else {
    body->applyCentralForce(ToBullet(force));
  }
  body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = Dynamic(entry_);
  // A body that is merely slow, or about to sleep, still counts as awake.
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
  registered_ = true;
  PhysicsWorld::Get().Refresh(GetSceneObject());
}

void Rigidbody::OnDisable() {
  registered_ = false;
  // A body that leaves the simulation stops; it starts again at rest.
  velocity_ = angularVelocity_ = Vector3::Zero();
  // Find rather than Get, so that disabling a component never creates a physics world. The
  // velocities are cleared before this rebuild.
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Refresh(GetSceneObject());
}

}  // namespace engine
