/*
 * Counts a cool-down down every frame and lets a collider tagged BasketBall sound only when none
 * is left; it starts at zero, so the first landing is heard.
 */
#include "app/games/basket/BasketCourtTrigger.h"

#include "app/games/basket/BasketSFXManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace quor {

void BasketCourtTrigger::OnUpdate() { remaining_ -= engine::Time::DeltaTime(); }

void BasketCourtTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag("BasketBall") || remaining_ > 0) return;
  BasketSFXManager::Play(BasketSFXType::BasketMissed);
  remaining_ = fields.coolDown;
}

}  // namespace quor
