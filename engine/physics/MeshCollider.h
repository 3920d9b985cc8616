#pragma once

#include <memory>

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Collider.h"

namespace engine {

// Static geometry made of triangles (a golf course, a court). Rays and bodies meet both faces of a
// triangle. A mesh collider cannot move with a Rigidbody: on an object with one it is left out,
// with a warning.
class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& Mesh() const { return meshFields.mesh; }
  // Sets the triangles (null: none); the collider is built again.
  void Mesh(std::shared_ptr<const CollisionMesh> mesh);
  // Makes a mesh from plain data and sets it; bad data is refused with an error in the log, keeping
  // the current mesh, and the call returns false.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);

  struct MeshFields {
    std::shared_ptr<const CollisionMesh> mesh;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
  bool CanMove() const override { return false; }
  const char* ShapeName() const override { return "mesh collider"; }

  MeshFields meshFields;
};

}  // namespace engine
