/*
 * Holds a shared triangle mesh: both ways of setting it end in ShapeChanged, and MakeShape wraps
 * the mesh's own shape at the given scale.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void MeshCollider::Mesh(std::shared_ptr<const CollisionMesh> mesh) {
  // Compares pointers, so equal triangles in another mesh object still rebuild.
  if (meshFields.mesh == mesh) return;
  // The old mesh lives until its shape has left physics.
  auto old = std::move(meshFields.mesh);
  meshFields.mesh = std::move(mesh);
  ShapeChanged();
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
  auto mesh = CollisionMesh::Make(std::move(vertices), std::move(indices));
  if (!mesh) return false;
  Mesh(std::move(mesh));
  return true;
}

void MeshCollider::CopyEditorFields(const Component& source) {
  Collider::CopyEditorFields(source);
  // The cast requires source to be a MeshCollider; both then share one mesh.
  meshFields = static_cast<const MeshCollider&>(source).meshFields;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
  btBvhTriangleMeshShape* shape = meshFields.mesh ? meshFields.mesh->Shape() : nullptr;
  if (!shape) return nullptr;
  // The wrapper points to the mesh's shape without owning it, so the mesh must outlive it.
  return std::make_unique<btScaledBvhTriangleMeshShape>(shape, physics_detail::ToBullet(scale));
}

}  // namespace engine
