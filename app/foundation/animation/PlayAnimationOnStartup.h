#pragma once

#include "app/foundation/animation/AsyncAnimationSequence.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Lumard::Binding {

// Plays an animation sequence once at start-up, as a routine of this component.
class PlayAnimationOnStartup : public engine::Component {
 public:
  struct Fields {
    AsyncAnimationSequence animationToPlay;
    engine::Ref<engine::AudioSource> audioSource;  // its own object's source when unset
  };
  // Editor fields.
  Fields fields;

  ENGINE_COPY_FIELDS(PlayAnimationOnStartup, fields)

 protected:
  // Takes the audio source of its own object when none is set (not of its parents; without one the
  // runs use the shared default source), then starts the sequence.
  void OnStart() override;
};

}  // namespace Lumard::Binding
