#pragma once

#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorBase.h"
#include "engine/math/Vector4.h"

namespace Lumard::Binding {

// Moves the padding (left, bottom, right, top) of the rectangle mask on the animated object from
// its value at the start of the run to the first four numbers of targetStringValue, written with a
// point as decimal separator and joined by ";" ("10;0;10;0"); further numbers are ignored. Each
// padding value follows the progress clamped to [0, 1].
class AnimationProcessorRectMask2DPadding : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override;
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsStringAttribute("Padding")}; }

  // The padding a text gives: pieces split at every ";" (empty pieces kept), the first four read as
  // culture-independent numbers; none when there are fewer than four or one of them is no number.
  static std::optional<engine::Vector4> ParsePadding(std::string_view text);
};

}  // namespace Lumard::Binding
