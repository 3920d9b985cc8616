#pragma once

// Turns Bullet's contacts after each step into trigger and collision callbacks. Internal to the
// physics sources.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Component;

namespace physics_detail {

// Colliders count as touching when their surfaces are closer than this (or overlap).
constexpr btScalar kContactOffset = 0.01f;

// Keeps the pairs of colliders that touched at the last step and calls the handlers of what began,
// went on and ended. Pairs of objects without handlers are left out. Collect reads Bullet and runs no code of the app;
// Dispatch runs the handlers and reads nothing of Bullet, so handlers may change physics (destroy, deactivate, rebuild)
// freely.
class ContactTracker {
 public:
  // Reads the contacts of the step just taken and works out what began, went on and ended.
  void Collect(btDispatcher& dispatcher);
  // Calls the handlers: trigger enters, stays and exits, then collision enters.
  void Dispatch();

 private:
  // A pair of colliders that touched, the one made first as `a`.
  struct Touch {
    uint64_t idA;
    uint64_t idB;
    Collider* a;
    Collider* b;
    // For new collisions: b's velocity at the contact minus a's, when the step began.
    Vector3 relativeVelocity;
  };
  // A pair of trigger and collider that overlapped at the last step, and which sides were told.
  struct TriggerPair {
    uint64_t idA;
    uint64_t idB;
    Ref<Collider> a;
    Ref<Collider> b;
    bool aEntered = false;
    bool bEntered = false;
  };

  void DispatchTriggers();
  void DispatchCollisions();
  // Calls `call` on every enabled component of the collider's object that implements Handler.
  template <class Handler, class Call>
  void Tell(Collider& self, const char* callback, Call call);

  // The last step's overlapping trigger pairs and touching collision pairs, sorted by ids.
  std::vector<TriggerPair> triggers_;
  std::vector<std::pair<uint64_t, uint64_t>> collisions_;
  // Worked out by Collect for Dispatch.
  std::vector<Touch> touches_;
  std::vector<Touch> triggerTouches_;
  std::vector<TriggerPair> entering_;
  std::vector<TriggerPair> staying_;
  std::vector<TriggerPair> exiting_;
  std::vector<Touch> newCollisions_;
  std::vector<Component*> listeners_;
};

}  // namespace physics_detail
}  // namespace engine
