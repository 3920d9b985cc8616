#include "app/foundation/animation/AnimationProcessorCanvasGroupAlpha.h"

#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

namespace Lumard::Binding {

namespace {

struct StatusData : AnimationStatus {
  engine::Ref<engine::CanvasGroup> animated;
  float startData = 0;
  float endData = 0;
};

}  // namespace

std::shared_ptr<AnimationStatus> AnimationProcessorCanvasGroupAlpha::PrepareAnimationStart(
    AsyncAnimation& asyncAnimation) {
  auto* group =
      FindOnAnimated<engine::CanvasGroup>(asyncAnimation, "AnimationProcessorCanvasGroupAlpha", "CanvasGroup");
  if (!group) return nullptr;
  auto status = std::make_shared<StatusData>();
  status->animated = group;
  status->startData = group->Alpha();
  status->endData = asyncAnimation.targetFloatValue;
  return status;
}

void AnimationProcessorCanvasGroupAlpha::SetAnimationState(AsyncAnimation&,
                                                           const std::shared_ptr<AnimationStatus>& status, float t) {
  auto* data = dynamic_cast<StatusData*>(status.get());
  // The group may have gone with its object while the run went on.
  engine::CanvasGroup* group = data ? data->animated.Get() : nullptr;
  if (!group) return;
  float alpha = engine::Mathf::Lerp(data->startData, data->endData, t);
  group->Alpha(alpha);
  group->BlocksRaycasts(alpha >= 1 - engine::Mathf::Epsilon);
}

}  // namespace Lumard::Binding
