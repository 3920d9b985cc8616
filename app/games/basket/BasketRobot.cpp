/*
 * Passes game events on to the animator, or does nothing without one.
 */
#include "app/games/basket/BasketRobot.h"

namespace quor {

void BasketRobot::ThrowBallAnimation() {
  if (engine::Animator* animator = fields.animator.Get()) animator->SetTrigger("ballThrown_trig");
}

void BasketRobot::GameResultAnimation(bool result) {
  engine::Animator* animator = fields.animator.Get();
  if (!animator) return;
  // Set before the trigger, so the transition it starts already sees the result.
  animator->SetBool("gameResult_b", result);
  animator->SetTrigger("resultAnimation_trig");
}

}  // namespace quor
