/*
 * Turns the editor data of a multipart state into run-time parts: the state constructor walks the
 * list in order, and each part constructor reads its target layout at that moment.
 */
#include "app/foundation/binding/RectTransformMultipleMovementData.h"

namespace Lumard::Binding::BindingBehaviours {

ExpandedRectTransformSingleMovementData::ExpandedRectTransformSingleMovementData(const engine::RectTransform& rect)
    : layout(RectTransformLayout::Of(rect)) {}

ExpandedRectTransformSingleMovementData::ExpandedRectTransformSingleMovementData(
    const RectTransformSingleMovementData& data, const engine::RectTransform& fallback)
    : layout(RectTransformLayout::Of(data.transform ? *data.transform.Get() : fallback)),
      delay(data.delay),
      clipsPool(data.clipsPool),
      onMovementEnd(data.onMovementEnd),
      transitionTime(data.transitionTime),
      triggerPropertyUpdate(data.triggerPropertyUpdate) {}

ExpandedRectTransformMultipleMovementData::ExpandedRectTransformMultipleMovementData(
    const RectTransformMultipleMovementData& data, const engine::RectTransform& fallback)
    : disableAfterTransition(data.disableAfterTransition) {
  // Room for the whole list up front keeps finished parts, with their clip lists and events, from
  // being moved as it grows.
  movementData.reserve(data.movementData.size());
  // Parts without a live placeholder share one fallback layout; an empty list yields no parts.
  for (const RectTransformSingleMovementData& part : data.movementData) movementData.emplace_back(part, fallback);
}

}  // namespace Lumard::Binding::BindingBehaviours
