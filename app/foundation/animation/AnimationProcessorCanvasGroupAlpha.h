#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"

namespace Lumard::Binding {

// Fades the canvas group on the animated object from its alpha at the start of the run to
// targetFloatValue. The group blocks pointer hits exactly while its alpha is (all but) 1, so a
// panel fading in takes taps only once it is fully shown, and one fading out stops at its first step.
class AnimationProcessorCanvasGroupAlpha : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  // alpha = start + clamp(t, 0, 1) × (end − start), then blocks raycasts when alpha ≥ 1 − ε.
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsFloatAttribute()}; }
};

}  // namespace Lumard::Binding
