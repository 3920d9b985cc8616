#pragma once

#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class RectTransform;

// Clips its subtree to its own rect, shrunk by a padding (left, bottom, right, top); graphics of the
// subtree take hits only inside that area. A disabled mask clips nothing.
class RectMask2D : public Component, public ICanvasRaycastFilter {
 public:
  Vector4 Padding() const { return fields.padding; }
  void Padding(Vector4 padding);

  bool IsRaycastLocationValid(Vector2 screenPoint) const override;

  struct Fields {
    Vector4 padding;
  };
  ENGINE_COPY_FIELDS(RectMask2D, fields)

 protected:
  // The clip starts or stops applying: the screen is redrawn.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Fields fields;
};

}  // namespace engine
