#pragma once

#include <memory>

#include "engine/render3d/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds the mesh of its object, which a mesh renderer on the same object draws (and a mesh
// collider or a mesh combiner may read).
class MeshFilter : public Component {
 public:
  // The mesh, possibly shared with other objects (may be null).
  const std::shared_ptr<Mesh>& SharedMesh() const { return fields.mesh; }
  void SharedMesh(std::shared_ptr<Mesh> mesh) { fields.mesh = std::move(mesh); }

  struct Fields {
    std::shared_ptr<Mesh> mesh;
  };
  ENGINE_COPY_FIELDS(MeshFilter, fields)

 private:
  Fields fields;
};

}  // namespace engine
