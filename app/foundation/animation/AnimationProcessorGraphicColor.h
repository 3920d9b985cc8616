#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"

namespace Lumard::Binding {

// Moves the colour of the UI graphic on the animated object from its colour at the start of the run
// to targetColorValue, each channel with the progress clamped to [0, 1].
class AnimationProcessorGraphicColor : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsColorAttribute()}; }
};

}  // namespace Lumard::Binding
