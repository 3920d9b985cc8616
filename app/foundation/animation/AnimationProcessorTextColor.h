#pragma once

#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorOf.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Moves the colour of the rich-text label on the animated object from its colour at the start of
// the run to targetColorValue, each channel with the progress clamped to [0, 1]. It picks the label
// even where the object carries other graphics too, which the graphic-colour processor would not.
class AnimationProcessorTextColor
    : public Lumard::Binding::AnimationProcessorOf<AnimationProcessorTextColor, engine::RichTextLabel, engine::Color> {
 public:
  std::vector<Lumard::Binding::NeedsSomethingAttribute> Attributes() const override {
    return {Lumard::Binding::NeedsColorAttribute()};
  }

  // What AnimationProcessorOf moves: the label's colour.
  static constexpr std::string_view kName = "AnimationProcessorTextColor";
  static constexpr std::string_view kWhat = "rich-text label";
  static engine::Color Get(const engine::RichTextLabel& label) { return label.Color(); }
  static void Set(engine::RichTextLabel& label, engine::Color color) { label.Color(color); }
  static std::optional<engine::Color> End(const Lumard::Binding::AsyncAnimation& asyncAnimation) {
    return asyncAnimation.targetColorValue;
  }
  static engine::Color Interpolate(engine::Color start, engine::Color end, float t) {
    return engine::Color::Lerp(start, end, t);
  }
};

}  // namespace quor
