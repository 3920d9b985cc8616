/*
 * Snapshots one movement state by value, reading the layout when the object is constructed, so the
 * placeholder is not consulted again.
 */
#include "app/foundation/binding/RectTransformMovementData.h"

namespace Lumard::Binding::BindingBehaviours {

ExpandedRectTransformMovementData::ExpandedRectTransformMovementData(const engine::RectTransform& rect)
    : layout(RectTransformLayout::Of(rect)) {}

// The reference is tested before it is dereferenced; copying the pool copies shared pointers, so
// both pools refer to the same clips.
ExpandedRectTransformMovementData::ExpandedRectTransformMovementData(const RectTransformMovementData& data,
                                                                     const engine::RectTransform& fallback)
    : layout(RectTransformLayout::Of(data.transform ? *data.transform.Get() : fallback)),
      disableAfterTransition(data.disableAfterTransition),
      delay(data.delay),
      clipsPool(data.clipsPool),
      onMovementStart(data.onMovementStart),
      onMovementEnd(data.onMovementEnd) {}

}  // namespace Lumard::Binding::BindingBehaviours
