#pragma once

#include "app/robot/skeleton/HierarchicalAnnotation.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UILineRenderer.h"

namespace quor {

// One straight line of the overlay, drawn by a UI polyline renderer. Shown, it has its colour and
// width; hidden, its width is 0.
class LineAnnotation2D : public HierarchicalAnnotation {
 public:
  struct LineFields {
    engine::Ref<engine::UILineRenderer> lineRenderer;
    engine::Color color{0, 1, 0, 1};
    float lineWidth = 40;
  };
  LineFields line;

  // Store the value and apply it at once.
  void SetColor(engine::Color color);
  void SetLineWidth(float width);
  // Draws the line between two local positions.
  void Draw(engine::Vector2 a, engine::Vector2 b);

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(bool shown);
};

}  // namespace quor
