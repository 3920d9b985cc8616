#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

// Triangles for a mesh collider: plain vertex positions and three vertex indices per triangle, as
// a render mesh holds them (engine/render3d/Mesh.h). The data never changes once made, so colliders (and their copies)
// share one mesh and Bullet's search tree over it, which is built when a collider first needs it.
class CollisionMesh {
 public:
  // Makes a mesh from the data, or returns null with an error in the log when the data is bad: an
  // index count that is not a multiple of three, an index outside the vertices, a position that is
  // not finite, or more vertices or indices than Bullet counts (2^31 - 1).
  static std::shared_ptr<const CollisionMesh> Make(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);

  CollisionMesh(const CollisionMesh&) = delete;
  CollisionMesh& operator=(const CollisionMesh&) = delete;
  ~CollisionMesh();

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }

  // Bullet's unscaled shape of the triangles; null for a mesh without triangles.
  btBvhTriangleMeshShape* Shape() const;

 private:
  CollisionMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);

  std::vector<Vector3> vertices_;
  std::vector<std::uint32_t> indices_;
  // Built on first use; Bullet reads the vectors above in place.
  mutable std::unique_ptr<btTriangleIndexVertexArray> array_;
  mutable std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
