/*
 * Maps an index to a clip and plays it once on an audio source looked up at start-up. Without that
 * source nothing sounds, though the pitch is still recorded.
 */
#include "app/games/boxing/BoxingSoundEffectsManager.h"

#include "engine/core/Log.h"

namespace Quor::Games::Boxing {

void BoxingSoundEffectsManager::OnStart() {
  source_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
  if (!source_) engine::Log::Error("BoxingSoundEffectsManager on '{}' has no audio source; it plays nothing.", Name());
}

void BoxingSoundEffectsManager::PlayClip(int index, float pitch) {
  pitch_ = pitch;
  // The sign is tested before the cast, since -1 as size_t becomes a huge number. An empty slot
  // counts as no sound.
  if (index < 0 || static_cast<size_t>(index) >= fields.SoundEffects.size() ||
      !fields.SoundEffects[static_cast<size_t>(index)]) {
    engine::Log::Warning("BoxingSoundEffectsManager: no sound {}.", index);
    return;
  }
  if (engine::AudioSource* source = source_.Get()) source->PlayOneShot(fields.SoundEffects[static_cast<size_t>(index)]);
}

void BoxingSoundEffectsManager::Describe(engine::PropertyTableBuilder<BoxingSoundEffectsManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BoxingSoundEffectsManager>>();
}

}  // namespace Quor::Games::Boxing
