#include "engine/physics/PhysicsEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

namespace {

// Friction of every contact. Bodies do not bounce.
constexpr btScalar kFriction = 0.6f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet keeps this fraction of a velocity per second; the components give damping as a rate, so
// that a drag of d takes the velocity down by e^-d each second whatever the step.
btScalar Damping(float drag) { return 1.0f - std::exp(-drag); }

btTransform Offset(const btVector3& offset) { return btTransform(btQuaternion::getIdentity(), offset); }

// Which pairs Bullet tests at all, as collision filter groups: one bit for each kind of part, and
// for each kind the kinds it meets. Never two pieces of static geometry; two solid parts only when
// one of them is dynamic (a kinematic body neither pushes nor is pushed by static geometry); a
// trigger meets everything else.
enum Kind : int {
  kStaticSolid = 1,
  kKinematicSolid = 2,
  kDynamicSolid = 4,
  kStaticTrigger = 8,
  kKinematicTrigger = 16,
  kDynamicTrigger = 32,
  kEveryKind = 63,
};

int KindOf(Motion motion, bool trigger) {
  switch (motion) {
    case Motion::Static: return trigger ? kStaticTrigger : kStaticSolid;
    case Motion::Kinematic: return trigger ? kKinematicTrigger : kKinematicSolid;
    default: return trigger ? kDynamicTrigger : kDynamicSolid;
  }
}

int KindsMet(int kind) {
  switch (kind) {
    case kStaticSolid: return kDynamicSolid | kKinematicTrigger | kDynamicTrigger;
    case kKinematicSolid: return kDynamicSolid | kStaticTrigger | kKinematicTrigger | kDynamicTrigger;
    case kStaticTrigger: return kEveryKind & ~(kStaticSolid | kStaticTrigger);
    default: return kEveryKind;
  }
}

}  // namespace

bool HandlesContacts(const Component& component) {
  return dynamic_cast<const ITriggerEnterHandler*>(&component) ||
         dynamic_cast<const ITriggerStayHandler*>(&component) || dynamic_cast<const ITriggerExitHandler*>(&component) ||
         dynamic_cast<const ICollisionEnterHandler*>(&component);
}

PhysicsEntry::PhysicsEntry(SceneObject& object, btDiscreteDynamicsWorld& world) : object_(object), world_(world) {}

PhysicsEntry::~PhysicsEntry() {
  Clear();
  if (rigidbody_ && rigidbody_->entry_ == this) rigidbody_->entry_ = nullptr;
}

btRigidBody* PhysicsEntry::Rigid() const { return body_ ? static_cast<btRigidBody*>(body_->object.get()) : nullptr; }

void PhysicsEntry::Clear() {
  if (body_) world_.removeRigidBody(Rigid());
  for (auto& part : parts_) world_.removeCollisionObject(part->object.get());
  body_.reset();
  parts_.clear();
  triggerCount_ = 0;
}

bool PhysicsEntry::Build(const BodySettings& settings) {
  // A dynamic body keeps its motion when its shapes are made again.
  btVector3 velocity(0, 0, 0);
  btVector3 angular(0, 0, 0);
  bool keepMotion = false;
  if (btRigidBody* rb = Rigid(); rb && motion_ == Motion::Dynamic) {
    velocity = rb->getLinearVelocity();
    angular = rb->getAngularVelocity();
    keepMotion = true;
  }
  Clear();
  if (rigidbody_ && rigidbody_->entry_ == this) rigidbody_->entry_ = nullptr;
  rigidbody_ = nullptr;

  std::vector<Collider*> colliders;
  listens = false;
  for (const auto& c : object_.Components()) {
    if (!c->IsAlive()) continue;
    if (HandlesContacts(*c)) listens = true;
    if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
      if (rb->registered_ && !rigidbody_) rigidbody_ = rb;
    } else if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->registered_) {
      colliders.push_back(col);
    }
  }
  if (!rigidbody_ && colliders.empty()) return false;
  if (rigidbody_) {
    rigidbody_->entry_ = this;
    if (!keepMotion) {
      velocity = ToBullet(rigidbody_->velocity_);
      angular = ToBullet(rigidbody_->angularVelocity_);
    }
  }

  Transform& t = object_.GetTransform();
  syncedStamp_ = t.WorldChangeStamp();
  builtScale_ = t.LossyScale();
  btTransform pose;
  poseRefused_ = !ReadPose(pose);
  if (poseRefused_) return true;

  const Vector3 scale = Abs(builtScale_);
  if (rigidbody_) {
    motion_ = rigidbody_->fields.isKinematic ? Motion::Kinematic : Motion::Dynamic;
    std::vector<Collider*> solids;
    for (Collider* c : colliders) {
      if (!c->CanMove()) {
        Log::Warning("\"{}\": a {} is static geometry and cannot move with a Rigidbody; it is left out.",
                     object_.Name(), c->ShapeName());
        continue;
      }
      if (c->fields.isTrigger) {
        if (auto part = MakeColliderPart(*c, scale, builtScale_)) parts_.push_back(std::move(part));
      } else {
        solids.push_back(c);
      }
    }
    BuildBody(solids, scale, builtScale_, settings);
  } else {
    motion_ = Motion::Static;
    for (Collider* c : colliders)
      if (auto part = MakeColliderPart(*c, scale, builtScale_)) parts_.push_back(std::move(part));
  }
  WarnOfBodyAbove();
  if (body_) AddToWorld(*body_);
  for (auto& part : parts_) AddToWorld(*part);
  triggerCount_ =
      static_cast<size_t>(std::count_if(parts_.begin(), parts_.end(), [](const auto& p) { return p->trigger; }));
  Place(pose);
  if (btRigidBody* rb = Rigid(); rb && motion_ == Motion::Dynamic) {
    rb->setLinearVelocity(velocity);
    rb->setAngularVelocity(angular);
  }
  return true;
}

std::unique_ptr<CollisionPart> PhysicsEntry::MakePart(bool trigger) {
  auto part = std::make_unique<CollisionPart>();
  part->entry = this;
  part->trigger = trigger;
  return part;
}

std::unique_ptr<CollisionPart> PhysicsEntry::MakeColliderPart(Collider& collider, Vector3 scale, Vector3 signedScale) {
  auto shape = collider.MakeShape(scale);
  if (!shape) return nullptr;
  auto part = MakePart(collider.fields.isTrigger);
  part->colliders.push_back(&collider);
  part->offset = ToBullet(Vector3::Scale(collider.fields.center, signedScale));
  part->object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *part->object;
  o.setCollisionShape(shape.get());
  o.setFriction(kFriction);
  o.setUserPointer(part.get());
  int flags = o.getCollisionFlags();
  if (part->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rigidbody_) {
    // A trigger that follows its body: never asleep, so its pairs are tested at every step.
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.setActivationState(DISABLE_DEACTIVATION);
  } else {
    // Static geometry sleeps, so resting bodies do not test their contacts with it again.
    o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    o.setActivationState(ISLAND_SLEEPING);
  }
  part->shapes.push_back(std::move(shape));
  return part;
}

void PhysicsEntry::BuildBody(const std::vector<Collider*>& solids, Vector3 scale, Vector3 signedScale,
                             const BodySettings& settings) {
  body_ = MakePart(false);
  CollisionPart& part = *body_;
  // One collider: the body's origin is the collider's centre, so the body turns about it. Several:
  // a compound about the object's origin.
  if (solids.size() == 1) {
    if (auto shape = solids.front()->MakeShape(scale)) {
      part.colliders.push_back(solids.front());
      part.offset = ToBullet(Vector3::Scale(solids.front()->fields.center, signedScale));
      part.shapes.push_back(std::move(shape));
    }
  }
  if (part.shapes.empty()) {
    auto compound = std::make_unique<btCompoundShape>();
    part.compound = true;
    part.shapes.push_back(nullptr);
    for (Collider* c : solids) {
      auto child = c->MakeShape(scale);
      if (!child) continue;
      compound->addChildShape(Offset(ToBullet(Vector3::Scale(c->fields.center, signedScale))), child.get());
      part.colliders.push_back(c);
      part.shapes.push_back(std::move(child));
    }
    part.shapes.front() = std::move(compound);
  }
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, part.shapes.front().get());
  info.m_friction = kFriction;
  info.m_restitution = 0;
  auto made = std::make_unique<btRigidBody>(info);
  btRigidBody& rb = *made;
  part.object = std::move(made);
  rb.setUserPointer(&part);
  if (motion_ == Motion::Kinematic) {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setActivationState(DISABLE_DEACTIVATION);
  } else {
    // Fast bodies are swept against what they could pass through within one step.
    btVector3 low;
    btVector3 high;
    part.shapes.front()->getAabb(btTransform::getIdentity(), low, high);
    btVector3 half = (high - low) * 0.5f;
    btScalar smallest = std::min({half.x(), half.y(), half.z()});
    if (smallest > 0 && !part.colliders.empty()) {
      rb.setCcdMotionThreshold(smallest);
      rb.setCcdSweptSphereRadius(smallest * 0.8f);
    }
  }
  ApplyBodyFields(settings);
}

void PhysicsEntry::ApplyBodyFields(const BodySettings& settings) {
  btRigidBody* rb = Rigid();
  if (!rb || !rigidbody_) return;
  const Rigidbody::Fields& f = rigidbody_->fields;
  rb->setDamping(Damping(f.drag), Damping(f.angularDrag));
  if (motion_ == Motion::Dynamic) {
    btVector3 inertia(0, 0, 0);
    if (body_->colliders.empty()) {
      // No shape: the inertia of a sphere of half a unit.
      inertia.setValue(0.1f * f.mass, 0.1f * f.mass, 0.1f * f.mass);
    } else {
      // A compound's inertia is that of its bounding box: close enough for bodies of several parts.
      body_->shapes.front()->calculateLocalInertia(f.mass, inertia);
    }
    rb->setMassProps(f.mass, inertia);
    rb->updateInertiaTensor();
    rb->setSleepingThresholds(settings.restSpeed, settings.restAngularSpeed);
  }
  const bool pulled = motion_ == Motion::Dynamic && f.useGravity;
  rb->setFlags(pulled ? rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->setGravity(pulled ? settings.gravity : btVector3(0, 0, 0));
}

void PhysicsEntry::AddToWorld(CollisionPart& part) {
  // A body without colliders meets nothing.
  const int kind = part.colliders.empty() ? 0 : KindOf(motion_, part.trigger);
  const int met = kind ? KindsMet(kind) : 0;
  if (&part == body_.get()) {
    world_.addRigidBody(Rigid(), kind, met);
  } else {
    // A trigger that follows the body is not tested against the body itself.
    if (btRigidBody* rb = Rigid()) part.object->setIgnoreCollisionCheck(rb, true);
    world_.addCollisionObject(part.object.get(), kind, met);
  }
}

void PhysicsEntry::WarnOfBodyAbove() const {
  for (const Transform* t = object_.GetTransform().Parent(); t; t = t->Parent()) {
    const Rigidbody* above = t->GetComponent<Rigidbody>();
    if (!above || !above->registered_) continue;
    Log::Warning(
        "\"{}\" is below the Rigidbody of \"{}\" but not part of that body: its colliders meet the body like "
        "any other.",
        object_.Name(), t->Name());
    return;
  }
}

bool PhysicsEntry::ReadPose(btTransform& pose) const {
  const Transform& t = object_.GetTransform();
  Vector3 position = t.Position();
  Quaternion rotation = t.Rotation();
  if (!IsFinite(position) || !IsUsableRotation(rotation)) {
    Log::Warning("\"{}\" has a position or rotation that is not finite; physics keeps it where it was.",
                 object_.Name());
    return false;
  }
  pose = btTransform(ToBullet(Quaternion::Normalize(rotation)), ToBullet(position));
  return true;
}

void PhysicsEntry::Place(const btTransform& pose) {
  if (btRigidBody* rb = Rigid()) {
    btTransform at = pose * Offset(body_->offset);
    // Both the pose and the one Bullet moves from: a kinematic body put somewhere is moved there,
    // not swept there with the velocity that would take.
    rb->setWorldTransform(at);
    rb->setInterpolationWorldTransform(at);
    rb->updateInertiaTensor();
    world_.updateSingleAabb(rb);
  }
  for (auto& part : parts_) {
    btTransform at = pose * Offset(part->offset);
    part->object->setWorldTransform(at);
    part->object->setInterpolationWorldTransform(at);
    world_.updateSingleAabb(part->object.get());
  }
}

void PhysicsEntry::PlaceAtTransform() {
  btTransform pose;
  syncedStamp_ = object_.GetTransform().WorldChangeStamp();
  if (poseRefused_ || !ReadPose(pose)) return;
  Place(pose);
  if (btRigidBody* rb = Rigid(); rb && motion_ == Motion::Dynamic) rb->activate(true);
}

bool PhysicsEntry::SyncFromTransform(const BodySettings& settings) {
  const Transform& t = object_.GetTransform();
  if (t.WorldChangeStamp() == syncedStamp_) return false;
  if (poseRefused_ || !(t.LossyScale() == builtScale_)) {
    Build(settings);
    return true;
  }
  PlaceAtTransform();
  return false;
}

bool PhysicsEntry::WriteToTransform() {
  btRigidBody* rb = Rigid();
  if (motion_ != Motion::Dynamic || !rb || !rb->isActive()) return false;
  const btTransform pose = rb->getWorldTransform() * Offset(-body_->offset);
  Transform& t = object_.GetTransform();
  t.Position(FromBullet(pose.getOrigin()));
  t.Rotation(FromBullet(pose.getRotation()));
  syncedStamp_ = t.WorldChangeStamp();
  for (auto& part : parts_) {
    part->object->setWorldTransform(pose * Offset(part->offset));
    world_.updateSingleAabb(part->object.get());
  }
  return t.ChildCount() > 0;
}

}  // namespace engine::physics_detail
