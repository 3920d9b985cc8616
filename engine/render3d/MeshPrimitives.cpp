#include "engine/render3d/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Collects vertices and triangles; each triangle is turned so that its front faces the way its
// corners' normals point, which keeps the winding rule in one place.
class Builder {
 public:
  std::uint32_t Vertex(Vector3 position, Vector3 normal) {
    positions_.push_back(position);
    normals_.push_back(normal);
    return static_cast<std::uint32_t>(positions_.size() - 1);
  }

  // Adds the triangle unless it has no area (the slivers at a sphere's poles).
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vector3 pa = positions_[a], pb = positions_[b], pc = positions_[c];
    Vector3 front = Vector3::Cross(pb - pa, pc - pa);
    if (front.SqrMagnitude() < 1e-14f) return;
    Vector3 wanted = normals_[a] + normals_[b] + normals_[c];
    if (Vector3::Dot(front, wanted) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }

  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A surface of revolution around y through the profile points (radius, height) with their
  // normals (radial part, vertical part), one ring of `segments` vertices per point.
  void Revolve(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals, int segments) {
    auto first = static_cast<std::uint32_t>(positions_.size());
    auto n = static_cast<std::uint32_t>(segments);
    for (std::size_t i = 0; i < profile.size(); ++i)
      for (int s = 0; s < segments; ++s) {
        float angle = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        float c = std::cos(angle), si = std::sin(angle);
        Vertex({profile[i].x * c, profile[i].y, profile[i].x * si},
               Vector3{profileNormals[i].x * c, profileNormals[i].y, profileNormals[i].x * si}.Normalized());
      }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
      for (std::uint32_t s = 0; s < n; ++s) {
        std::uint32_t a = first + i * n + s, b = first + i * n + (s + 1) % n;
        Quad(a, b, b + n, a + n);
      }
  }

  // A flat disc at height y facing up or down.
  void Cap(float radius, float y, bool up, int segments) {
    Vector3 normal = up ? Vector3::Up() : Vector3::Down();
    std::uint32_t centre = Vertex({0, y, 0}, normal);
    auto first = static_cast<std::uint32_t>(positions_.size());
    for (int s = 0; s < segments; ++s) {
      float angle = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      Vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
    }
    auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t s = 0; s < n; ++s) Triangle(centre, first + s, first + (s + 1) % n);
  }

  std::shared_ptr<Mesh> Build(std::string name) {
    return Mesh::Create(std::move(positions_), std::move(normals_), std::move(indices_), std::move(name));
  }

 private:
  std::vector<Vector3> positions_, normals_;
  std::vector<std::uint32_t> indices_;
};

int Steps(int value, int least) { return std::clamp(value, least, 256); }

// Finite and not negative; anything else makes an empty-sized shape rather than a bad mesh.
float Size(float value) { return std::isfinite(value) && value > 0 ? value : 0; }

// The profile of a quarter circle of `radius` centred at height y0, from its side (angle 0) to
// its pole (angle 90 degrees) upwards or downwards, in `rings` steps.
void QuarterArc(std::vector<Vector2>& profile, std::vector<Vector2>& normals, float radius, float y0, bool up,
                int rings) {
  for (int r = 0; r <= rings; ++r) {
    float angle = 0.5f * Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    float c = std::cos(angle), s = up ? std::sin(angle) : -std::sin(angle);
    profile.push_back({radius * c, y0 + radius * s});
    normals.push_back({c, s});
  }
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Box(Vector3 size) {
  Builder b;
  Vector3 h = Vector3{Size(size.x), Size(size.y), Size(size.z)} * 0.5f;
  // Each face: its normal and two axes along it.
  const Vector3 faces[6][3] = {
      {Vector3::Right(), Vector3::Up(), Vector3::Forward()}, {Vector3::Left(), Vector3::Up(), Vector3::Forward()},
      {Vector3::Up(), Vector3::Forward(), Vector3::Right()}, {Vector3::Down(), Vector3::Forward(), Vector3::Right()},
      {Vector3::Forward(), Vector3::Up(), Vector3::Right()}, {Vector3::Back(), Vector3::Up(), Vector3::Right()}};
  for (const auto& f : faces) {
    Vector3 n = f[0], u = f[1], v = f[2];
    Vector3 c = Vector3::Scale(n, h);
    Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
    b.Quad(b.Vertex(c - du - dv, n), b.Vertex(c + du - dv, n), b.Vertex(c + du + dv, n), b.Vertex(c - du + dv, n));
  }
  return b.Build("Box");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
  radius = Size(radius);
  segments = Steps(segments, 3);
  rings = Steps(rings, 2);
  std::vector<Vector2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    float angle = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    float s = std::sin(angle), c = -std::cos(angle);
    profile.push_back({radius * s, radius * c});
    normals.push_back({s, c});
  }
  Builder b;
  b.Revolve(profile, normals, segments);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int segments, int rings) {
  radius = Size(radius);
  height = std::max(Size(height), 2 * radius);
  segments = Steps(segments, 3);
  rings = Steps(rings, 1);
  float half = height / 2 - radius;
  std::vector<Vector2> profile, normals, top, topNormals;
  QuarterArc(profile, normals, radius, -half, false, rings);
  std::reverse(profile.begin(), profile.end());
  std::reverse(normals.begin(), normals.end());
  QuarterArc(top, topNormals, radius, half, true, rings);
  profile.insert(profile.end(), top.begin(), top.end());
  normals.insert(normals.end(), topNormals.begin(), topNormals.end());
  Builder b;
  b.Revolve(profile, normals, segments);
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
  radius = Size(radius);
  height = Size(height);
  segments = Steps(segments, 3);
  Builder b;
  b.Revolve({{radius, -height / 2}, {radius, height / 2}}, {{1, 0}, {1, 0}}, segments);
  b.Cap(radius, height / 2, true, segments);
  b.Cap(radius, -height / 2, false, segments);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(float width, float depth) {
  Builder b;
  float x = Size(width) / 2, z = Size(depth) / 2;
  Vector3 n = Vector3::Up();
  b.Quad(b.Vertex({-x, 0, -z}, n), b.Vertex({-x, 0, z}, n), b.Vertex({x, 0, z}, n), b.Vertex({x, 0, -z}, n));
  return b.Build("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Plane();
  }
  return Box();
}

}  // namespace engine
