#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// Sizes its rectangle once at start-up to the canvas's height by its width, so that, turned by a
// quarter turn, it exactly fills the canvas.
class RotatedImage : public engine::Component {
 public:
  // Found at creation: the rectangle of the nearest canvas above it, and its own rectangle.
  engine::Ref<engine::RectTransform> canvasTransform;
  engine::Ref<engine::RectTransform> myTransform;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace quor
