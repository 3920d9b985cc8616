#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"

namespace Lumard::Binding {

// Moves the animated object's local scale from its value at the start of the run to
// (1, 1, 1) × targetFloatValue. The progress is not clamped: a curve that overshoots overshoots the
// scale, which is what makes a pop-in bounce. Nothing is applied once the object is gone.
class AnimationProcessorScale : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsFloatAttribute()}; }
};

}  // namespace Lumard::Binding
