#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// Sizes content that is shown turned by a quarter turn inside a canvas so that it covers the whole
// canvas at the on-screen width-to-height ratio `aspect`, overflowing in one direction. Its own
// rectangle's width runs along the canvas's height. Sized at start-up, and every frame while
// `updatable` is set, whenever the canvas ratio changed.
class RotatedAspectEnvelope : public engine::Component {
 public:
  // Found at creation: the rectangle of the nearest canvas above it, and its own rectangle.
  engine::Ref<engine::RectTransform> canvasTransform;
  engine::Ref<engine::RectTransform> myTransform;
  struct Fields {
    float aspect = 1;
    bool updatable = false;
  };
  // Editor fields.
  Fields fields;
  // The canvas ratio of the last sizing.
  float lastCanvasAspect = -1;

  ENGINE_COPY_FIELDS(RotatedAspectEnvelope, fields)

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Resizes when the canvas ratio moved; a canvas without area or a non-positive aspect is skipped.
  void Fit();
};

}  // namespace quor
