#include "app/foundation/animation/AnimationProcessorGraphicColor.h"

#include "engine/ui/Graphic.h"

namespace Lumard::Binding {

namespace {

struct StatusData : AnimationStatus {
  engine::Ref<engine::Graphic> animated;
  engine::Color startData;
  engine::Color endData;
};

}  // namespace

std::shared_ptr<AnimationStatus> AnimationProcessorGraphicColor::PrepareAnimationStart(AsyncAnimation& asyncAnimation) {
  auto* graphic = FindOnAnimated<engine::Graphic>(asyncAnimation, "AnimationProcessorGraphicColor", "UI graphic");
  if (!graphic) return nullptr;
  auto status = std::make_shared<StatusData>();
  status->animated = graphic;
  status->startData = graphic->Color();
  status->endData = asyncAnimation.targetColorValue;
  return status;
}

void AnimationProcessorGraphicColor::SetAnimationState(AsyncAnimation&, const std::shared_ptr<AnimationStatus>& status,
                                                       float t) {
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::Graphic* graphic = data ? data->animated.Get() : nullptr;
  if (!graphic) return;
  graphic->Color(engine::Color::Lerp(data->startData, data->endData, t));
}

}  // namespace Lumard::Binding
