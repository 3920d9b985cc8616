#pragma once

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/foundation/binding/MultiBindingTrigger.h"
#include "engine/scene/Component.h"

namespace quor {

// Plays an interface sound when a bound condition is reported true or false (a chime when the robot
// connects). Reports that come within a quiet period after start-up stay silent, so a condition that
// already holds when the scene opens makes no sound.
class PlayAudioOnTrigger : public engine::Component {
 public:
  struct Fields {
    // The condition, an AND of property comparisons.
    Lumard::Binding::Data::MultiBindingTrigger bindingTrigger;
    // The kinds played for a true and a false report (None plays nothing).
    AudioSFXManager::SFXType trueSfx = AudioSFXManager::SFXType::None;
    AudioSFXManager::SFXType falseSfx = AudioSFXManager::SFXType::None;
    // Report the condition on every re-evaluation, not only on changes.
    bool retrigger = false;
    // Seconds of game time after start-up during which reports stay silent.
    float canPlayAudioAfterTime = 0;
  };
  // Editor fields.
  Fields fields;
  // Run state: the game time at which the quiet period ends, set at start-up.
  double starTime = 0;

  // A report of the condition: plays trueSfx or falseSfx through the scene's manager, unless the
  // quiet period is positive and has not ended.
  void PlaySound(Lumard::Binding::Interfaces::IBindingTrigger* sender, bool triggered, const engine::Value& data);

  ENGINE_COPY_FIELDS(PlayAudioOnTrigger, fields)

 protected:
  void OnStart() override { StartTrigger(); }
  void OnDestroy() override { EndTrigger(); }

  // Start-up: sets starTime, then binds the condition reporting true and false, re-reporting as
  // `retrigger` says. The condition may report, and play, before this returns.
  virtual void StartTrigger();
  // Destruction: unbinds the condition.
  virtual void EndTrigger();
};

}  // namespace quor
