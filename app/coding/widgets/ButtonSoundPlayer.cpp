#include "app/coding/widgets/ButtonSoundPlayer.h"

namespace quor {

void ButtonSoundPlayer::OnCreate() {
  button_ = GetComponent<engine::Button>();
  source_ = GetComponent<engine::AudioSource>();
  if (!source_) return;
  source_->PlayOnAwake(false);
  // A source woken before this component has already started its wake play; nothing else can
  // be playing on it yet, so stopping it only takes that back.
  source_->Stop();
}

void ButtonSoundPlayer::OnStart() {
  if (button_) button_->onClick.AddListener(this, &ButtonSoundPlayer::PlaySound);
}

void ButtonSoundPlayer::PlaySound() {
  if (source_) source_->Play();
}

}  // namespace quor
