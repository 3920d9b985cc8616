/*
 * Refines ray hits on spheres, boxes and capsules by solving for them exactly. Each query first
 * brings its input into the shape's local frame, where the solvers assume a centred, axis-aligned
 * shape, and world normals come from rotating the local result back. The segment keeps its full
 * length as direction, so a solver's t is already the fraction of the segment. RayQuery rules out
 * starts inside a shape before it asks for the exact hit.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

// Infinity compares greater than any real fraction, so a miss can never win a nearest-hit
// comparison.
constexpr btScalar kNoHit = std::numeric_limits<btScalar>::infinity();

// The first t in [0, 1] at which o + t d meets the sphere of radius r about c, with its normal.
btScalar SphereHit(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btVector3& normal) {
  const btVector3 m = o - c;
  const btScalar a = d.length2();
  const btScalar b = m.dot(d);
  const btScalar k = m.length2() - r * r;
  // A zero-length segment has no direction to solve for. With k > 0 the start is outside, and b >
  // 0 then means the ray leads away from the centre.
  if (a <= 0 || (k > 0 && b > 0)) return kNoHit;
  const btScalar disc = b * b - a * k;
  if (disc < 0) return kNoHit;
  // The smaller root is the entry point. From z = -3 along (0, 0, 4) to a unit sphere at the
  // origin, a = 16, b = -12, k = 8 and disc = 16, so t = (12 - 4) / 16 = 0.5, at z = -1. The clamp
  // covers starts inside, whose entry root is negative.
  const btScalar t = std::max(btScalar(0), (-b - std::sqrt(disc)) / a);
  if (t > 1) return kNoHit;
  normal = (m + d * t) / (r > 0 ? r : btScalar(1));
  return t;
}

// Clips the segment against the three slabs between opposite faces; the last slab entered gives
// the face hit. With h.x = 1, o.x = -3 and d.x = 4, the x slab spans t = 0.5 to 1 and its normal
// is -X.
btScalar BoxHit(const btVector3& o, const btVector3& d, const btVector3& h, btVector3& normal) {
  btScalar enter = 0;
  btScalar leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab would divide by almost zero; it either misses outright or is not
    // limited by this axis.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return kNoHit;
      continue;
    }
    btScalar t0 = (-h[i] - o[i]) / d[i];
    btScalar t1 = (h[i] - o[i]) / d[i];
    btScalar s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return kNoHit;
  }
  // No face was crossed after t = 0: the segment starts inside the box or on its entry face, which
  // counts as no hit.
  if (axis < 0) return kNoHit;
  normal.setValue(0, 0, 0);
  normal[axis] = side;
  return enter;
}

// A capsule along axis `up`: the side of its cylinder, then its two end spheres.
btScalar CapsuleHit(const btVector3& o, const btVector3& d, int up, btScalar halfHeight, btScalar r,
                    btVector3& normal) {
  btScalar best = kNoHit;
  btVector3 n;
  // The side: the cylinder's equation in the two other axes.
  const int u = (up + 1) % 3;
  const int v = (up + 2) % 3;
  const btScalar a = d[u] * d[u] + d[v] * d[v];
  if (a > 0) {
    const btScalar b = o[u] * d[u] + o[v] * d[v];
    const btScalar k = o[u] * o[u] + o[v] * o[v] - r * r;
    const btScalar disc = b * b - a * k;
    if (disc >= 0) {
      const btScalar t = (-b - std::sqrt(disc)) / a;
      const btScalar along = o[up] + d[up] * t;
      // Beyond the straight part the infinite cylinder is not the capsule's surface. With a half
      // height of 1, a crossing at 1.2 is left to the end sphere.
      if (t >= 0 && t <= 1 && std::fabs(along) <= halfHeight) {
        best = t;
        normal = o + d * t;
        normal[up] = 0;
        normal /= r > 0 ? r : btScalar(1);
      }
    }
  }
  for (btScalar end : {-halfHeight, halfHeight}) {
    btVector3 c(0, 0, 0);
    c[up] = end;
    const btScalar t = SphereHit(o, d, c, r, n);
    if (t < best) {
      best = t;
      normal = n;
    }
  }
  return best;
}

}  // namespace

bool InsidePrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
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
      // The nearest point of the core segment: with a half height of 1, a point at 1.5 is measured
      // from the end at 1.
      onAxis[up] = std::clamp(p[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
      return (p - onAxis).length2() < capsule.getRadius() * capsule.getRadius();
    }
    default: return false;
  }
}

ShapeHit ExactPrimitiveHit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                           const btVector3& to, btScalar& fraction, btVector3& normal) {
  const btVector3 o = pose.invXform(from);
  // A direction is only rotated, never translated, and the transpose inverts a pure rotation.
  const btVector3 d = pose.getBasis().transpose() * (to - from);
  btVector3 local(0, 0, 0);
  btScalar t = kNoHit;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      t = SphereHit(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), local);
      break;
    case BOX_SHAPE_PROXYTYPE:
      t = BoxHit(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), local);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      t = CapsuleHit(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), local);
      break;
    }
    // The caller's fraction and normal stay untouched here, so Bullet's own result stands for
    // other shapes.
    default: return ShapeHit::NotPrimitive;
  }
  if (t == kNoHit) return ShapeHit::Miss;
  fraction = t;
  normal = pose.getBasis() * local;
  return ShapeHit::Hit;
}

}  // namespace engine::physics_detail
