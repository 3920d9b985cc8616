#include "app/foundation/animation/AnimationProcessorScale.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Lumard::Binding {

namespace {

struct StatusData : AnimationStatus {
  engine::Ref<engine::SceneObject> animated;
  engine::Vector3 startData;
  engine::Vector3 endData;
};

}  // namespace

std::shared_ptr<AnimationStatus> AnimationProcessorScale::PrepareAnimationStart(AsyncAnimation& asyncAnimation) {
  engine::SceneObject* object = asyncAnimation.toAnimate.Get();
  if (!object) return nullptr;
  auto status = std::make_shared<StatusData>();
  status->animated = object;
  status->startData = object->GetTransform().LocalScale();
  status->endData = engine::Vector3::One() * asyncAnimation.targetFloatValue;
  return status;
}

void AnimationProcessorScale::SetAnimationState(AsyncAnimation&, const std::shared_ptr<AnimationStatus>& status,
                                                float t) {
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::SceneObject* object = data ? data->animated.Get() : nullptr;
  if (!object) return;
  object->GetTransform().LocalScale(engine::Vector3::LerpUnclamped(data->startData, data->endData, t));
}

}  // namespace Lumard::Binding
