/*
 * Holds the settings that colliders share and reports their changes to the PhysicsWorld. OnEnable
 * and OnDisable switch `registered_`, and while it is set a changed setting goes through
 * ShapeChanged to a Refresh of the collider's object. The setters return early for a refused or
 * equal value, so those cause no refresh.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Collider::IsTrigger(bool trigger) {
  if (fields.isTrigger == trigger) return;
  fields.isTrigger = trigger;
  ShapeChanged();
}

void Collider::Center(Vector3 center) {
  if (!physics_detail::IsFinite(center)) {
    Log::Warning("\"{}\": the {}'s centre must be finite; it keeps its centre.", Name(), ShapeName());
    return;
  }
  if (fields.center == center) return;
  fields.center = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  // A shape that cannot move is ruled out first, because BodyOf is asked about the object and not
  // about this collider.
  if (!registered_ || !CanMove()) return nullptr;
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->BodyOf(GetSceneObject()) : nullptr;
}

void Collider::CopyEditorFields(const Component& source) { fields = static_cast<const Collider&>(source).fields; }

bool Collider::AcceptSize(const char* what, float value) const {
  if (std::isfinite(value) && value >= 0) return true;
  Log::Warning("\"{}\": the {}'s {} must be finite and not negative; {} is refused.", Name(), ShapeName(), what, value);
  return false;
}

void Collider::SetSize(float& field, float value, const char* what) {
  if (!AcceptSize(what, value) || field == value) return;
  field = value;
  ShapeChanged();
}

void Collider::OnEnable() {
  // Set before the Refresh, so that InPhysics() already gives the new state while the world
  // handles it.
  registered_ = true;
  PhysicsWorld::Get().Refresh(GetSceneObject());
}

void Collider::OnDisable() {
  registered_ = false;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Refresh(GetSceneObject());
}

void Collider::ShapeChanged() {
  // A disabled collider just keeps the new value; OnEnable refreshes the object later.
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Refresh(GetSceneObject());
}

}  // namespace engine
