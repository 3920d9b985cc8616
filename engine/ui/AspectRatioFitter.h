#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ICanvasLayout.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/LayoutDirty.h"

namespace engine {

// Keeps its own rect at an aspect ratio (width / height), in the layout pass of phase 7: from its
// width, from its height, or from the parent's rect, either inside it (fit) or covering it
// (envelope), centred. Ratios are kept between 0.001 and 1000.
class AspectRatioFitter : public Component, public ICanvasLayout, public ILayoutSelfController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode Mode() const { return fields.aspectMode; }
  void Mode(AspectMode mode) {
    fields.aspectMode = mode;
    MarkLayoutDirty(*this);
  }
  float AspectRatio() const { return fields.aspectRatio; }
  // Sets the ratio, clamped to [0.001, 1000] (a NaN keeps the old one).
  void AspectRatio(float ratio);

  void OnCanvasLayout() override { SetLayoutSelf(); }
  void SetLayoutSelf() override;

  struct Fields {
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
  };
  ENGINE_COPY_FIELDS(AspectRatioFitter, fields)

 private:
  Fields fields;
};

}  // namespace engine
