/*
 * Connects the button's click event to the sound manager from start-up until destruction.
 */
#include "app/foundation/audio/ButtonClickSFX.h"

#include "app/foundation/audio/AudioSFXManager.h"
#include "engine/core/Log.h"

namespace quor {

void ButtonClickSFX::OnStart() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warning("ButtonClickSFX on '{}' has no button to give a click sound.", Name());
    return;
  }
  // Kept for OnDestroy; it stays empty when no button was found, so nothing is removed then.
  button_ = button;
  button->onClick.AddListener(this, &ButtonClickSFX::Clicked);
}

void ButtonClickSFX::OnDestroy() {
  if (engine::Button* button = button_.Get()) button->onClick.RemoveListener(this, &ButtonClickSFX::Clicked);
}

void ButtonClickSFX::Clicked() {
  // Looked up on each click, so a manager registered after this component started is still found.
  if (AudioSFXManager* manager = AudioSFXManager::Instance()) manager->PlayClip(AudioSFXManager::SFXType::ButtonClick);
}

}  // namespace quor
