#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The hit tester of the canvas on its object: finds the graphics of that canvas's tree under a
// screen point. Only root canvases report; canvases nested in another canvas belong to its tree.
class GraphicRaycaster : public Component {
 public:
  // Appends the hits at eventData.position, front-most first within this canvas. A graphic counts
  // when it is a raycast target and Graphic::Raycast accepts the point; inactive objects and
  // disabled graphics are skipped.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
};

}  // namespace engine
