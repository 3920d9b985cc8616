#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A UI circle (an ellipse in a rect that is not square) inscribed in its rect: a filled disc, or a
// ring of the given thickness in canvas units, in the graphic's colour.
class UICircle : public Graphic {
 public:
  // 0 fills the disc; a positive value draws a ring that thick, inside the rect.
  float Thickness() const { return circleFields.thickness; }
  // Sets the thickness; negative values and NaN count as 0.
  void Thickness(float thickness);

  void Draw(DrawContext& context) const override;

  struct CircleFields {
    float thickness = 0;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  CircleFields circleFields;
};

}  // namespace engine
