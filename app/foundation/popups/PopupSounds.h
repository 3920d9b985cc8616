#pragma once

#include "app/foundation/audio/AudioSFXManager.h"

namespace quor {

// Asks the scene's interface-sound manager for a popup's sound; with no manager in the scene no
// sound is asked for and the popup works the same.
inline void PlayPopupSound(AudioSFXManager::SFXType sfxType) {
  if (AudioSFXManager* sfx = AudioSFXManager::Instance()) sfx->PlayClip(sfxType);
}

}  // namespace quor
