#include "engine/physics/RayQuery.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/RayShapes.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

namespace {

// Rays go no further than this; worlds are far smaller.
constexpr float kFarthest = 1e6f;
// A hit found by a ray longer than this is looked for again with a ray that ends just past it, so
// that the point and distance have the precision of a short ray.
constexpr float kPreciseLength = 1000;

// Keeps the nearest hit that the filters allow.
class NearestHit : public btCollisionWorld::RayResultCallback {
 public:
  NearestHit(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers)
      : from_(from), to_(to), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* part = static_cast<const CollisionPart*>(object->getUserPointer());
    if (!part || part->colliders.empty() || (part->trigger && !hitTriggers_)) return false;
    return ((layerMask_ >> part->entry->Object().Layer()) & 1) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject& object = *result.m_collisionObject;
    const auto* part = static_cast<const CollisionPart*>(object.getUserPointer());
    // A compound reports the child it hit as the "triangle"; other shapes report nothing or a
    // triangle of their own, and hold one collider.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = part->ColliderAt(child);
    if (!collider) return m_closestHitFraction;
    const btCollisionShape* shape = object.getCollisionShape();
    btTransform pose = object.getWorldTransform();
    if (part->compound) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      pose = pose * compound->getChildTransform(child);
      shape = compound->getChildShape(child);
    }
    if (InsidePrimitive(*shape, pose, from_)) return m_closestHitFraction;
    btScalar fraction = result.m_hitFraction;
    btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Bullet found the shape; the exact test says where.
    const ShapeHit exact = ExactPrimitiveHit(*shape, pose, from_, to_, fraction, normal);
    if (exact == ShapeHit::Miss || fraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = fraction;
    m_collisionObject = &object;
    collider_ = collider;
    normal_ = normal;
    return fraction;
  }

  // The collider of the nearest hit so far, or null, and the hit's normal in world space.
  Collider* HitCollider() const { return collider_; }
  const btVector3& HitNormal() const { return normal_; }

 private:
  btVector3 from_;
  btVector3 to_;
  int layerMask_;
  bool hitTriggers_;
  Collider* collider_ = nullptr;
  btVector3 normal_{0, 0, 0};
};

}  // namespace

std::optional<RaycastHit> RayQuery::CastSegment(const btVector3& from, const btVector3& direction, float length) const {
  const btVector3 to = from + direction * length;
  NearestHit nearest(from, to, layerMask_, hitTriggers_);
  world_.rayTest(from, to, nearest);
  if (!nearest.HitCollider()) return std::nullopt;
  RaycastHit hit;
  hit.distance = nearest.m_closestHitFraction * length;
  hit.point = FromBullet(from + direction * hit.distance);
  hit.normal = FromBullet(nearest.HitNormal().normalized());
  hit.collider = nearest.HitCollider();
  return hit;
}

std::optional<RaycastHit> RayQuery::Cast(Vector3 origin, Vector3 direction, float maxDistance) const {
  const btVector3 from = ToBullet(origin);
  const btVector3 along = ToBullet(direction);
  const float length = std::min(maxDistance, kFarthest);
  auto hit = CastSegment(from, along, length);
  if (hit && length > kPreciseLength) {
    if (auto again = CastSegment(from, along, std::min(length, hit->distance + 1))) hit = again;
  }
  return hit;
}

}  // namespace engine::physics_detail
