#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ICanvasLayout.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/LayoutDirty.h"

namespace engine {

// Sizes its own rect, along each axis it fits, to the minimum or preferred size that the layout
// elements on its object ask for (a layout group's children, a label's text), in the layout pass of
// phase 7. The width is fitted before the height, which may depend on it.
class ContentSizeFitter : public Component, public ICanvasLayout, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return fields.horizontalFit; }
  void HorizontalFit(FitMode mode) {
    fields.horizontalFit = mode;
    MarkLayoutDirty(*this);
  }
  FitMode VerticalFit() const { return fields.verticalFit; }
  void VerticalFit(FitMode mode) {
    fields.verticalFit = mode;
    MarkLayoutDirty(*this);
  }

  void OnCanvasLayout() override { SetLayoutSelf(); }
  void SetLayoutSelf() override;

  struct Fields {
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
  };
  ENGINE_COPY_FIELDS(ContentSizeFitter, fields)

 private:
  Fields fields;
};

}  // namespace engine
