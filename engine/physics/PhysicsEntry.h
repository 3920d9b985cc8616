#pragma once

// The Bullet side of one scene object. Internal to the physics sources (it includes Bullet).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
class SceneObject;

namespace physics_detail {

// Whether the component implements one of the trigger or collision handlers.
bool HandlesContacts(const Component& component);

class PhysicsEntry;

// What the world's settings say about every body.
struct BodySettings {
  btVector3 gravity;
  // Bullet's sleeping thresholds: the resting speeds.
  btScalar restSpeed;
  btScalar restAngularSpeed;
};

// How a scene object's colliders move.
enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// One Bullet collision object of a scene object; Bullet's user pointer points here.
struct CollisionPart {
  PhysicsEntry* entry = nullptr;
  bool trigger = false;
  bool compound = false;
  // The colliders of the shape: the one collider, or the compound's children in child order.
  std::vector<Collider*> colliders;
  // Where the part's origin sits in the object's frame (a collider's centre, scaled).
  btVector3 offset{0, 0, 0};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the top shape first, then children
  std::unique_ptr<btCollisionObject> object;              // a btRigidBody for the body part

  // The collider at a contact's or a ray hit's child index.
  Collider* ColliderAt(int childIndex) const {
    if (!compound) return colliders.empty() ? nullptr : colliders.front();
    return childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size()
               ? colliders[static_cast<size_t>(childIndex)]
               : nullptr;
  }
};

// The physics of one scene object: its rigid body while it has an enabled Rigidbody (holding the
// solid colliders of the object, triggers following it as parts of their own), or its colliders as
// static geometry. Everything is rebuilt from the components when they change, which happens
// outside Bullet's step, so Bullet never sees a half-made object.
class PhysicsEntry {
 public:
  PhysicsEntry(SceneObject& object, btDiscreteDynamicsWorld& world);
  PhysicsEntry(const PhysicsEntry&) = delete;
  PhysicsEntry& operator=(const PhysicsEntry&) = delete;
  ~PhysicsEntry();

  // Builds the Bullet objects again from the object's registered components, keeping a dynamic
  // body's velocity; returns false when the object has no physics component left.
  bool Build(const BodySettings& settings);
  // Moves the Bullet objects to the transform's pose when it changed since the last sync (a
  // changed world scale builds the shapes again, and the call returns true); a pose that is not
  // finite is refused.
  bool SyncFromTransform(const BodySettings& settings);
  // After a step: writes a moving dynamic body's pose into the transform and moves its triggers;
  // returns whether that moved child objects too.
  bool WriteToTransform();
  // Moves the Bullet objects to the transform's pose now.
  void PlaceAtTransform();

  SceneObject& Object() const { return object_; }
  Rigidbody* Body() const { return rigidbody_; }
  Motion GetMotion() const { return motion_; }
  // The rigid body, or null for static geometry (and while the pose was refused).
  btRigidBody* Rigid() const;
  // Applies mass, inertia, damping and gravity of the Rigidbody's fields, and the resting speeds,
  // to the built body.
  void ApplyBodyFields(const BodySettings& settings);

  // Velocities when the current step began, for the relative speed of new contacts.
  btVector3 startVelocity{0, 0, 0};
  btVector3 startAngularVelocity{0, 0, 0};
  // Whether a component of the object handles triggers or collisions: contacts of objects that
  // nobody hears are not tracked.
  bool listens = false;
  // How many trigger parts the entry has.
  size_t TriggerCount() const { return triggerCount_; }

 private:
  void Clear();
  std::unique_ptr<CollisionPart> MakePart(bool trigger);
  // A single collider as a part of its own (static geometry or a trigger that follows the body).
  std::unique_ptr<CollisionPart> MakeColliderPart(Collider& collider, Vector3 scale, Vector3 signedScale);
  void BuildBody(const std::vector<Collider*>& solids, Vector3 scale, Vector3 signedScale,
                 const BodySettings& settings);
  void AddToWorld(CollisionPart& part);
  // Places every Bullet object at the object's pose `pose`.
  void Place(const btTransform& pose);
  // Colliders on the children of a body are not part of it: says so when this object is one.
  void WarnOfBodyAbove() const;
  // The transform's world pose, or false (with a warning) when it is not finite.
  bool ReadPose(btTransform& pose) const;

  SceneObject& object_;
  btDiscreteDynamicsWorld& world_;
  Rigidbody* rigidbody_ = nullptr;
  Motion motion_ = Motion::Static;
  std::unique_ptr<CollisionPart> body_;
  std::vector<std::unique_ptr<CollisionPart>> parts_;
  uint64_t syncedStamp_ = 0;
  Vector3 builtScale_;
  // The transform's pose was not finite when the entry was last built: nothing is in Bullet.
  bool poseRefused_ = false;
  size_t triggerCount_ = 0;
};

}  // namespace physics_detail
}  // namespace engine
