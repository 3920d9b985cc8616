/*
 * Supplies the static hooks that AnimationProcessorOf uses to find, read, write and blend a local
 * scale.
 */
#include "app/foundation/animation/AnimationProcessorScale.h"

#include "engine/scene/SceneObject.h"

namespace Lumard::Binding {

engine::Transform* AnimationProcessorScale::Find(const AsyncAnimation& asyncAnimation) {
  engine::SceneObject* object = asyncAnimation.toAnimate.Get();
  return object ? &object->GetTransform() : nullptr;
}

engine::Vector3 AnimationProcessorScale::Get(const engine::Transform& transform) { return transform.LocalScale(); }

void AnimationProcessorScale::Set(engine::Transform& transform, engine::Vector3 scale) { transform.LocalScale(scale); }

std::optional<engine::Vector3> AnimationProcessorScale::End(const AsyncAnimation& asyncAnimation) {
  // One factor fills all three axes: 1.5 gives (1.5, 1.5, 1.5), so an uneven start scale ends
  // even.
  return engine::Vector3::One() * asyncAnimation.targetFloatValue;
}

engine::Vector3 AnimationProcessorScale::Interpolate(engine::Vector3 start, engine::Vector3 end, float t) {
  // From 0 to 1, t = 1.1 gives 1.1.
  return engine::Vector3::LerpUnclamped(start, end, t);
}

}  // namespace Lumard::Binding
