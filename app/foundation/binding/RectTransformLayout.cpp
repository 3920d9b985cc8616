/*
 * Captures the placement of a UI rectangle as plain values, blends a rectangle between two such
 * captures, and plays a randomly picked clip. A caller takes layouts with Of and then passes a
 * start and a target to Blend with a progress factor. Blend keeps no progress of its own, so each
 * call sets the rectangle from its arguments alone.
 */
#include "app/foundation/binding/RectTransformLayout.h"

#include <cmath>
#include <random>

#include "engine/core/RuntimeContext.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding::BindingBehaviours {

namespace {

// The random source that picks movement clips, one per runtime context.
struct MovementClipRandom {
  std::mt19937 random{std::random_device{}()};
};

float ClampFactor(float factor) {
  // NaN fails both comparisons below and would otherwise reach every blended field.
  if (std::isnan(factor)) return 0;
  return factor < 0 ? 0 : (factor > 1 ? 1 : factor);
}

}  // namespace

RectTransformLayout RectTransformLayout::Of(const engine::RectTransform& rect) {
  RectTransformLayout layout;
  layout.pivot = rect.Pivot();
  layout.anchorMin = rect.AnchorMin();
  layout.anchorMax = rect.AnchorMax();
  layout.anchoredPosition = rect.AnchoredPosition();
  layout.sizeDelta = rect.SizeDelta();
  layout.scale = rect.LocalScale();
  return layout;
}

void RectTransformLayout::Blend(engine::RectTransform& rect, const RectTransformLayout& start,
                                const RectTransformLayout& target, float factor, bool withScale) {
  // Clamped once here, which is why the unclamped interpolations cannot overshoot either layout.
  const float b = ClampFactor(factor);
  rect.Pivot(engine::Vector2::LerpUnclamped(start.pivot, target.pivot, b));
  rect.AnchorMin(engine::Vector2::LerpUnclamped(start.anchorMin, target.anchorMin, b));
  rect.AnchorMax(engine::Vector2::LerpUnclamped(start.anchorMax, target.anchorMax, b));
  rect.AnchoredPosition(engine::Vector2::LerpUnclamped(start.anchoredPosition, target.anchoredPosition, b));
  rect.SizeDelta(engine::Vector2::LerpUnclamped(start.sizeDelta, target.sizeDelta, b));
  // Without withScale the rectangle keeps its current scale.
  if (withScale) rect.LocalScale(engine::Vector3::LerpUnclamped(start.scale, target.scale, b));
}

void PlayRandomMovementClip(const engine::Ref<engine::AudioSource>& source,
                            const std::vector<std::shared_ptr<engine::AudioClip>>& clipsPool) {
  engine::AudioSource* s = source.Get();
  // The empty test must precede the next line, where size() - 1 would wrap around. Both bounds are
  // inclusive, so three clips give indices 0 to 2.
  if (!s || clipsPool.empty()) return;
  std::uniform_int_distribution<size_t> pick(0, clipsPool.size() - 1);
  s->PlayOneShot(clipsPool[pick(engine::RuntimeContext::Current().Store().Get<MovementClipRandom>().random)], 1);
}

}  // namespace Lumard::Binding::BindingBehaviours
