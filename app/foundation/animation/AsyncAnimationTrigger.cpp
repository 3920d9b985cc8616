#include "app/foundation/animation/AsyncAnimationTrigger.h"

#include "engine/async/Routine.h"

namespace Lumard::Binding {

void AsyncAnimationTrigger::OnCreate() {
  if (!audioSource) audioSource = GetComponentInParent<engine::AudioSource>();
}

void AsyncAnimationTrigger::OnStart() {
  if (triggerOnStart) TriggerAnimation();
}

void AsyncAnimationTrigger::TriggerAnimation() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  StartRoutine(animationSequence.AnimateAsync(this, audioSource));
}

void AsyncAnimationTrigger::TriggerAnimationImmediate() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  animationSequence.AnimateImmediate(false, false);
}

void AsyncAnimationTrigger::CopyEditorFields(const engine::Component& source) {
  const auto& other = static_cast<const AsyncAnimationTrigger&>(source);
  triggerOnStart = other.triggerOnStart;
  animationSequence = other.animationSequence;
  audioSource = other.audioSource;
}

}  // namespace Lumard::Binding
