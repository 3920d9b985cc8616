/*
 * Blends a UI rectangle between two snapshots taken when a run is prepared. PrepareAnimationStart
 * packs both snapshots and a handle to the animated rectangle into a StatusData, which the caller
 * holds as a plain AnimationStatus and hands back to SetAnimationState with each progress value.
 * The record carries the whole state of a run, so preparation has to come before the first step.
 */
#include "app/foundation/animation/AnimationProcessorRectTransform.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding {

namespace {

// The values of a rectangle that the processor moves.
struct RectTransformMovementData {
  engine::Vector2 pivot;
  engine::Vector2 anchorMin;
  engine::Vector2 anchorMax;
  engine::Vector2 anchoredPosition;
  engine::Vector2 sizeDelta;
  engine::Vector3 scale;

  // Copies the values, so moving the rectangle during the run does not shift its own starting
  // point.
  explicit RectTransformMovementData(const engine::RectTransform& rect)
      : pivot(rect.Pivot()),
        anchorMin(rect.AnchorMin()),
        anchorMax(rect.AnchorMax()),
        anchoredPosition(rect.AnchoredPosition()),
        sizeDelta(rect.SizeDelta()),
        scale(rect.LocalScale()) {}
};

struct StatusData : AnimationStatus {
  StatusData(engine::RectTransform& animated_, const engine::RectTransform& target)
      : animatedTransform(animated_), startData(animated_), endData(target) {}
  engine::Ref<engine::RectTransform> animatedTransform;
  RectTransformMovementData startData;
  RectTransformMovementData endData;
};

// Folds a missing object and an object without a rectangle into one null, so callers need a single
// check.
engine::RectTransform* RectOf(engine::SceneObject* object) { return object ? object->GetRectTransform() : nullptr; }

}  // namespace

std::shared_ptr<AnimationStatus> AnimationProcessorRectTransform::PrepareAnimationStart(
    AsyncAnimation& asyncAnimation) {
  engine::RectTransform* animated = RectOf(asyncAnimation.toAnimate.Get());
  if (!animated) {
    ReportConfiguration(asyncAnimation, "AnimationProcessorRectTransform", "has no UI rectangle");
    // A null record does not stop the run: AsyncAnimation still raises its events, and
    // SetAnimationState ignores the record.
    return nullptr;
  }
  engine::RectTransform* target = RectOf(asyncAnimation.targetObjectValue.Get());
  if (!target) {
    ReportConfiguration(asyncAnimation, "AnimationProcessorRectTransform", "has no target object with a UI rectangle");
    return nullptr;
  }
  return std::make_shared<StatusData>(*animated, *target);
}

void AnimationProcessorRectTransform::SetAnimationState(AsyncAnimation&, const std::shared_ptr<AnimationStatus>& status,
                                                        float t) {
  // Gives null for a null record as well as for one of another type.
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::RectTransform* rect = data ? data->animatedTransform.Get() : nullptr;
  if (!rect) return;
  const RectTransformMovementData& a = data->startData;
  const RectTransformMovementData& b = data->endData;
  // Each step blends from the stored start, not from the current value, so steps do not
  // accumulate: a width delta going from 100 to 200 is 125 at t = 0.25, whatever was set before.
  rect->Pivot(engine::Vector2::Lerp(a.pivot, b.pivot, t));
  rect->AnchorMin(engine::Vector2::Lerp(a.anchorMin, b.anchorMin, t));
  rect->AnchorMax(engine::Vector2::Lerp(a.anchorMax, b.anchorMax, t));
  rect->AnchoredPosition(engine::Vector2::Lerp(a.anchoredPosition, b.anchoredPosition, t));
  rect->SizeDelta(engine::Vector2::Lerp(a.sizeDelta, b.sizeDelta, t));
  rect->LocalScale(engine::Vector3::Lerp(a.scale, b.scale, t));
}

}  // namespace Lumard::Binding
