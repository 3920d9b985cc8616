/*
 * Adds a button to the image dimming, with the base step run first and a missing button simply
 * skipped.
 */
#include "app/games/golf/ButtonAlphaToggler.h"

namespace quor {

void ButtonAlphaToggler::OnStart() {
  ImageAlphaToggler::OnStart();
  button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void ButtonAlphaToggler::SetAlphaValue(bool isUnable) {
  ImageAlphaToggler::SetAlphaValue(isUnable);
  if (engine::Button* button = button_.Get()) button->Interactable(!isUnable);
}

}  // namespace quor
