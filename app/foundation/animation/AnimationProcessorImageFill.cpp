#include "app/foundation/animation/AnimationProcessorImageFill.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace Lumard::Binding {

namespace {

struct StatusData : AnimationStatus {
  engine::Ref<engine::Image> animated;
  float startData = 0;
  float endData = 0;
};

}  // namespace

std::shared_ptr<AnimationStatus> AnimationProcessorImageFill::PrepareAnimationStart(AsyncAnimation& asyncAnimation) {
  auto* image = FindOnAnimated<engine::Image>(asyncAnimation, "AnimationProcessorImageFill", "UI image");
  if (!image) return nullptr;
  auto status = std::make_shared<StatusData>();
  status->animated = image;
  status->startData = image->FillAmount();
  status->endData = asyncAnimation.targetFloatValue;
  return status;
}

void AnimationProcessorImageFill::SetAnimationState(AsyncAnimation&, const std::shared_ptr<AnimationStatus>& status,
                                                    float t) {
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::Image* image = data ? data->animated.Get() : nullptr;
  if (!image) return;
  image->FillAmount(engine::Mathf::Lerp(data->startData, data->endData, t));
}

}  // namespace Lumard::Binding
