#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"

namespace Lumard::Binding {

// Moves the animated object's UI rectangle to the rectangle of targetObjectValue as it stands when
// the run starts: pivot, anchor minimum, anchor maximum, anchored position, size delta and local
// scale, set in that order, each with the progress clamped to [0, 1].
class AnimationProcessorRectTransform : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override {
    return {NeedsObjectAttribute("Target Rect Transform")};
  }
};

}  // namespace Lumard::Binding
