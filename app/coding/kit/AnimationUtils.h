#pragma once

#include <cstdint>
#include <functional>

#include "engine/async/Routine.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Curve-driven tweens of the coding screen: each reads its start values once, moves them toward the
// target along the curve (unclamped, so an overshooting curve overshoots) every frame of scaled
// time, and ends with the target's exact values. An object destroyed mid-tween ends it quietly.
class AnimationUtils {
 public:
  // A colour as four 8-bit channels.
  struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
  };

  AnimationUtils() = delete;

  // The curve at elapsed / duration clamped to 0..1; a duration that is not positive is complete.
  static float CalculateCurvePercent(float elapsed, float duration, const engine::AnimationCurve& curve);
  // Calls `update` with the curve's value now and then once per frame until `duration` has
  // passed, the last call at the curve's end; a duration that is not positive ends after the first.
  static engine::Routine AnimateAsync(std::function<void(float)> update, float duration, engine::AnimationCurve curve);

  static engine::Routine MoveToTargetAsync(engine::Ref<engine::RectTransform> rect,
                                           engine::Ref<engine::RectTransform> target, float duration,
                                           engine::AnimationCurve curve);
  static engine::Routine FadeToTargetAsync(engine::Ref<engine::CanvasGroup> group, float alpha, float duration,
                                           engine::AnimationCurve curve);
  // Moves (the five placement values and the scale) and fades together; the target is read every frame.
  static engine::Routine MoveAndFadeToTargetAsync(engine::Ref<engine::RectTransform> rect,
                                                  engine::Ref<engine::RectTransform> target,
                                                  engine::Ref<engine::CanvasGroup> group, float alpha, float duration,
                                                  engine::AnimationCurve curve);
  static engine::Routine ChangeFontSizeAsync(engine::Ref<engine::RichTextLabel> text, float size, float duration,
                                             engine::AnimationCurve curve);
  // Each channel moves on its own and is kept within 0..255, so an overshooting curve saturates
  // instead of wrapping round.
  static engine::Routine ChangeTextColorAsync(engine::Ref<engine::RichTextLabel> text, Color32 color, float duration,
                                              engine::AnimationCurve curve);

  static void MoveToTargetImmediate(engine::RectTransform& rect, const engine::RectTransform& target);
  static void FadeToTargetImmediate(engine::CanvasGroup& group, float alpha);
  static void MoveAndFadeToTargetImmediate(engine::RectTransform& rect, const engine::RectTransform& target,
                                           engine::CanvasGroup& group, float alpha);

  // The 8-bit channel of a colour value: clamped to 0..1, times 255, to the nearest (ties even).
  static std::uint8_t ToChannel(float value);
  // start + (target - start) * t for one channel, truncated and kept within 0..255.
  static std::uint8_t Blend(std::uint8_t start, std::uint8_t target, float t);
};

}  // namespace quor
