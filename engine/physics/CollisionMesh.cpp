/*
 * Checks triangle data once and lends it to Bullet without copying it. The constructor is private,
 * so instances come from Make, and Shape relies on its checks: counts that fit an int, whole
 * triangles, indices inside the vertices and finite positions. Shape builds the search tree on its
 * first call and returns the same pointer afterwards.
 */
#include "engine/physics/CollisionMesh.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads the positions as packed float triples");

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

// Defined here because the unique_ptr members need Bullet's complete types, which the header only
// forward declares. `shape_` is declared after `array_` and so is destroyed first, before the
// array and the vectors it reads.
CollisionMesh::~CollisionMesh() = default;

std::shared_ptr<const CollisionMesh> CollisionMesh::Make(std::vector<Vector3> vertices,
                                                         std::vector<std::uint32_t> indices) {
  constexpr size_t kMost = static_cast<size_t>(std::numeric_limits<int>::max());
  // The casts to int in Shape depend on this limit; together with the index check below it also
  // keeps the index values under 2^31.
  if (vertices.size() > kMost || indices.size() > kMost) {
    Log::Error("A collision mesh holds at most {} vertices and indices; {} and {} were given.", kMost, vertices.size(),
               indices.size());
    return nullptr;
  }
  if (indices.size() % 3 != 0) {
    Log::Error("A collision mesh needs three indices per triangle; {} indices were given.", indices.size());
    return nullptr;
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      Log::Error("Index {} of a collision mesh is {}, outside its {} vertices.", i, indices[i], vertices.size());
      return nullptr;
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (!physics_detail::IsFinite(vertices[i])) {
      Log::Error("Vertex {} of a collision mesh is not finite.", i);
      return nullptr;
    }
  }
  return std::shared_ptr<const CollisionMesh>(new CollisionMesh(std::move(vertices), std::move(indices)));
}

btBvhTriangleMeshShape* CollisionMesh::Shape() const {
  // An empty index list passes Make, since 0 % 3 is 0, and gets no shape here.
  if (indices_.empty()) return nullptr;
  if (!shape_) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    // Bullet reads the indices as ints; below 2^31 they are the same bits.
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
    part.m_numVertices = static_cast<int>(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = static_cast<int>(sizeof(Vector3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    array_ = std::make_unique<btTriangleIndexVertexArray>();
    array_->addIndexedMesh(part, PHY_INTEGER);
    shape_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
  }
  return shape_.get();
}

}  // namespace engine
