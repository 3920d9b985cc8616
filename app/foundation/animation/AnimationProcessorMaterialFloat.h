#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"

namespace Lumard::Binding {

// Moves the float property named by targetStringValue, on the animated graphic's own material
// instance, from its value at the start of the run to targetFloatValue (progress clamped to
// [0, 1]). The own instance is made on first use, so a material shared with other graphics never
// changes. A property the material lacks reads as 0.
class AnimationProcessorMaterialFloat : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override {
    return {NeedsStringAttribute("Material float property"), NeedsFloatAttribute()};
  }
};

}  // namespace Lumard::Binding
