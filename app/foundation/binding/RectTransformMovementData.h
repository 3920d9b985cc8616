#pragma once

#include <memory>
#include <vector>

#include "app/foundation/binding/RectTransformLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/events/EditorEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding::BindingBehaviours {

// Editor data of one state of a single-target movement: the placeholder rectangle whose layout is
// the target, and what happens around the move.
struct RectTransformMovementData {
  engine::Ref<engine::RectTransform> transform;  // the placeholder whose layout is the target
  bool disableAfterTransition = false;           // the view's object is deactivated once the state is reached
  float delay = 0;                               // seconds of scaled time before the move begins
  std::vector<std::shared_ptr<engine::AudioClip>> clipsPool;  // one is played as the move begins
  engine::EditorEvent<> onMovementStart;                      // raised before the delay
  engine::EditorEvent<> onMovementEnd;                        // raised once the target is reached
};

// The run-time copy of a state, made once at start-up: later changes of the placeholder are not
// followed. The events are copies too, carrying the listeners wired in the editor.
struct ExpandedRectTransformMovementData {
  RectTransformLayout layout;
  bool disableAfterTransition = false;
  float delay = 0;
  std::vector<std::shared_ptr<engine::AudioClip>> clipsPool;
  engine::EditorEvent<> onMovementStart;
  engine::EditorEvent<> onMovementEnd;

  ExpandedRectTransformMovementData() = default;
  // The rectangle's layout alone: flag off, no delay, no clips, no events.
  explicit ExpandedRectTransformMovementData(const engine::RectTransform& rect);
  // The layout of the data's placeholder (`fallback`'s when the placeholder is unset or destroyed)
  // with the data's flag, delay, clips and events.
  ExpandedRectTransformMovementData(const RectTransformMovementData& data, const engine::RectTransform& fallback);
};

}  // namespace Lumard::Binding::BindingBehaviours
