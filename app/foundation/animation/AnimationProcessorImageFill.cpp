/*
 * Gives AnimationProcessorOf the fill amount of a UI image to read, blend and write.
 */
#include "app/foundation/animation/AnimationProcessorImageFill.h"

#include "engine/math/Mathf.h"

namespace Lumard::Binding {

float AnimationProcessorImageFill::Get(const engine::Image& image) { return image.FillAmount(); }

void AnimationProcessorImageFill::Set(engine::Image& image, float fill) { image.FillAmount(fill); }

// The slot's number is passed on as it is, with no range check here.
std::optional<float> AnimationProcessorImageFill::End(const AsyncAnimation& asyncAnimation) {
  return asyncAnimation.targetFloatValue;
}

float AnimationProcessorImageFill::Interpolate(float start, float end, float t) {
  return engine::Mathf::Lerp(start, end, t);
}

}  // namespace Lumard::Binding
