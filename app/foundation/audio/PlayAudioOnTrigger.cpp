#include "app/foundation/audio/PlayAudioOnTrigger.h"

#include "engine/async/TimeTolerance.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace quor {

using Lumard::Binding::Interfaces::IBindingTrigger;

void PlayAudioOnTrigger::StartTrigger() {
  starTime = engine::Time::TimeSinceStart() + fields.canPlayAudioAfterTime;
  fields.bindingTrigger.Bind(IBindingTrigger::BindingTriggeredAction::Bind(this, &PlayAudioOnTrigger::PlaySound), false,
                             fields.retrigger);
}

void PlayAudioOnTrigger::EndTrigger() { fields.bindingTrigger.Unbind(); }

void PlayAudioOnTrigger::PlaySound(IBindingTrigger* sender, bool triggered, const engine::Value& data) {
  (void)sender;
  (void)data;
  // The quiet period ends when the frame meant to reach its end comes, up to the rounding of frame sums.
  if (fields.canPlayAudioAfterTime > engine::Mathf::Epsilon &&
      !engine::TimeReached(engine::Time::TimeSinceStart(), starTime))
    return;
  if (AudioSFXManager* manager = AudioSFXManager::Instance())
    manager->PlayClip(triggered ? fields.trueSfx : fields.falseSfx);
}

}  // namespace quor
