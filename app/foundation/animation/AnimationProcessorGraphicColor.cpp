/*
 * Gives AnimationProcessorOf the colour of a UI graphic to read, blend and write; that template
 * keeps the component and both colours in its status record.
 */
#include "app/foundation/animation/AnimationProcessorGraphicColor.h"

namespace Lumard::Binding {

engine::Color AnimationProcessorGraphicColor::Get(const engine::Graphic& graphic) { return graphic.Color(); }

void AnimationProcessorGraphicColor::Set(engine::Graphic& graphic, engine::Color color) { graphic.Color(color); }

// A value is returned in every case, so only a missing graphic stops a run.
std::optional<engine::Color> AnimationProcessorGraphicColor::End(const AsyncAnimation& asyncAnimation) {
  return asyncAnimation.targetColorValue;
}

engine::Color AnimationProcessorGraphicColor::Interpolate(engine::Color start, engine::Color end, float t) {
  return engine::Color::Lerp(start, end, t);
}

}  // namespace Lumard::Binding
