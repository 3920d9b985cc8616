/*
 * Moves the avatar between the court ends and swings the throw power. OnUpdate runs both every
 * frame: held move flags step a normalized position, which Move turns into a world x, and a charge
 * steps ThrowPower, whose setter goes through SetProperty. A throw under way blocks movement but
 * not the swing.
 */
#include "app/games/basket/BasketPlayerManager.h"

#include <algorithm>

#include "app/games/basket/BasketGameManager.h"
#include "engine/core/Time.h"

namespace quor {

void BasketPlayerManager::Charging(bool value) {
  if (value && throwPower_ != 0.0f) return;
  SetProperty(charging_, value, "Charging");
}

void BasketPlayerManager::SetCourt(engine::Vector3 a, engine::Vector3 b) {
  a_ = a;
  b_ = b;
}

bool BasketPlayerManager::ThrowUnderWay() {
  const BasketGameManager* game = BasketGameManager::Instance();
  return game && game->BallThrown();
}

void BasketPlayerManager::Move(float delta) {
  if (ThrowUnderWay()) return;
  // Only x follows the position: with ends at x -2 and 2, a position of 0.75 gives -2 + 4 * 0.75 =
  // 1.
  position_ = std::clamp(position_ + delta, 0.0f, 1.0f);
  engine::Transform& transform = GetTransform();
  const engine::Vector3 now = transform.Position();
  transform.Position({a_.x + (b_.x - a_.x) * position_, now.y, now.z});
}

void BasketPlayerManager::MoveLeft() { Move(-engine::Time::DeltaTime()); }
void BasketPlayerManager::MoveRight() { Move(engine::Time::DeltaTime()); }

void BasketPlayerManager::OnUpdate() {
  if (moveLeft_) MoveLeft();
  if (moveRight_) MoveRight();
  if (!charging_) return;
  const float step = engine::Time::DeltaTime() * fields.chargeSpeed;
  if (rising_) {
    ThrowPower(throwPower_ + step);
    // The turn is tested after the step, so the power may pass a threshold by up to one step
    // before it reverses.
    if (throwPower_ > fields.powerMaxThreshold) rising_ = false;
  } else {
    ThrowPower(throwPower_ - step);
    if (throwPower_ < fields.powerMinThreshold) rising_ = true;
  }
}

void BasketPlayerManager::Describe(engine::PropertyTableBuilder<BasketPlayerManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("Charging", &BasketPlayerManager::Charging);
  table.Add("ThrowPower", &BasketPlayerManager::ThrowPower);
}

}  // namespace quor
