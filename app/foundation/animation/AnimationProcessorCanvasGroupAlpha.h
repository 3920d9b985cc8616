#pragma once

#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorOf.h"
#include "engine/ui/CanvasGroup.h"

namespace Lumard::Binding {

// Fades the canvas group on the animated object from its alpha at the start of the run to
// targetFloatValue. The group blocks pointer hits exactly while its alpha is (all but) 1, so a
// panel fading in takes taps only once it is fully shown, and one fading out stops at its first step.
class AnimationProcessorCanvasGroupAlpha
    : public AnimationProcessorOf<AnimationProcessorCanvasGroupAlpha, engine::CanvasGroup, float> {
 public:
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsFloatAttribute()}; }

  // What AnimationProcessorOf moves: the group's alpha.
  static constexpr std::string_view kName = "AnimationProcessorCanvasGroupAlpha";
  static constexpr std::string_view kWhat = "CanvasGroup";
  static float Get(const engine::CanvasGroup& group);
  // Sets the alpha, then blocks raycasts when alpha ≥ 1 − ε.
  static void Set(engine::CanvasGroup& group, float alpha);
  static std::optional<float> End(const AsyncAnimation& asyncAnimation);
  // start + clamp(t, 0, 1) × (end − start).
  static float Interpolate(float start, float end, float t);
};

}  // namespace Lumard::Binding
