/*
 * Looks up the particle system once at creation and plays it on each trigger entry; a hoop without
 * one still sounds.
 */
#include "app/games/basket/BasketHoopController.h"

#include "app/games/basket/BasketSFXManager.h"

namespace quor {

void BasketHoopController::OnCreate() {
  particles_ = engine::Ref<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>());
}

engine::Transform* BasketHoopController::Ring() const {
  const engine::Transform& transform = GetTransform();
  // Index 1 needs at least two children; the callers use the hoop's own position when this is
  // null.
  return transform.ChildCount() > 1 ? transform.GetChild(1) : nullptr;
}

void BasketHoopController::OnTriggerEnter(engine::Collider& /*other*/) {
  BasketSFXManager::Play(BasketSFXType::BasketHit);
  if (engine::ParticleSystem* particles = particles_.Get()) particles->Play();
}

}  // namespace quor
