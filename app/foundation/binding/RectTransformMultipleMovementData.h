#pragma once

#include <memory>
#include <vector>

#include "app/foundation/binding/RectTransformLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/events/EditorEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding::BindingBehaviours {

// Editor data of one part of a multipart movement: a placeholder layout reached in its own time.
struct RectTransformSingleMovementData {
  engine::Ref<engine::RectTransform> transform;               // the placeholder whose layout is the part's target
  float delay = 0;                                            // seconds of scaled time before the part begins
  std::vector<std::shared_ptr<engine::AudioClip>> clipsPool;  // one is played as the part begins
  engine::EditorEvent<> onMovementEnd;                        // raised when the part ends
  float transitionTime = 1;                                   // seconds; zero or less makes the part one step
  bool triggerPropertyUpdate = false;                         // kept with the data; the movement does not use it
};

// Editor data of one state of a multipart movement: its parts in order.
struct RectTransformMultipleMovementData {
  std::vector<RectTransformSingleMovementData> movementData;
  bool disableAfterTransition = false;  // the view's object is deactivated after the last part
};

// The run-time copy of a part, made once at start-up (no scale: the multipart view leaves it alone).
struct ExpandedRectTransformSingleMovementData {
  RectTransformLayout layout;
  float delay = 0;
  std::vector<std::shared_ptr<engine::AudioClip>> clipsPool;
  engine::EditorEvent<> onMovementEnd;
  float transitionTime = 1;
  bool triggerPropertyUpdate = false;

  ExpandedRectTransformSingleMovementData() = default;
  // The rectangle's layout alone: no delay, transition time 1, no clips, no event.
  explicit ExpandedRectTransformSingleMovementData(const engine::RectTransform& rect);
  // The layout of the part's placeholder (`fallback`'s when it is unset or destroyed) with the
  // part's timing, clips and event.
  ExpandedRectTransformSingleMovementData(const RectTransformSingleMovementData& data,
                                          const engine::RectTransform& fallback);
};

// The run-time copy of a state of a multipart movement.
struct ExpandedRectTransformMultipleMovementData {
  std::vector<ExpandedRectTransformSingleMovementData> movementData;
  bool disableAfterTransition = false;

  ExpandedRectTransformMultipleMovementData() = default;
  ExpandedRectTransformMultipleMovementData(const RectTransformMultipleMovementData& data,
                                            const engine::RectTransform& fallback);
};

}  // namespace Lumard::Binding::BindingBehaviours
