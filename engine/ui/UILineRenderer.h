#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A UI polyline: points in the rect's own coordinates (its pivot at the origin, canvas units), drawn
// in the graphic's colour with a thickness in canvas units, closed back to the first point when it
// loops. Joins are round, open ends square.
class UILineRenderer : public Graphic {
 public:
  const std::vector<Vector2>& Points() const { return lineFields.points; }
  void Points(std::vector<Vector2> points);
  float Thickness() const { return lineFields.thickness; }
  // Sets the thickness; negative values and NaN count as 0 (nothing drawn).
  void Thickness(float thickness);
  bool Loop() const { return lineFields.loop; }
  void Loop(bool loop);

  void Draw(DrawContext& context) const override;

  struct LineFields {
    std::vector<Vector2> points;
    float thickness = 2;
    bool loop = false;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  LineFields lineFields;
};

}  // namespace engine
