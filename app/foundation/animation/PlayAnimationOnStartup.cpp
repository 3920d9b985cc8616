/*
 * Starts one run of the configured sequence at start-up, with this component as both routine owner
 * and context.
 */
#include "app/foundation/animation/PlayAnimationOnStartup.h"

#include "engine/async/Routine.h"

namespace Lumard::Binding {

void PlayAnimationOnStartup::OnStart() {
  if (!fields.audioSource) fields.audioSource = GetComponent<engine::AudioSource>();
  StartRoutine(fields.animationToPlay.AnimateAsync(this, fields.audioSource));
}

}  // namespace Lumard::Binding
