#include "app/foundation/animation/PlayAnimationOnStartup.h"

#include "engine/async/Routine.h"

namespace Lumard::Binding {

void PlayAnimationOnStartup::OnStart() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  StartRoutine(animationToPlay.AnimateAsync(this, audioSource));
}

void PlayAnimationOnStartup::CopyEditorFields(const engine::Component& source) {
  const auto& other = static_cast<const PlayAnimationOnStartup&>(source);
  animationToPlay = other.animationToPlay;
  audioSource = other.audioSource;
}

}  // namespace Lumard::Binding
