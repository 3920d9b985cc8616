#pragma once

#include "app/foundation/animation/AsyncAnimationSequence.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Lumard::Binding {

// Plays an animation sequence when a button or event configured in the scene asks, or at start-up.
class AsyncAnimationTrigger : public engine::Component {
 public:
  struct Fields {
    bool triggerOnStart = false;
    AsyncAnimationSequence animationSequence;
    engine::Ref<engine::AudioSource> audioSource;  // found on the object or its parents when unset
  };
  // Editor fields.
  Fields fields;

  // Plays the sequence as a routine of this component, only when its object is active in the
  // hierarchy; a run still going is not stopped.
  void TriggerAnimation();
  // Snaps the sequence to its end state without events, only when its object is active in the
  // hierarchy.
  void TriggerAnimationImmediate();

  ENGINE_COPY_FIELDS(AsyncAnimationTrigger, fields)

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace Lumard::Binding
