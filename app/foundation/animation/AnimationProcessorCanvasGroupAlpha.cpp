/*
 * Gives AnimationProcessorOf the alpha of a canvas group to read, blend and write.
 */
#include "app/foundation/animation/AnimationProcessorCanvasGroupAlpha.h"

#include "engine/math/Mathf.h"

namespace Lumard::Binding {

float AnimationProcessorCanvasGroupAlpha::Get(const engine::CanvasGroup& group) { return group.Alpha(); }

void AnimationProcessorCanvasGroupAlpha::Set(engine::CanvasGroup& group, float alpha) {
  group.Alpha(alpha);
  // This is derived again from the alpha at each step, so a value set elsewhere during a run is
  // overwritten by the next step.
  group.BlocksRaycasts(alpha >= 1 - engine::Mathf::Epsilon);
}

std::optional<float> AnimationProcessorCanvasGroupAlpha::End(const AsyncAnimation& asyncAnimation) {
  return asyncAnimation.targetFloatValue;
}

float AnimationProcessorCanvasGroupAlpha::Interpolate(float start, float end, float t) {
  return engine::Mathf::Lerp(start, end, t);
}

}  // namespace Lumard::Binding
