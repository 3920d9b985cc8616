#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::UiScaleMode(ScaleMode mode) {
  fields.uiScaleMode = mode;
  Handle();
}

void CanvasScaler::ScaleFactor(float factor) {
  fields.scaleFactor = factor;
  Handle();
}

void CanvasScaler::ReferenceResolution(Vector2 resolution) {
  fields.referenceResolution = resolution;
  Handle();
}

void CanvasScaler::MatchWidthOrHeight(float match) {
  fields.matchWidthOrHeight = match;
  Handle();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
  if (fields.uiScaleMode == ScaleMode::ConstantPixelSize) return fields.scaleFactor > 0 ? fields.scaleFactor : 1.0f;
  Vector2 ref = fields.referenceResolution;
  if (!(screenSize.x > 0 && screenSize.y > 0 && ref.x > 0 && ref.y > 0)) return 1.0f;
  // A logarithmic blend: halfway between a canvas twice as wide and one half as high is 1, not 1.25.
  float logWidth = std::log2(screenSize.x / ref.x);
  float logHeight = std::log2(screenSize.y / ref.y);
  float t = std::clamp(fields.matchWidthOrHeight, 0.0f, 1.0f);
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::Handle() {
  if (!IsActiveAndEnabled()) return;
  if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) canvas->Refresh();
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::OnDisable() {
  // Without the scaler the canvas falls back to one unit per pixel.
  if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) canvas->ScaleFactor(1);
}

}  // namespace engine
