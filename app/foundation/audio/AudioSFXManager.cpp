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
    case SFXType::ButtonClick: return buttonClick;
    case SFXType::PanelIn: return panelIn;
    case SFXType::PanelOut: return panelOut;
    case SFXType::Swoosh: return swoosh;
    case SFXType::LittleSwoosh: return littleSwoosh;
    case SFXType::PanelIn2: return panelIn2;
    case SFXType::PanelOut2: return panelOut2;
    case SFXType::None: break;
  }
  return nullptr;
}

void AudioSFXManager::PlayClip(SFXType sfxType) {
  std::shared_ptr<engine::AudioClip> clip = GetClip(sfxType);
  if (!clip) return;
  engine::AudioSource* source = audioSource.Get();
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

void AudioSFXManager::CopyEditorFields(const engine::Component& source) {
  BindableSingleton::CopyEditorFields(source);
  const auto& other = static_cast<const AudioSFXManager&>(source);
  buttonClick = other.buttonClick;
  panelIn = other.panelIn;
  panelOut = other.panelOut;
  swoosh = other.swoosh;
  littleSwoosh = other.littleSwoosh;
  panelIn2 = other.panelIn2;
  panelOut2 = other.panelOut2;
  audioSource = other.audioSource;
}

}  // namespace quor
