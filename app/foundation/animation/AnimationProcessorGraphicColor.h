#pragma once

#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorOf.h"
#include "engine/ui/Graphic.h"

namespace Lumard::Binding {

// Moves the colour of the UI graphic on the animated object from its colour at the start of the run
// to targetColorValue, each channel with the progress clamped to [0, 1].
class AnimationProcessorGraphicColor
    : public AnimationProcessorOf<AnimationProcessorGraphicColor, engine::Graphic, engine::Color> {
 public:
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsColorAttribute()}; }

  // What AnimationProcessorOf moves: the graphic's colour.
  static constexpr std::string_view kName = "AnimationProcessorGraphicColor";
  static constexpr std::string_view kWhat = "UI graphic";
  static engine::Color Get(const engine::Graphic& graphic);
  static void Set(engine::Graphic& graphic, engine::Color color);
  static std::optional<engine::Color> End(const AsyncAnimation& asyncAnimation);
  static engine::Color Interpolate(engine::Color start, engine::Color end, float t);
};

}  // namespace Lumard::Binding
