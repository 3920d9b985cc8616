#pragma once

#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorOf.h"
#include "engine/math/Vector4.h"
#include "engine/ui/RectMask2D.h"

namespace Lumard::Binding {

// Moves the padding (left, bottom, right, top) of the rectangle mask on the animated object from
// its value at the start of the run to the first four numbers of targetStringValue, written with a
// point as decimal separator and joined by ";" ("10;0;10;0"); further numbers are ignored. Each
// padding value follows the progress clamped to [0, 1].
class AnimationProcessorRectMask2DPadding
    : public AnimationProcessorOf<AnimationProcessorRectMask2DPadding, engine::RectMask2D, engine::Vector4> {
 public:
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsStringAttribute("Padding")}; }

  // The padding a text gives: pieces split at every ";" (empty pieces kept), the first four read as
  // culture-independent numbers; none when there are fewer than four or one of them is no number.
  static std::optional<engine::Vector4> ParsePadding(std::string_view text);

  // What AnimationProcessorOf moves: the mask's padding.
  static constexpr std::string_view kName = "AnimationProcessorRectMask2DPadding";
  static constexpr std::string_view kWhat = "RectMask2D";
  static engine::Vector4 Get(const engine::RectMask2D& mask);
  static void Set(engine::RectMask2D& mask, engine::Vector4 padding);
  // The padding of targetStringValue; a text that gives none is reported, and the run changes nothing.
  static std::optional<engine::Vector4> End(const AsyncAnimation& asyncAnimation);
  static engine::Vector4 Interpolate(engine::Vector4 start, engine::Vector4 end, float t);
};

}  // namespace Lumard::Binding
