#include "app/foundation/audio/PlayAudioOnTrigger.h"

#include "engine/async/TimeTolerance.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace quor {

using Lumard::Binding::Interfaces::IBindingTrigger;

void PlayAudioOnTrigger::StartTrigger() {
  starTime = engine::Time::TimeSinceStart() + canPlayAudioAfterTime;
  bindingTrigger.Bind(IBindingTrigger::BindingTriggeredAction::Bind(this, &PlayAudioOnTrigger::PlaySound), false,
                      retrigger);
}

void PlayAudioOnTrigger::EndTrigger() { bindingTrigger.Unbind(); }

void PlayAudioOnTrigger::PlaySound(IBindingTrigger* sender, bool triggered, const engine::Value& data) {
  (void)sender;
  (void)data;
  // The quiet period ends when the frame meant to reach its end comes, up to the rounding of frame sums.
  if (canPlayAudioAfterTime > engine::Mathf::Epsilon && !engine::TimeReached(engine::Time::TimeSinceStart(), starTime))
    return;
  if (AudioSFXManager* manager = AudioSFXManager::Instance()) manager->PlayClip(triggered ? trueSfx : falseSfx);
}

void PlayAudioOnTrigger::CopyEditorFields(const engine::Component& source) {
  const auto& other = static_cast<const PlayAudioOnTrigger&>(source);
  bindingTrigger = other.bindingTrigger;
  trueSfx = other.trueSfx;
  falseSfx = other.falseSfx;
  retrigger = other.retrigger;
  canPlayAudioAfterTime = other.canPlayAudioAfterTime;
}

}  // namespace quor
