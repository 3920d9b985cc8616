#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Sets the scale factor of the canvas on its object from the screen size, before each layout pass.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode UiScaleMode() const { return fields.uiScaleMode; }
  void UiScaleMode(ScaleMode mode);
  // The factor used in ConstantPixelSize mode.
  float ScaleFactor() const { return fields.scaleFactor; }
  void ScaleFactor(float factor);
  // The resolution the UI was designed for (ScaleWithScreenSize).
  Vector2 ReferenceResolution() const { return fields.referenceResolution; }
  void ReferenceResolution(Vector2 resolution);
  // 0 matches the width, 1 the height, values between blend the two on a logarithmic scale.
  float MatchWidthOrHeight() const { return fields.matchWidthOrHeight; }
  void MatchWidthOrHeight(float match);

  // The factor for a screen of this size: the constant factor in ConstantPixelSize mode; in
  // ScaleWithScreenSize mode 2 ^ lerp(log2(w / refW), log2(h / refH), match) with match clamped to
  // [0, 1], where a non-positive screen or reference size gives 1. A factor that is not a positive
  // finite number (a match setting that is not a number, say) gives the last good factor of this
  // scaler, 1 before the first, with one warning until a good factor comes again: a bad setting
  // never collapses the canvas.
  float ComputeScaleFactor(Vector2 screenSize) const;
  // Applies the factor to the canvas on this object now.
  void Handle();

  struct Fields {
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
  };
  ENGINE_COPY_FIELDS(CanvasScaler, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The factor as the settings give it, good or not.
  float RawScaleFactor(Vector2 screenSize) const;

  Fields fields;
  // Computing a factor is a query, but it remembers the last good result and whether a bad one was
  // reported, so that the canvas keeps its size and the log is not flooded in every layout pass.
  mutable float lastGoodFactor_ = 1;
  mutable bool warnedBadFactor_ = false;
};

}  // namespace engine
