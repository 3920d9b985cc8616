/*
 * Maps each golf sound to a clip from the editor fields and plays it as a one-shot on an audio
 * source borrowed from AudioSFXManager. The source is taken once on awake, so AudioSFXManager has
 * to exist by then. Callers normally use the static Play, which forwards to the instance.
 */
#include "app/games/golf/GolfSFXManager.h"

#include "app/foundation/audio/AudioSFXManager.h"
#include "engine/core/Log.h"

namespace quor {

void GolfSFXManager::SuccessfulAwake() {
  if (AudioSFXManager* sfx = AudioSFXManager::Instance()) source_ = sfx->fields.audioSource;
  // Logged once here, because PlayClip later returns without a message when the source is missing.
  if (!source_) engine::Log::Warning("GolfSFXManager: no interface audio source; the golf sounds are silent.");
}

void GolfSFXManager::PlayClip(GolfSFXType type, float volume) {
  // Stays null for a value outside the enumeration, which then ends at the same check as an
  // unassigned clip.
  std::shared_ptr<engine::AudioClip> clip;
  switch (type) {
    case GolfSFXType::GolfBallWeakHit: clip = fields.golfBallWeakHit; break;
    case GolfSFXType::GolfBallStrongHit: clip = fields.golfBallStrongHit; break;
    case GolfSFXType::GolfBallTapIntoCup: clip = fields.golfBallTapIntoCup; break;
    case GolfSFXType::GolfBallHitObstacle: clip = fields.golfBallHitObstacle; break;
    case GolfSFXType::GolfGameLost: clip = fields.golfGameLost; break;
    case GolfSFXType::GolfGameWon: clip = fields.golfGameWon; break;
  }
  if (!clip) return;
  engine::AudioSource* source = source_.Get();
  if (!source) return;
  // A volume of 1 plays the clip as it is; any other scales this one shot only.
  if (volume == 1.0f) {
    source->PlayOneShot(clip);
  } else {
    source->PlayOneShot(clip, volume);
  }
}

void GolfSFXManager::Play(GolfSFXType type, float volume) {
  // Without an instance the sound is dropped, so callers need no check of their own.
  if (GolfSFXManager* manager = Instance()) manager->PlayClip(type, volume);
}

void GolfSFXManager::Describe(engine::PropertyTableBuilder<GolfSFXManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<GolfSFXManager>>();
}

}  // namespace quor
