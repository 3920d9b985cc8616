#pragma once

#include <memory>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"

namespace engine {

class Canvas;
class DrawContext;
class RectTransform;

// What every UI graphic has: a colour, whether it takes pointer hits, and a material. Images,
// labels and other graphics derive from it and add what they draw.
class Graphic : public Component {
 public:
  engine::Color Color() const { return fields.color; }
  void Color(engine::Color color);
  // A multiplier of the colour that controls set to show their state (a button's pressed tint). It
  // is run-time state, not an editor field, so a colour animation and a control's tint never undo
  // each other; what is drawn is Color() * Tint() (white by default).
  engine::Color Tint() const { return tint_; }
  // Sets the tint; a change marks the graphic for redrawing.
  void Tint(engine::Color tint);
  // The colour a graphic draws with: its colour times its tint.
  engine::Color DrawColor() const { return fields.color * tint_; }
  bool RaycastTarget() const { return fields.raycastTarget; }
  void RaycastTarget(bool value) { fields.raycastTarget = value; }

  // The material as set in the scene, possibly shared with other graphics (may be null).
  const std::shared_ptr<engine::Material>& SharedMaterial() const { return fields.material; }
  void SharedMaterial(std::shared_ptr<engine::Material> material);
  // This graphic's own material: on first use a copy of the shared one (or a new empty material)
  // that from then on replaces it, so changes never reach other graphics.
  engine::Material& GetMaterial();

  // The nearest canvas among the object and its parents, or null.
  Canvas* GetCanvas() const;

  // Whether a hit at this screen point lands on this graphic: it is active and enabled, the point
  // lies inside its rect, and every raycast filter on its object and its parents lets it through
  // (a group that ignores parent groups hides the groups above it, masks always count). Subclasses
  // that draw less than their rect narrow it further.
  virtual bool Raycast(Vector2 screenPoint) const;

  // Draws the graphic into `context` (the plain graphic draws nothing). The renderer calls it for
  // every active and enabled graphic of a canvas, back to front.
  virtual void Draw(DrawContext& context) const;
  // Tells the renderer that what this graphic shows has changed, so the next frame redraws it.
  // Every setter of something visible calls it; so do enabling and disabling.
  void SetVisualDirty();

  struct Fields {
    engine::Color color = engine::Color::White();
    bool raycastTarget = true;
    std::shared_ptr<engine::Material> material;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  // Stores a visible field and, when the value changed, has the screen redrawn.
  template <class T, class V>
  void SetVisual(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    SetVisualDirty();
  }

  // A graphic that appears or disappears changes the picture; subclasses that override these call
  // the base.
  void OnEnable() override;
  void OnDisable() override;

  Fields fields;

 private:
  bool ownsMaterial_ = false;
  engine::Color tint_ = engine::Color::White();
};

}  // namespace engine
