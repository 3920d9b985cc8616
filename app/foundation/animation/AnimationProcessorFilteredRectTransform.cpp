/*
 * Blends a UI rectangle from its values at the start of a run to those captured by a target's
 * filter component. PrepareAnimationStart checks both objects, records the start and lets
 * EndRecord merge it with the captured values; SetAnimationState then writes the groups whose use
 * flags are set in the end record. Both records are copies held in the status, so editing the
 * filters during a run does not change that run.
 */
#include "app/foundation/animation/AnimationProcessorFilteredRectTransform.h"

#include "app/foundation/animation/RectTransformAnimationFilter.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding {

namespace {

// The type is local to this file, so the cast in SetAnimationState recognises only records made by
// PrepareAnimationStart here.
struct StatusData : AnimationStatus {
  engine::Ref<engine::RectTransform> animatedTransform;
  RectTransformFilteredMovementData startData;
  RectTransformFilteredMovementData endData;
};

constexpr const char* kName = "AnimationProcessorFilteredRectTransform";

}  // namespace

// Starts from the animated values and overwrites those the filters list. With an animated pivot of
// (0.5, 0.5), a captured one of (0, 1) and PivotX as the only filter, the end pivot is (0, 0.5)
// and usePivot is the only flag set.
RectTransformFilteredMovementData AnimationProcessorFilteredRectTransform::EndRecord(
    const RectTransformFilteredMovementData& animated, const RectTransformAnimationFilter& target) {
  const RectTransformFilteredMovementData& captured = target.rectTransformMovementData();
  RectTransformFilteredMovementData end = animated;
  end.usePivot = end.useAnchorMin = end.useAnchorMax = end.useAnchoredPosition = end.useSizeDelta = end.useScale = true;
  if (target.filters.empty()) {
    end.pivot = captured.pivot;
    end.anchorMin = captured.anchorMin;
    end.anchorMax = captured.anchorMax;
    end.anchoredPosition = captured.anchoredPosition;
    end.sizeDelta = captured.sizeDelta;
    end.scale = captured.scale;
    return end;
  }
  // Cleared so that only groups named by a filter are switched on again. A group left off is not
  // written during the run, so other code may move it meanwhile.
  end.usePivot = end.useAnchorMin = end.useAnchorMax = end.useAnchoredPosition = end.useSizeDelta = end.useScale =
      false;
  using Type = RectTransformAnimationFilterType;
  // Order and repeats in the list do not matter, since each case copies the same captured value
  // again.
  for (Type filter : target.filters) {
    switch (filter) {
      case Type::PivotX:
        // Both axes share one flag, so the unlisted axis is still written at every step, with its
        // start value. Another animation moving that axis at the same time would be overwritten.
        end.pivot.x = captured.pivot.x;
        end.usePivot = true;
        break;
      case Type::PivotY:
        end.pivot.y = captured.pivot.y;
        end.usePivot = true;
        break;
      case Type::AnchorMinX:
        end.anchorMin.x = captured.anchorMin.x;
        end.useAnchorMin = true;
        break;
      case Type::AnchorMinY:
        end.anchorMin.y = captured.anchorMin.y;
        end.useAnchorMin = true;
        break;
      case Type::AnchorMaxX:
        end.anchorMax.x = captured.anchorMax.x;
        end.useAnchorMax = true;
        break;
      case Type::AnchorMaxY:
        end.anchorMax.y = captured.anchorMax.y;
        end.useAnchorMax = true;
        break;
      case Type::AnchoredPositionX:
        end.anchoredPosition.x = captured.anchoredPosition.x;
        end.useAnchoredPosition = true;
        break;
      case Type::AnchoredPositionY:
        end.anchoredPosition.y = captured.anchoredPosition.y;
        end.useAnchoredPosition = true;
        break;
      case Type::SizeDeltaX:
        end.sizeDelta.x = captured.sizeDelta.x;
        end.useSizeDelta = true;
        break;
      case Type::SizeDeltaY:
        end.sizeDelta.y = captured.sizeDelta.y;
        end.useSizeDelta = true;
        break;
      // Scale has no filter for a single axis; it is taken as a whole.
      case Type::Scale:
        end.scale = captured.scale;
        end.useScale = true;
        break;
      default: break;  // a number outside the enumeration takes nothing
    }
  }
  return end;
}

// Each failed check logs its own problem and returns null before anything on the object has
// changed.
std::shared_ptr<AnimationStatus> AnimationProcessorFilteredRectTransform::PrepareAnimationStart(
    AsyncAnimation& asyncAnimation) {
  engine::SceneObject* object = asyncAnimation.toAnimate.Get();
  auto* animated = object ? object->GetRectTransform() : nullptr;
  if (!animated) {
    ReportConfiguration(asyncAnimation, kName, "has no UI rectangle");
    return nullptr;
  }
  engine::SceneObject* targetObject = asyncAnimation.targetObjectValue.Get();
  auto* target = targetObject ? targetObject->GetComponent<RectTransformAnimationFilter>() : nullptr;
  // HasCaptured is asked only of an existing target. EndRecord reads the captured values without
  // checking, so this test must come before it.
  if (!target || !target->HasCaptured()) {
    ReportConfiguration(asyncAnimation, kName,
                        target ? "has a target whose RectTransformAnimationFilter has not captured its rectangle yet"
                               : "has no target object with a RectTransformAnimationFilter");
    return nullptr;
  }
  // Done after both checks, so a run that cannot start adds no component.
  if (!object->GetComponent<RectTransformAnimationFilter>()) object->AddComponent<RectTransformAnimationFilter>();

  auto status = std::make_shared<StatusData>();
  status->animatedTransform = animated;
  // The start must be recorded before EndRecord runs, because it supplies the end values of
  // unlisted axes.
  status->startData = RectTransformFilteredMovementData(*animated);
  status->endData = EndRecord(status->startData, *target);
  return status;
}

void AnimationProcessorFilteredRectTransform::SetAnimationState(AsyncAnimation&,
                                                                const std::shared_ptr<AnimationStatus>& status,
                                                                float t) {
  // A null record, one of another processor and one whose rectangle is gone all end in a null
  // rect, and the step does nothing.
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::RectTransform* rect = data ? data->animatedTransform.Get() : nullptr;
  if (!rect) return;
  const RectTransformFilteredMovementData& a = data->startData;
  const RectTransformFilteredMovementData& b = data->endData;
  // The end record's flags decide what is written; those of the start record are not consulted. A
  // pivot x going from 0.5 to 0 is 0.375 at t = 0.25.
  if (b.usePivot) rect->Pivot(engine::Vector2::Lerp(a.pivot, b.pivot, t));
  if (b.useAnchorMin) rect->AnchorMin(engine::Vector2::Lerp(a.anchorMin, b.anchorMin, t));
  if (b.useAnchorMax) rect->AnchorMax(engine::Vector2::Lerp(a.anchorMax, b.anchorMax, t));
  if (b.useAnchoredPosition) rect->AnchoredPosition(engine::Vector2::Lerp(a.anchoredPosition, b.anchoredPosition, t));
  if (b.useSizeDelta) rect->SizeDelta(engine::Vector2::Lerp(a.sizeDelta, b.sizeDelta, t));
  if (b.useScale) rect->LocalScale(engine::Vector3::Lerp(a.scale, b.scale, t));
}

}  // namespace Lumard::Binding
