#include "engine/physics/RayQuery.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

namespace {

// Rays go no further than this; worlds are far smaller.
constexpr float kFarthest = 1e6f;
// A hit found by a ray longer than this is looked for again with a ray that ends just past it, so
// that the point and distance have the precision of a short ray.
constexpr float kPreciseLength = 1000;

// Whether `point` lies strictly inside a convex shape placed at `pose`.
bool Inside(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
  const btVector3 p = pose.invXform(point);
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return p.length2() < r * r;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return std::fabs(p.x()) < h.x() && std::fabs(p.y()) < h.y() && std::fabs(p.z()) < h.z();
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int up = capsule.getUpAxis();
      btVector3 onAxis(0, 0, 0);
      onAxis[up] = std::clamp(p[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
      return (p - onAxis).length2() < capsule.getRadius() * capsule.getRadius();
    }
    default: return false;
  }
}

// Keeps the nearest hit that the filters allow.
struct NearestHit : btCollisionWorld::RayResultCallback {
  NearestHit(const btVector3& from, int layerMask, bool hitTriggers)
      : from_(from), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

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
    if (Inside(*shape, pose, from_)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = &object;
    collider_ = collider;
    normal_ =
        normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  btVector3 from_;
  int layerMask_;
  bool hitTriggers_;
  Collider* collider_ = nullptr;
  btVector3 normal_{0, 0, 0};
};

}  // namespace

std::optional<RaycastHit> RayQuery::CastSegment(const btVector3& from, const btVector3& direction, float length) const {
  const btVector3 to = from + direction * length;
  NearestHit nearest(from, layerMask_, hitTriggers_);
  world_.rayTest(from, to, nearest);
  if (!nearest.collider_) return std::nullopt;
  RaycastHit hit;
  hit.distance = nearest.m_closestHitFraction * length;
  hit.point = FromBullet(from + direction * hit.distance);
  hit.normal = FromBullet(nearest.normal_.normalized());
  hit.collider = nearest.collider_;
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
