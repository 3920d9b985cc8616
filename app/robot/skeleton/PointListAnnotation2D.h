#pragma once

#include <vector>

#include "app/robot/skeleton/ListAnnotation.h"
#include "app/robot/skeleton/PointAnnotation2D.h"
#include "engine/events/Event.h"

namespace quor {

// Every landmark point of the overlay; gives each child its colour and size, and raises OnDraw after
// each list draw.
class PointListAnnotation2D : public ListAnnotation<PointAnnotation2D> {
 public:
  struct Fields {
    engine::Color color{0, 1, 0, 1};
    engine::Vector2 sizeDelta{15, 15};
  };
  Fields fields;
  engine::Event<> OnDraw;

  // The children in creation order.
  std::vector<PointAnnotation2D*> Trackers() const;
  // Store the value and apply it to every child.
  void SetColor(engine::Color color);
  void SetSize(engine::Vector2 size);
  // Draws child i with landmark i, up to the larger of the two counts (missing children are made
  // first; a child without a landmark hides), then raises OnDraw.
  void Draw(const platform::NormalizedLandmarkList* targets, bool visualizeZ = true);

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // A 15 x 15 disc anchored at the list's pivot.
  engine::SceneObject& MakeChild(engine::Transform& parent) override;
};

}  // namespace quor
