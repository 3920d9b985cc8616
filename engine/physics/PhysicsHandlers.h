#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// One collider starting to touch another, as the other side's components see it.
struct Collision {
  // The other collider (its object, tag and layer are the other object's).
  Collider& collider;
  // The other collider's body, or null when it is static geometry.
  Rigidbody* rigidbody;
  // The other side's velocity at the contact point minus this side's, as they were when the
  // fixed step began (before the contact was resolved); its length is the impact speed.
  Vector3 relativeVelocity;
};

// Interfaces that components implement to hear of triggers and collisions of the colliders on their
// own object. The calls come on the main thread inside the fixed step, after the physics step, in
// this order: every trigger enter, every trigger stay, every trigger exit, every collision enter;
// within one kind, pairs in the order of their colliders' creation, and within a pair the side
// created first. Only enabled components of active objects are called.
// A handler may destroy or deactivate objects, its own included: a collider that leaves gets no
// further calls in this step, and the colliders that touched it get their exit at the next step.

// The collider `other` began to overlap a trigger of this object, or this object's collider began
// to overlap the trigger `other`.
class ITriggerEnterHandler {
 public:
  virtual ~ITriggerEnterHandler() = default;
  virtual void OnTriggerEnter(Collider& other) = 0;
};

// The overlap is still there: called at every fixed step after the one that entered, asleep or not.
class ITriggerStayHandler {
 public:
  virtual ~ITriggerStayHandler() = default;
  virtual void OnTriggerStay(Collider& other) = 0;
};

// The overlap ended, or `other` left physics (disabled, deactivated or destroyed); `other` is null
// when it was destroyed.
class ITriggerExitHandler {
 public:
  virtual ~ITriggerExitHandler() = default;
  virtual void OnTriggerExit(Collider* other) = 0;
};

// A collider of this object began to touch another solid collider; at least one of the two belongs
// to a dynamic body.
class ICollisionEnterHandler {
 public:
  virtual ~ICollisionEnterHandler() = default;
  virtual void OnCollisionEnter(const Collision& collision) = 0;
};

}  // namespace engine
