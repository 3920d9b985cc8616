#pragma once

#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorOf.h"
#include "engine/ui/Image.h"

namespace Lumard::Binding {

// Moves the fill amount of the UI image on the animated object from its value at the start of the
// run to targetFloatValue, with the progress clamped to [0, 1].
class AnimationProcessorImageFill : public AnimationProcessorOf<AnimationProcessorImageFill, engine::Image, float> {
 public:
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsFloatAttribute()}; }

  // What AnimationProcessorOf moves: the image's fill amount.
  static constexpr std::string_view kName = "AnimationProcessorImageFill";
  static constexpr std::string_view kWhat = "UI image";
  static float Get(const engine::Image& image);
  static void Set(engine::Image& image, float fill);
  static std::optional<float> End(const AsyncAnimation& asyncAnimation);
  static float Interpolate(float start, float end, float t);
};

}  // namespace Lumard::Binding
