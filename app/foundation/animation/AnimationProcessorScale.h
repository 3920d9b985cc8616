#pragma once

#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorOf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Lumard::Binding {

// Moves the animated object's local scale from its value at the start of the run to
// (1, 1, 1) × targetFloatValue. The progress is not clamped: a curve that overshoots overshoots the
// scale, which is what makes a pop-in bounce. Nothing is applied once the object is gone.
class AnimationProcessorScale
    : public AnimationProcessorOf<AnimationProcessorScale, engine::Transform, engine::Vector3> {
 public:
  std::vector<NeedsSomethingAttribute> Attributes() const override { return {NeedsFloatAttribute()}; }

  // What AnimationProcessorOf moves: the transform's local scale.
  static constexpr std::string_view kName = "AnimationProcessorScale";
  static constexpr std::string_view kWhat = "transform";
  // The animated object's transform; a run without an object changes nothing and reports nothing,
  // since every object has a transform.
  static engine::Transform* Find(const AsyncAnimation& asyncAnimation);
  static engine::Vector3 Get(const engine::Transform& transform);
  static void Set(engine::Transform& transform, engine::Vector3 scale);
  static std::optional<engine::Vector3> End(const AsyncAnimation& asyncAnimation);
  static engine::Vector3 Interpolate(engine::Vector3 start, engine::Vector3 end, float t);
};

}  // namespace Lumard::Binding
