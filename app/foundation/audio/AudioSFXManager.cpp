#include "app/foundation/audio/AudioSFXManager.h"

#include "engine/async/TimeTolerance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace quor {

bool AudioSFXManager::IsLongSound(SFXType sfxType) {
  int kind = static_cast<int>(sfxType);
  // Bits 1, 2, 3, 5, 6 and 7: every kind but ButtonClick (0) and None (4).
  return kind >= 0 && kind < 8 && ((0xEE >> kind) & 1) != 0;
}

std::shared_ptr<engine::AudioClip> AudioSFXManager::GetClip(SFXType sfxType) const {
  switch (sfxType) {
    case SFXType::ButtonClick: return fields.buttonClick;
    case SFXType::PanelIn: return fields.panelIn;
    case SFXType::PanelOut: return fields.panelOut;
    case SFXType::Swoosh: return fields.swoosh;
    case SFXType::LittleSwoosh: return fields.littleSwoosh;
    case SFXType::PanelIn2: return fields.panelIn2;
    case SFXType::PanelOut2: return fields.panelOut2;
    case SFXType::None: break;
  }
  return nullptr;
}

void AudioSFXManager::PlayClip(SFXType sfxType) {
  std::shared_ptr<engine::AudioClip> clip = GetClip(sfxType);
  if (!clip) return;
  engine::AudioSource* source = fields.audioSource.Get();
  if (!source) {
    // A scene without a source is a configuration error; saying so once is enough, and the window
    // stays where it is because nothing played.
    if (!warnedNoSource_) engine::Log::Warning("AudioSFXManager on '{}' has no audio source; no sound plays.", Name());
    warnedNoSource_ = true;
    return;
  }
  if (IsLongSound(sfxType)) {
    double now = engine::Time::TimeSinceStart();
    // The window ends when the frame meant to reach it comes, up to the rounding of frame sums.
    if (!engine::TimeReached(now, nextLongAudioTime_)) return;
    nextLongAudioTime_ = now + clip->Length();
  }
  source->PlayOneShot(clip, 1);
}

}  // namespace quor
