/*
 * Refuses a negative or non-finite intensity, keeping the old one, and has the scene renderer know
 * the light only between OnEnable and OnDisable.
 */
#include "engine/render3d/Light.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render3d/SceneRenderer.h"

namespace engine {

void Light::Intensity(float intensity) {
  if (!(std::isfinite(intensity) && intensity >= 0)) {
    Log::Warning("Light \"{}\" refused the intensity {}.", Name(), intensity);
    return;
  }
  fields.intensity = intensity;
}

void Light::OnEnable() { SceneRenderer::Get().Add(*this); }

void Light::OnDisable() { SceneRenderer::Get().Remove(*this); }

}  // namespace engine
