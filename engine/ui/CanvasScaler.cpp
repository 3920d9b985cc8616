#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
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
  float factor = RawScaleFactor(screenSize);
  if (std::isfinite(factor) && factor > 0) {
    lastGoodFactor_ = factor;
    warnedBadFactor_ = false;
    return factor;
  }
  // The canvas takes the factor as it comes (its own setter's check is bypassed), and a factor that
  // is not a positive number would make every rectangle of the canvas not a number or empty.
  if (!warnedBadFactor_)
    Log::Warning("The canvas scaler \"{}\" computed the scale factor {}; the canvas keeps {}.", Name(), factor,
                 lastGoodFactor_);
  warnedBadFactor_ = true;
  return lastGoodFactor_;
}

float CanvasScaler::RawScaleFactor(Vector2 screenSize) const {
  if (fields.uiScaleMode == ScaleMode::ConstantPixelSize) return fields.scaleFactor;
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
