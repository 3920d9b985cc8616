/*
 * Blends one named float property of a graphic's material. Preparation stores the graphic, the
 * property name and both values in a status record, and each step reads everything it needs from
 * there, apart from the progress.
 */
#include "app/foundation/animation/AnimationProcessorMaterialFloat.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"

namespace Lumard::Binding {

namespace {

// Carries the property name beside the values, for which the record of AnimationProcessorOf has no
// field.
struct StatusData : AnimationStatus {
  engine::Ref<engine::Graphic> animated;
  std::string propertyName;
  float startData = 0;
  float endData = 0;
};

}  // namespace

std::shared_ptr<AnimationStatus> AnimationProcessorMaterialFloat::PrepareAnimationStart(
    AsyncAnimation& asyncAnimation) {
  auto* renderer = FindOnAnimated<engine::Graphic>(asyncAnimation, "AnimationProcessorMaterialFloat", "UI graphic");
  if (!renderer) return nullptr;
  auto status = std::make_shared<StatusData>();
  status->animated = renderer;
  // The name is taken once per run, so editing the slot mid-run does not switch properties.
  status->propertyName = asyncAnimation.targetStringValue;
  // For a property the material lacks the start is 0, so with a target of 1 the step at t = 0.5
  // passes 0.5.
  status->startData = renderer->GetMaterial().GetFloat(status->propertyName);
  status->endData = asyncAnimation.targetFloatValue;
  return status;
}

void AnimationProcessorMaterialFloat::SetAnimationState(AsyncAnimation&, const std::shared_ptr<AnimationStatus>& status,
                                                        float t) {
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::Graphic* renderer = data ? data->animated.Get() : nullptr;
  if (!renderer) return;
  // The material is asked for at each step and not kept in the record, so the write goes to the
  // one the graphic returns at that moment.
  renderer->GetMaterial().SetFloat(data->propertyName, engine::Mathf::Lerp(data->startData, data->endData, t));
}

}  // namespace Lumard::Binding
