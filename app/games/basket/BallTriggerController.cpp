/*
 * Passes any trigger entry on to the ball's flight, which ignores it while a rise runs.
 */
#include "app/games/basket/BallTriggerController.h"

#include "app/games/basket/BallOutOfBorderController.h"

namespace quor {

void BallTriggerController::OnTriggerEnter(engine::Collider& /*other*/) {
  if (BallOutOfBorderController* ball = fields.ballAnimation.Get()) ball->StartRise();
}

}  // namespace quor
