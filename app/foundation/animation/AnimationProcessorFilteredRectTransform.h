#pragma once

#include "app/foundation/animation/AnimationProcessorBase.h"
#include "app/foundation/animation/RectTransformFilteredMovementData.h"

namespace Lumard::Binding {

class RectTransformAnimationFilter;

// Moves the animated object's UI rectangle towards the rectangle that the target object's
// RectTransformAnimationFilter captured at its creation, taking only the values its filters list
// (all six when the list is empty). Values of a used group whose axis is not listed keep the
// animated rectangle's own value, so filtering PivotX alone moves only the pivot's x. The animated
// object gets a filter of its own if it has none, as the editor would give it.
class AnimationProcessorFilteredRectTransform : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override {
    return {NeedsObjectAttribute("Target Filtered Transform")};
  }

  // The end record for a rectangle whose values are `animated`, moving towards `target`.
  static RectTransformFilteredMovementData EndRecord(const RectTransformFilteredMovementData& animated,
                                                     const RectTransformAnimationFilter& target);
};

}  // namespace Lumard::Binding
