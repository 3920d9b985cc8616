#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"

namespace engine {

// How a mesh's surface takes the light: flat gives every triangle one brightness from its own
// facing (sharp facets), Lambert lights each vertex by its normal and blends across the triangle
// (smooth round shapes).
enum class ShadingMode { Flat, Lambert };

// Draws the mesh of its object's mesh filter in the colour of its material ("_Color", white when
// the material has none or there is no material), lit by the scene's lights. A colour with alpha
// below 1 draws see-through, after the opaque meshes, farther ones first.
class MeshRenderer : public Component {
 public:
  // The material as set in the scene, possibly shared with other renderers (may be null).
  const std::shared_ptr<engine::Material>& SharedMaterial() const { return fields.material; }
  void SharedMaterial(std::shared_ptr<engine::Material> material);
  // This renderer's own material: on first use a copy of the shared one (or a new white one), so
  // that changing it changes this renderer alone.
  engine::Material& GetMaterial();
  // The colour the mesh is drawn in.
  Color MaterialColor() const;

  ShadingMode Shading() const { return fields.shading; }
  void Shading(ShadingMode mode) { fields.shading = mode; }

  struct Fields {
    std::shared_ptr<engine::Material> material;
    ShadingMode shading = ShadingMode::Lambert;
  };
  ENGINE_COPY_FIELDS(MeshRenderer, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Fields fields;
  bool ownsMaterial_ = false;
};

}  // namespace engine
