/*
 * Tweens placement, scale, opacity, font size and text colour over time. Each async method checks
 * its references, captures the start values and hands AnimateAsync a lambda that interpolates from
 * them; AnimateAsync supplies the curve's value frame by frame. After the wait the exact target is
 * written. The lambdas and the final writes test the references again, because an object can
 * vanish between frames; the tween then still runs out its duration without effect.
 */
#include "app/coding/kit/AnimationUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/async/Waits.h"
#include "engine/core/Time.h"

namespace quor {

namespace {

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The five placement values of a rectangle.
struct Placement {
  // Scale is not among these values, so methods that also change the scale copy or interpolate it
  // separately.
  engine::Vector2 pivot, anchorMin, anchorMax, anchoredPosition, sizeDelta;

  static Placement Of(const engine::RectTransform& r) {
    return {r.Pivot(), r.AnchorMin(), r.AnchorMax(), r.AnchoredPosition(), r.SizeDelta()};
  }
  static Placement Between(const Placement& a, const Placement& b, float t) {
    return {Lerp(a.pivot, b.pivot, t), Lerp(a.anchorMin, b.anchorMin, t), Lerp(a.anchorMax, b.anchorMax, t),
            Lerp(a.anchoredPosition, b.anchoredPosition, t), Lerp(a.sizeDelta, b.sizeDelta, t)};
  }
  void ApplyTo(engine::RectTransform& r) const {
    r.Pivot(pivot);
    r.AnchorMin(anchorMin);
    r.AnchorMax(anchorMax);
    r.AnchoredPosition(anchoredPosition);
    r.SizeDelta(sizeDelta);
  }
};

}  // namespace

// Elapsed time past the end counts as the end: 0.6 of a 0.5 duration gives 1. Only the curve's
// input is clamped, not its result.
float AnimationUtils::CalculateCurvePercent(float elapsed, float duration, const engine::AnimationCurve& curve) {
  // A zero duration would divide 0 by 0: such a tween is complete from the start.
  float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  return curve.Evaluate(t);
}

// With a duration of 0.5 and frames of 0.2, the curve is read at 0, 0.4, 0.8 and, after clamping
// 1.2, at 1. An empty update just waits out the time.
engine::Routine AnimationUtils::AnimateAsync(std::function<void(float)> update, float duration,
                                             engine::AnimationCurve curve) {
  float elapsed = 0;
  if (update) update(CalculateCurvePercent(0, duration, curve));
  while (elapsed < duration) {
    elapsed += engine::Time::DeltaTime();
    if (update) update(CalculateCurvePercent(elapsed, duration, curve));
    // The wait follows the update, so the routine finishes one frame after its last update. While
    // the frame time is zero, elapsed stands still and the loop keeps waiting.
    co_await engine::NextFrame();
  }
}

engine::Routine AnimationUtils::MoveToTargetAsync(engine::Ref<engine::RectTransform> rect,
                                                  engine::Ref<engine::RectTransform> target, float duration,
                                                  engine::AnimationCurve curve) {
  if (!rect || !target) co_return;
  // Captured once, because interpolating from the rectangle's current values would compound the
  // steps from frame to frame.
  Placement start = Placement::Of(*rect);
  engine::Routine tween = AnimateAsync(
      [rect, target, start](float t) {
        // The target is read anew on each call, so the rectangle heads for where the target is
        // now, even if that has moved since the start.
        if (rect && target) Placement::Between(start, Placement::Of(*target), t).ApplyTo(*rect);
      },
      duration, std::move(curve));
  co_await std::move(tween);
  // The curve may end at a value other than 1, so the target's placement is written once more
  // without interpolation.
  if (rect && target) Placement::Of(*target).ApplyTo(*rect);
}

engine::Routine AnimationUtils::FadeToTargetAsync(engine::Ref<engine::CanvasGroup> group, float alpha, float duration,
                                                  engine::AnimationCurve curve) {
  if (!group) co_return;
  float start = group->Alpha();
  engine::Routine tween = AnimateAsync(
      [group, start, alpha](float t) {
        if (group) group->Alpha(Lerp(start, alpha, t));
      },
      duration, std::move(curve));
  co_await std::move(tween);
  if (group) group->Alpha(alpha);
}

engine::Routine AnimationUtils::MoveAndFadeToTargetAsync(engine::Ref<engine::RectTransform> rect,
                                                         engine::Ref<engine::RectTransform> target,
                                                         engine::Ref<engine::CanvasGroup> group, float alpha,
                                                         float duration, engine::AnimationCurve curve) {
  // A missing reference ends the routine at once, so whoever awaits it goes on without waiting for
  // the duration.
  if (!rect || !target || !group) co_return;
  Placement start = Placement::Of(*rect);
  engine::Vector3 startScale = rect->LocalScale();
  float startAlpha = group->Alpha();
  engine::Routine tween = AnimateAsync(
      [rect, target, group, start, startScale, startAlpha, alpha](float t) {
        // All three must still exist: if one is lost, the other two stop where they are.
        if (!rect || !target || !group) return;
        Placement::Between(start, Placement::Of(*target), t).ApplyTo(*rect);
        rect->LocalScale(Lerp(startScale, target->LocalScale(), t));
        group->Alpha(Lerp(startAlpha, alpha, t));
      },
      duration, std::move(curve));
  co_await std::move(tween);
  // Ends through the same method that places things without animation, so both ways leave the same
  // placement, scale and opacity.
  if (rect && target && group) MoveAndFadeToTargetImmediate(*rect, *target, *group, alpha);
}

engine::Routine AnimationUtils::ChangeFontSizeAsync(engine::Ref<engine::RichTextLabel> text, float size, float duration,
                                                    engine::AnimationCurve curve) {
  if (!text) co_return;
  float start = text->FontSize();
  engine::Routine tween = AnimateAsync(
      [text, start, size](float t) {
        if (text) text->FontSize(Lerp(start, size, t));
      },
      duration, std::move(curve));
  co_await std::move(tween);
  if (text) text->FontSize(size);
}

std::uint8_t AnimationUtils::ToChannel(float value) {
  // A value of 0.5 gives 127.5, which rounds to 128; 1.2 is clamped first and gives 255.
  return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The limits are tested before the cast, since converting a float outside the type's range is
// undefined. From 100 to 200, t = 1.5 gives 250 and t = 2 gives 300, held at 255. The negated
// comparison also catches NaN, for which value <= 0 would be false.
std::uint8_t AnimationUtils::Blend(std::uint8_t start, std::uint8_t target, float t) {
  float value = static_cast<float>(start) + (static_cast<float>(target) - static_cast<float>(start)) * t;
  if (!(value > 0)) return 0;  // also NaN
  if (value >= 255) return 255;
  return static_cast<std::uint8_t>(std::trunc(value));
}

engine::Routine AnimationUtils::ChangeTextColorAsync(engine::Ref<engine::RichTextLabel> text, Color32 color,
                                                     float duration, engine::AnimationCurve curve) {
  if (!text) co_return;
  engine::Color c = text->Color();
  // The label's float colour is brought to the target's 8-bit scale so that Blend works on like
  // values; show divides by 255 to go back.
  Color32 start{ToChannel(c.r), ToChannel(c.g), ToChannel(c.b), ToChannel(c.a)};
  auto show = [](engine::RichTextLabel& label, Color32 v) {
    label.Color({static_cast<float>(v.r) / 255.0f, static_cast<float>(v.g) / 255.0f, static_cast<float>(v.b) / 255.0f,
                 static_cast<float>(v.a) / 255.0f});
  };
  engine::Routine tween = AnimateAsync(
      [text, start, color, show](float t) {
        if (text)
          show(*text, {Blend(start.r, color.r, t), Blend(start.g, color.g, t), Blend(start.b, color.b, t),
                       Blend(start.a, color.a, t)});
      },
      duration, std::move(curve));
  co_await std::move(tween);
  // Blend truncates and the curve may not end at 1, so the target colour is set directly at the
  // end.
  if (text) show(*text, color);
}

void AnimationUtils::MoveToTargetImmediate(engine::RectTransform& rect, const engine::RectTransform& target) {
  Placement::Of(target).ApplyTo(rect);
  rect.LocalScale(target.LocalScale());
}

void AnimationUtils::FadeToTargetImmediate(engine::CanvasGroup& group, float alpha) { group.Alpha(alpha); }

void AnimationUtils::MoveAndFadeToTargetImmediate(engine::RectTransform& rect, const engine::RectTransform& target,
                                                  engine::CanvasGroup& group, float alpha) {
  MoveToTargetImmediate(rect, target);
  FadeToTargetImmediate(group, alpha);
}

}  // namespace quor
