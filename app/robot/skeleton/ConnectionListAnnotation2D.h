#pragma once

#include <vector>

#include "app/robot/skeleton/ConnectionAnnotation2D.h"
#include "app/robot/skeleton/ListAnnotation.h"

namespace quor {

// Every bone of the overlay; gives each child its colour and width.
class ConnectionListAnnotation2D : public ListAnnotation<ConnectionAnnotation2D> {
 public:
  struct Fields {
    engine::Color color{1, 1, 1, 1};
    float lineWidth = 40;
  };
  Fields fields;

  // Store the value and apply it to every child.
  void SetColor(engine::Color color);
  void SetLineWidth(float width);
  // Draws child i with connection i, up to the larger of the two counts (a child without a
  // connection hides).
  void Draw(const std::vector<Connection>& targets);
  // Redraws every bone between its points as they are now.
  void Redraw();

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // A line stretched over the list, so that its points are in the list's coordinates.
  engine::SceneObject& MakeChild(engine::Transform& parent) override;
};

}  // namespace quor
