#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"

namespace Lumard::Binding {

// Moves the fill amount of the UI image on the animated object from its value at the start of the
// run to targetFloatValue, with the progress clamped to [0, 1].
class AnimationProcessorImageFill : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsFloatAttribute()}; }
};

}  // namespace Lumard::Binding
