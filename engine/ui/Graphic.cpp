#include "engine/ui/Graphic.h"

#include "engine/render/RedrawRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Color(engine::Color color) {
  if (color == fields.color) return;
  fields.color = color;
  SetVisualDirty();
}

void Graphic::Tint(engine::Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  SetVisualDirty();
}

void Graphic::SharedMaterial(std::shared_ptr<engine::Material> material) {
  if (material != fields.material) SetVisualDirty();
  fields.material = std::move(material);
  ownsMaterial_ = false;
}

engine::Material& Graphic::GetMaterial() {
  if (!ownsMaterial_ || !fields.material) {
    auto own = fields.material ? std::make_shared<engine::Material>(*fields.material)
                               : std::make_shared<engine::Material>("Default UI Material");
    own->Name(own->Name() + " (Instance)");
    fields.material = std::move(own);
    ownsMaterial_ = true;
  }
  return *fields.material;
}

void Graphic::CopyEditorFields(const Component& source) {
  // The copy starts out sharing what the source uses and makes its own instance when it needs one.
  fields = static_cast<const Graphic&>(source).fields;
  ownsMaterial_ = false;
  SetVisualDirty();
}

Canvas* Graphic::GetCanvas() const {
  for (Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetSceneObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!IsAlive() || !IsActiveAndEnabled()) return false;
  RectTransform* rt = GetRectTransform();
  if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
  bool ignoreParentGroups = false;
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    for (const auto& c : t->GetSceneObject().Components()) {
      if (!c->IsAlive()) continue;
      auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
      if (!filter) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
        if (!group->Enabled() || ignoreParentGroups) continue;
        if (group->IgnoreParentGroups()) ignoreParentGroups = true;
      }
      if (!filter->IsRaycastLocationValid(screenPoint)) return false;
    }
  }
  return true;
}

void Graphic::Draw(DrawContext&) const {}

void Graphic::SetVisualDirty() {
  // The whole screen is redrawn on a change (a full redraw costs a few milliseconds), so one flag
  // in the renderer is all the book-keeping a change needs.
  RequestRedraw();
}

void Graphic::OnEnable() { SetVisualDirty(); }

void Graphic::OnDisable() { SetVisualDirty(); }

}  // namespace engine
