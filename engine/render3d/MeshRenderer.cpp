/*
 * Keeps track of whether a renderer's material is shared or its own copy, and registers the
 * renderer with SceneRenderer for as long as it is enabled.
 */
#include "engine/render3d/MeshRenderer.h"

#include "engine/render3d/SceneRenderer.h"

namespace engine {

void MeshRenderer::SharedMaterial(std::shared_ptr<engine::Material> material) {
  fields.material = std::move(material);
  // A material set from outside counts as shared again, so the next GetMaterial copies it before
  // handing it out for changes.
  ownsMaterial_ = false;
}

engine::Material& MeshRenderer::GetMaterial() {
  if (!ownsMaterial_ || !fields.material) {
    if (fields.material) {
      fields.material = std::make_shared<engine::Material>(*fields.material);
      fields.material->Name(fields.material->Name() + " (Instance)");
    } else {
      fields.material = std::make_shared<engine::Material>("Default Material");
      fields.material->SetColor("_Color", Color::White());
    }
    ownsMaterial_ = true;
  }
  return *fields.material;
}

Color MeshRenderer::MaterialColor() const {
  const auto& m = fields.material;
  return m && m->HasColor("_Color") ? m->GetColor("_Color") : Color::White();
}

void MeshRenderer::OnEnable() { SceneRenderer::Get().Add(*this); }

void MeshRenderer::OnDisable() { SceneRenderer::Get().Remove(*this); }

}  // namespace engine
