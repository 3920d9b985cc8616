/*
 * Plays the configured animation sequence from a component, at start or on request.
 */
#include "app/foundation/animation/AsyncAnimationTrigger.h"

#include "engine/async/Routine.h"

namespace Lumard::Binding {

void AsyncAnimationTrigger::OnCreate() {
  // An assigned source wins; if none is found either, clips fall back to the shared default
  // source.
  if (!fields.audioSource) fields.audioSource = GetComponentInParent<engine::AudioSource>();
}

void AsyncAnimationTrigger::OnStart() {
  if (fields.triggerOnStart) TriggerAnimation();
}

void AsyncAnimationTrigger::TriggerAnimation() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  // Passing this as context lets the run notice when the component is gone.
  StartRoutine(fields.animationSequence.AnimateAsync(this, fields.audioSource));
}

void AsyncAnimationTrigger::TriggerAnimationImmediate() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  fields.animationSequence.AnimateImmediate(false, false);
}

}  // namespace Lumard::Binding
