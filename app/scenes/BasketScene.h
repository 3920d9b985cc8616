#pragma once

namespace quor {

// Builds the basket scene: the court, the avatar with its ball and throw trigger, the hoop template
// with its ring trigger and particles, the camera, the score, lives and power bar, the move, charge,
// pause and back controls, and the games popup with its view.
void BuildBasketScene();

}  // namespace quor
