/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on the components of the
 * touching objects. Collect reduces the manifolds to sorted lists of collider pairs and compares
 * them with the pairs remembered from the step before; Dispatch then calls the handlers. Collect
 * empties `triggers_` and DispatchTriggers fills it again, so the two must alternate. Handlers may
 * disable or destroy colliders, which is why the state of a pair is checked again before each side
 * is told.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Guard.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsHandlers.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

namespace {

// The velocity of a part's body at a world point, as it was when the step began.
btVector3 PointVelocity(const CollisionPart& part, const btVector3& point) {
  const PhysicsEntry& entry = *part.entry;
  const btRigidBody* body = entry.Rigid();
  if (!body || entry.GetMotion() != Motion::Dynamic) return {0, 0, 0};
  // The velocity of a rigid body at a point is v + w x r. Spinning at (0, 0, 2), a point 3 units
  // along x from the centre adds (0, 6, 0). The start values are used because the solver has
  // changed the body's own velocities by the end of the step.
  return entry.startVelocity + entry.startAngularVelocity.cross(point - body->getCenterOfMassPosition());
}

template <class X, class Y>
bool Less(const X& x, const Y& y) {
  // Orders by `idA`, then `idB`, so (1, 5) comes before (2, 3). It takes two types so that a
  // remembered TriggerPair can be compared with a Touch.
  return std::tie(x.idA, x.idB) < std::tie(y.idA, y.idB);
}

// Whether a collider still takes part in physics (handlers may have destroyed or disabled it).
bool InPhysics(const Collider* collider) { return collider && collider->IsAlive() && collider->InPhysics(); }

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
  touches_.clear();
  std::vector<Touch>& triggerTouches = triggerTouches_;
  triggerTouches.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    // Bullet can keep a manifold for two bodies that are merely near each other, so one without
    // points is no touch.
    if (points == 0) continue;
    const auto* partA = static_cast<const CollisionPart*>(manifold->getBody0()->getUserPointer());
    const auto* partB = static_cast<const CollisionPart*>(manifold->getBody1()->getUserPointer());
    if (!partA || !partB || (!partA->entry->listens && !partB->entry->listens)) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // Bullet also reports points that are still apart, with a positive distance. The first point
      // nearer than the offset stands for the whole manifold, and the loop ends there.
      if (point.getDistance() >= kContactOffset) continue;
      Collider* a = partA->ColliderAt(point.m_index0);
      Collider* b = partB->ColliderAt(point.m_index1);
      if (!a || !b || a == b) break;
      Touch touch{a->InstanceId(), b->InstanceId(), a, b, {}};
      const bool trigger = partA->trigger || partB->trigger;
      if (!trigger) {
        const btVector3 velocityA = PointVelocity(*partA, point.getPositionWorldOnA());
        const btVector3 velocityB = PointVelocity(*partB, point.getPositionWorldOnB());
        touch.relativeVelocity = FromBullet(velocityB - velocityA);
      }
      // The lower id goes first, so a pair has one key whichever body Bullet names first. Ids 7
      // and 3 become (3, 7), and since the velocity is b's relative to a, it changes sign with the
      // swap.
      if (touch.idB < touch.idA) {
        std::swap(touch.idA, touch.idB);
        std::swap(touch.a, touch.b);
        touch.relativeVelocity = -touch.relativeVelocity;
      }
      (trigger ? triggerTouches : touches_).push_back(touch);
      break;
    }
  }
  auto same = [](const Touch& x, const Touch& y) { return x.idA == y.idA && x.idB == y.idB; };
  for (auto* list : {&touches_, &triggerTouches}) {
    // Several manifolds can yield the same pair; sorting puts the copies side by side for
    // std::unique, and the merges below need the order too.
    std::sort(list->begin(), list->end(), Less<Touch, Touch>);
    list->erase(std::unique(list->begin(), list->end(), same), list->end());
  }

  // Trigger pairs: what is new enters, what was there stays, what is gone exits.
  entering_.clear();
  staying_.clear();
  exiting_.clear();
  // Both lists are sorted, so one pass pairs them up. With (1, 2) and (3, 4) remembered and (3, 4)
  // and (5, 6) touching, (1, 2) exits, (3, 4) stays and (5, 6) enters.
  size_t p = 0;
  for (const Touch& touch : triggerTouches) {
    while (p < triggers_.size() && Less(triggers_[p], touch)) exiting_.push_back(std::move(triggers_[p++]));
    if (p < triggers_.size() && triggers_[p].idA == touch.idA && triggers_[p].idB == touch.idB) {
      // The old pair is moved rather than made anew, because its `aEntered` and `bEntered` flags
      // must last until the exit.
      staying_.push_back(std::move(triggers_[p++]));
    } else {
      entering_.push_back(TriggerPair{touch.idA, touch.idB, touch.a, touch.b});
    }
  }
  while (p < triggers_.size()) exiting_.push_back(std::move(triggers_[p++]));
  triggers_.clear();

  // Collision pairs: only the new ones are told.
  newCollisions_.clear();
  std::vector<std::pair<uint64_t, uint64_t>> now;
  now.reserve(touches_.size());
  size_t c = 0;
  for (const Touch& touch : touches_) {
    const std::pair<uint64_t, uint64_t> key{touch.idA, touch.idB};
    while (c < collisions_.size() && collisions_[c] < key) ++c;
    // A pair that was apart for one Collect is missing from `collisions_` and so counts as new
    // when it touches again.
    if (c == collisions_.size() || collisions_[c] != key) newCollisions_.push_back(touch);
    now.push_back(key);
  }
  collisions_ = std::move(now);
}

template <class Handler, class Call>
void ContactTracker::Tell(Collider& self, const char* callback, Call call) {
  // The object's components as they are now: handlers may add or destroy some.
  listeners_.clear();
  for (const auto& component : self.GetSceneObject().Components()) listeners_.push_back(component.get());
  for (Component* component : listeners_) {
    // Checked right before the call, since a handler earlier in the list may have destroyed or
    // disabled this component.
    if (!component->IsAlive() || !component->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component))
      GuardedCallback(typeid(*component), callback, [&] { call(*handler); });
  }
}

void ContactTracker::Dispatch() {
  DispatchTriggers();
  DispatchCollisions();
}

void ContactTracker::DispatchTriggers() {
  for (TriggerPair& pair : entering_) {
    if (InPhysics(pair.a.Get()) && InPhysics(pair.b.Get())) {
      // Records that this side was told; without the flag it gets no stay or exit later. The
      // second check below is needed because a's handlers may have taken either collider out of
      // physics.
      pair.aEntered = true;
      Tell<ITriggerEnterHandler>(*pair.a, "OnTriggerEnter",
                                 [&](ITriggerEnterHandler& h) { h.OnTriggerEnter(*pair.b); });
    }
    if (InPhysics(pair.a.Get()) && InPhysics(pair.b.Get())) {
      pair.bEntered = true;
      Tell<ITriggerEnterHandler>(*pair.b, "OnTriggerEnter",
                                 [&](ITriggerEnterHandler& h) { h.OnTriggerEnter(*pair.a); });
    }
  }
  for (TriggerPair& pair : staying_) {
    if (pair.aEntered && InPhysics(pair.a.Get()) && InPhysics(pair.b.Get()))
      Tell<ITriggerStayHandler>(*pair.a, "OnTriggerStay", [&](ITriggerStayHandler& h) { h.OnTriggerStay(*pair.b); });
    if (pair.bEntered && InPhysics(pair.a.Get()) && InPhysics(pair.b.Get()))
      Tell<ITriggerStayHandler>(*pair.b, "OnTriggerStay", [&](ITriggerStayHandler& h) { h.OnTriggerStay(*pair.a); });
  }
  for (TriggerPair& pair : exiting_) {
    // Only the receiver has to be in physics still. The other collider may be gone, so it is
    // passed as a pointer that can be null, unlike in enter and stay.
    if (pair.aEntered && InPhysics(pair.a.Get()))
      Tell<ITriggerExitHandler>(*pair.a, "OnTriggerExit",
                                [&](ITriggerExitHandler& h) { h.OnTriggerExit(pair.b.Get()); });
    if (pair.bEntered && InPhysics(pair.b.Get()))
      Tell<ITriggerExitHandler>(*pair.b, "OnTriggerExit",
                                [&](ITriggerExitHandler& h) { h.OnTriggerExit(pair.a.Get()); });
  }
  // What overlaps now, for the next step: the pairs that went on, and the new ones a side was told of.
  triggers_ = std::move(staying_);
  // A pair of which neither side was told is dropped, so it enters afresh if it still touches at
  // the next Collect.
  for (TriggerPair& pair : entering_)
    if (pair.aEntered || pair.bEntered) triggers_.push_back(std::move(pair));
  // Appending the new pairs breaks the order that the merge in Collect relies on: (3, 4) staying
  // and (1, 2) entering must become (1, 2), (3, 4).
  std::sort(triggers_.begin(), triggers_.end(), Less<TriggerPair, TriggerPair>);
  staying_.clear();
  entering_.clear();
  exiting_.clear();
}

void ContactTracker::DispatchCollisions() {
  for (const Touch& touch : newCollisions_) {
    if (InPhysics(touch.a) && InPhysics(touch.b)) {
      const Collision collision{*touch.b, touch.b->AttachedRigidbody(), touch.relativeVelocity};
      Tell<ICollisionEnterHandler>(*touch.a, "OnCollisionEnter",
                                   [&](ICollisionEnterHandler& h) { h.OnCollisionEnter(collision); });
    }
    if (InPhysics(touch.a) && InPhysics(touch.b)) {
      // Each side gets the other's velocity relative to its own, hence the minus. If a falls at
      // (0, -5, 0) onto a static b, a is told (0, 5, 0) and b (0, -5, 0).
      const Collision collision{*touch.a, touch.a->AttachedRigidbody(), -touch.relativeVelocity};
      Tell<ICollisionEnterHandler>(*touch.b, "OnCollisionEnter",
                                   [&](ICollisionEnterHandler& h) { h.OnCollisionEnter(collision); });
    }
  }
  newCollisions_.clear();
}

}  // namespace engine::physics_detail
