#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace quor {

// Plays its object's audio source on every click of its button.
class ButtonSoundPlayer : public engine::Component {
 protected:
  // Takes the button and the source, and keeps the source from playing on its own.
  void OnCreate() override;
  // Adds the click listener.
  void OnStart() override;

 private:
  void PlaySound();

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace quor
