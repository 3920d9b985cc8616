#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"

namespace quor {

// Moves the animated object's transform, relative to its parent, to the local position, rotation
// and scale that targetObjectValue's transform has when the run starts: position and scale
// interpolated, rotation by normalized linear interpolation along the shorter arc, all with the
// progress clamped to [0, 1]. With targetBoolValue ("Ignore Scale") set the scale is left alone.
// The target is read once, so it may move on during the run without pulling the animation along.
class AnimationProcessorTransform : public Lumard::Binding::AnimationProcessorBase {
 public:
  // Reads the start and the target's values; a run without an animated or a target object is
  // reported and changes nothing.
  std::shared_ptr<Lumard::Binding::AnimationStatus> PrepareAnimationStart(
      Lumard::Binding::AsyncAnimation& asyncAnimation) override;
  // Applies progress t; nothing once the animated object is gone.
  void SetAnimationState(Lumard::Binding::AsyncAnimation& asyncAnimation,
                         const std::shared_ptr<Lumard::Binding::AnimationStatus>& status, float t) override;
  std::vector<Lumard::Binding::NeedsSomethingAttribute> Attributes() const override {
    return {Lumard::Binding::NeedsObjectAttribute("Target Rect Transform"),
            Lumard::Binding::NeedsBoolAttribute("Ignore Scale")};
  }
};

}  // namespace quor
