#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/RayQuery.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace physics_detail {

namespace {

// Bullet keeps a contact point from step to step while its bodies stay near, moving it with them;
// for a trigger, whose bodies pass through each other, such a point would stay inside long after
// the shapes have parted. Trigger pairs therefore start each test afresh. Pairs whose bodies are
// both asleep are not tested at all and keep what they had, so a body resting in a trigger stays.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (pair.m_algorithm && (!a->hasContactResponse() || !b->hasContactResponse()) && dispatcher.needsCollision(a, b)) {
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// Bullet's world and what it is made of, in the order they must be made (and the reverse of the
// order they are destroyed in).
struct BulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  BulletWorld() {
    // Overlaps deeper than a millimetre (a body that sank into another within one step) are
    // pushed apart without adding to the bodies' velocities, so nothing bounces off what it hit;
    // shallower ones, as in resting stacks, by a small velocity, which keeps stacks steady. Most of
    // an overlap goes within a step, so a body that lands has surfaced before it comes to rest.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = -0.001f;
    world.getSolverInfo().m_erp2 = 0.8f;
    // Bounding boxes of objects that sleep (static geometry among them) are brought up to date
    // when they are moved, not at every step.
    world.setForceUpdateAllAabbs(false);
  }
};

}  // namespace physics_detail

using physics_detail::PhysicsEntry;
using physics_detail::ToBullet;

PhysicsWorld::PhysicsWorld()
    : context_(&RuntimeContext::Current()),
      bullet_(std::make_unique<physics_detail::BulletWorld>()),
      contacts_(std::make_unique<physics_detail::ContactTracker>()) {
  bullet_->world.setGravity(ToBullet(gravity_));
  context_->AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  context_->RemoveSystem(*this);
  bodies_.clear();
  statics_.clear();
  entries_.clear();
}

PhysicsWorld& PhysicsWorld::Get() { return RuntimeContext::Current().Store().Get<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  RuntimeContext* context = RuntimeContext::TryCurrent();
  return context ? context->Store().Find<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Gravity(Vector3 gravity) {
  if (!physics_detail::IsFinite(gravity)) {
    Log::Warning("Gravity must be finite; it stays ({}, {}, {}).", gravity_.x, gravity_.y, gravity_.z);
    return;
  }
  gravity_ = gravity;
  // Bodies without gravity are marked so that this leaves them alone.
  bullet_->world.setGravity(ToBullet(gravity));
}

bool PhysicsWorld::AcceptSetting(const char* what, float value) const {
  if (std::isfinite(value) && value >= 0) return true;
  Log::Warning("The resting {} must be finite and not negative; {} is refused.", what, value);
  return false;
}

void PhysicsWorld::RestSpeed(float speed) {
  if (!AcceptSetting("speed", speed)) return;
  restSpeed_ = speed;
  ApplySettings();
}

void PhysicsWorld::RestAngularSpeed(float speed) {
  if (!AcceptSetting("angular speed", speed)) return;
  restAngularSpeed_ = speed;
  ApplySettings();
}

physics_detail::BodySettings PhysicsWorld::Settings() const {
  return {ToBullet(gravity_), restSpeed_, restAngularSpeed_};
}

void PhysicsWorld::ApplySettings() {
  const physics_detail::BodySettings settings = Settings();
  for (PhysicsEntry* entry : bodies_) entry->ApplyBodyFields(settings);
}

void PhysicsWorld::RestTime(float seconds) {
  if (AcceptSetting("time", seconds)) restTime_ = seconds;
}

Rigidbody* PhysicsWorld::BodyOf(const SceneObject& object) const {
  auto it = entries_.find(&object);
  return it == entries_.end() ? nullptr : it->second->Body();
}

void PhysicsWorld::Refresh(SceneObject& object) {
  auto it = entries_.find(&object);
  if (it == entries_.end()) {
    it = entries_.emplace(&object, std::make_unique<PhysicsEntry>(object, bullet_->world)).first;
  } else {
    std::erase(it->second->Body() ? bodies_ : statics_, it->second.get());
    triggerParts_ -= it->second->TriggerCount();
  }
  PhysicsEntry& entry = *it->second;
  if (!entry.Build(Settings())) {
    entries_.erase(it);
    return;
  }
  triggerParts_ += entry.TriggerCount();
  (entry.Body() ? bodies_ : statics_).push_back(&entry);
}

void PhysicsWorld::ComponentAttached(Component& component) {
  if (!physics_detail::HandlesContacts(component)) return;
  if (auto it = entries_.find(&component.GetSceneObject()); it != entries_.end()) it->second->listens = true;
}

void PhysicsWorld::ComponentDestroyed(Component& component) {
  if (!physics_detail::HandlesContacts(component)) return;
  auto it = entries_.find(&component.GetSceneObject());
  if (it == entries_.end()) return;
  const auto& components = component.GetSceneObject().Components();
  it->second->listens = std::any_of(components.begin(), components.end(),
                                    [](const auto& c) { return c->IsAlive() && physics_detail::HandlesContacts(*c); });
}

void PhysicsWorld::SyncTransforms() {
  if (Transform::LatestChangeStamp() == syncedStamp_) return;
  const physics_detail::BodySettings settings = Settings();
  for (auto* list : {&bodies_, &statics_}) {
    for (PhysicsEntry* entry : *list) {
      // A pose that was refused before, or a new scale, builds the entry again, and its parts with it.
      const size_t triggers = entry->TriggerCount();
      if (entry->SyncFromTransform(settings)) triggerParts_ = triggerParts_ - triggers + entry->TriggerCount();
    }
  }
  syncedStamp_ = Transform::LatestChangeStamp();
}

void PhysicsWorld::PhysicsStep() {
  const float step = static_cast<float>(context_->TimeValues().fixedDeltaTime);
  SyncTransforms();
  for (PhysicsEntry* entry : bodies_) {
    if (btRigidBody* body = entry->Rigid()) {
      entry->startVelocity = body->getLinearVelocity();
      entry->startAngularVelocity = body->getAngularVelocity();
    }
  }
  // Bullet keeps the resting time in one variable for all its worlds; each world sets its own
  // before it steps. Bullet's sum of resting steps must exceed it: half a step less keeps float
  // sums from missing the step that completes the time.
  gDeactivationTime = std::max(0.0f, restTime_ - step / 2);
  bullet_->dispatcher.setNearCallback(triggerParts_ ? physics_detail::NearCallback
                                                    : btCollisionDispatcher::defaultNearCallback);
  // One step of exactly the fixed step: no sub-steps and no interpolation.
  bullet_->world.stepSimulation(step, 0, step);
  bool childrenMoved = false;
  for (PhysicsEntry* entry : bodies_) childrenMoved |= entry->WriteToTransform();
  // The poses just written are in Bullet already; colliders on the children of moved bodies are
  // not, and the next step brings them there.
  if (!childrenMoved) syncedStamp_ = Transform::LatestChangeStamp();
  contacts_->Collect(bullet_->dispatcher);
  contacts_->Dispatch();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  const float length = direction.Magnitude();
  if (!physics_detail::IsFinite(origin) || !physics_detail::IsFinite(direction) || std::isnan(maxDistance) ||
      !std::isfinite(length)) {
    Log::Warning("A ray cast needs finite numbers; this one hits nothing.");
    return std::nullopt;
  }
  if (length < 1e-6f) {
    Log::Warning("A ray cast needs a direction of non-zero length; this one hits nothing.");
    return std::nullopt;
  }
  if (!(maxDistance > 0)) return std::nullopt;
  SyncTransforms();
  physics_detail::RayQuery query(bullet_->world, layerMask, queriesHitTriggers_);
  return query.Cast(origin, direction / length, maxDistance);
}

}  // namespace engine
