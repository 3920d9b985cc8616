#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class RuntimeContext;
class Rigidbody;
class SceneObject;

namespace physics_detail {
struct BodySettings;
struct BulletWorld;
class ContactTracker;
class PhysicsEntry;
}  // namespace physics_detail

// The physics of one runtime context, on Bullet: a slot of the context's store, made when the first
// collider or rigid body is enabled. It takes its turn in phase 3 of the frame, once per fixed step
// (after the fixed-step callbacks, before what waits for the fixed step):
// 1. poses set on transforms since the last step move their bodies and colliders there;
// 2. Bullet advances the world by exactly one fixed step (gravity, forces, contacts);
// 3. moving dynamic bodies write their poses into their transforms; bodies that have stayed below the
//    resting speeds for the resting time, with everything touching them, are stopped: their
//    velocities become exactly zero and they sleep until something wakes them;
// 4. trigger enter, stay and exit, then collision enter callbacks (see PhysicsHandlers.h).
// Nothing in a step reads the wall clock and contacts are reported in creation order, so the same
// scene and inputs give the same trajectory and the same callbacks on every run.
class PhysicsWorld : public FrameSystem {
 public:
  // Layer 2 is left out of ray casts unless a mask names it.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kAllLayers = ~0;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current context's physics, made on first use.
  static PhysicsWorld& Get();
  // The current context's physics, or null when none was made (or there is no context).
  static PhysicsWorld* Find();

  // World gravity in units per second squared, (0, -9.81, 0) by default; a vector that is not
  // finite is refused with a warning.
  Vector3 Gravity() const { return gravity_; }
  void Gravity(Vector3 gravity);
  // Whether ray casts hit trigger colliders (true by default).
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void QueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  // The resting rule: dynamic bodies slower than both speeds (units and radians per second) for
  // longer than the resting time (seconds) stop with a velocity of exactly zero and sleep. Bodies
  // that touch stop together, when the last of them has rested (a stack sleeps as one). Values
  // that are not finite or are negative are refused with a warning.
  float RestSpeed() const { return restSpeed_; }
  void RestSpeed(float speed);
  float RestAngularSpeed() const { return restAngularSpeed_; }
  void RestAngularSpeed(float speed);
  float RestTime() const { return restTime_; }
  void RestTime(float seconds);

  // The nearest collider that a ray from `origin` along `direction` meets within `maxDistance`,
  // among colliders on the layers of `layerMask` (and triggers when QueriesHitTriggers is set); a
  // collider the ray starts inside is not hit. Poses set since the last step count. A direction of
  // zero length or numbers that are not finite are refused with a warning (no hit).
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    int layerMask = kDefaultRaycastLayers);

  // The Rigidbody that simulates this object's colliders, or null when they are static.
  Rigidbody* BodyOf(const SceneObject& object) const;

  // The fixed step (see above).
  void PhysicsStep() override;
  // Notes objects that gain or lose a trigger or collision handler.
  void ComponentAttached(Component& component) override;
  void ComponentDestroyed(Component& component) override;

  // Builds an object's physics again from its enabled colliders and rigid body; colliders and
  // rigid bodies call it when they are enabled or disabled or their shape changes.
  void Refresh(SceneObject& object);

 private:
  friend class Rigidbody;

  // Step 1, also run before ray casts.
  void SyncTransforms();
  physics_detail::BodySettings Settings() const;
  // Gives every body the current settings.
  void ApplySettings();
  bool AcceptSetting(const char* what, float value) const;

  RuntimeContext* context_;
  std::unique_ptr<physics_detail::BulletWorld> bullet_;
  std::unique_ptr<physics_detail::ContactTracker> contacts_;
  std::unordered_map<const SceneObject*, std::unique_ptr<physics_detail::PhysicsEntry>> entries_;
  // The entries with a rigid body and those of static geometry, each in the order they were made.
  std::vector<physics_detail::PhysicsEntry*> bodies_;
  std::vector<physics_detail::PhysicsEntry*> statics_;
  // Trigger parts in the world; without any, Bullet's own narrow phase runs unwrapped.
  size_t triggerParts_ = 0;
  // Transform::LatestChangeStamp when the poses were last brought into Bullet.
  uint64_t syncedStamp_ = 0;
  Vector3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  float restSpeed_ = 0.05f;
  float restAngularSpeed_ = 0.5f;
  float restTime_ = 0.2f;
};

}  // namespace engine
