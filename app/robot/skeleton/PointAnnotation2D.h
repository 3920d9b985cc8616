#pragma once

#include "app/robot/skeleton/HierarchicalAnnotation.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace quor {

// One landmark of the overlay, drawn by the UI graphic on its object (a small disc): the colour is
// the graphic's, the size the element's rectangle. Hidden, it shrinks to 0 by 0 and keeps its
// place; shown again, it takes its stored colour and size back.
class PointAnnotation2D : public HierarchicalAnnotation {
 public:
  struct Fields {
    engine::Color color{0, 1, 0, 1};
    engine::Vector2 sizeDelta{15, 15};
  };
  Fields fields;

  // Store the value and apply it at once.
  void SetColor(engine::Color color);
  void SetSize(engine::Vector2 size);

  // Shows the point at this local position.
  void Draw(engine::Vector3 position);
  // Shows the point where the landmark lands in the overlay (see GetScreenPosition), then at
  // x = 1 - x; z only with visualizeZ. A missing landmark hides the point.
  void Draw(const platform::NormalizedLandmark* target, bool visualizeZ = true);
  // The point's place in its parent's coordinates.
  engine::Vector2 LocalPosition() const;

  // The colour of a score against a threshold: hue 0.25 below the threshold, falling to 0 (red)
  // at a score of 1, full saturation and value.
  static engine::Color GetColor(float score, float threshold);
  static platform::NormalizedLandmark FlipPoint(const platform::NormalizedLandmark& point) {
    return {1 - point.x, point.y, point.z};
  }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(bool shown);
};

}  // namespace quor
