/*
 * Looks up the clip for a sound type and plays it on the source borrowed from AudioSFXManager at
 * awake. The static Play forwards to PlayClip on the singleton, so callers need no reference to
 * the manager.
 */
#include "app/games/basket/BasketSFXManager.h"

#include "app/foundation/audio/AudioSFXManager.h"
#include "engine/core/Log.h"

namespace quor {

void BasketSFXManager::SuccessfulAwake() {
  // This is the one place that fills source_; without an AudioSFXManager instance at this moment
  // it stays empty.
  if (AudioSFXManager* sfx = AudioSFXManager::Instance()) source_ = sfx->fields.audioSource;
  if (!source_) engine::Log::Warning("BasketSFXManager: no interface audio source; the basket sounds are silent.");
}

void BasketSFXManager::PlayClip(BasketSFXType type) {
  std::shared_ptr<engine::AudioClip> clip;
  switch (type) {
    case BasketSFXType::BasketMissed: clip = fields.basketMissed; break;
    case BasketSFXType::BasketHit: clip = fields.basketHit; break;
    case BasketSFXType::FastSwingThrow: clip = fields.fastSwingThrow; break;
  }
  if (!clip) return;
  if (engine::AudioSource* source = source_.Get()) source->PlayOneShot(clip);
}

void BasketSFXManager::Play(BasketSFXType type) {
  if (BasketSFXManager* manager = Instance()) manager->PlayClip(type);
}

void BasketSFXManager::Describe(engine::PropertyTableBuilder<BasketSFXManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BasketSFXManager>>();
}

}  // namespace quor
