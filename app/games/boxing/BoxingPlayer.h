#pragma once

#include "app/games/boxing/BoxingEntity.h"

namespace Morvane::Quor::Boxing {

// The user's fighter: normal hits, parries and the two-tap super hit. While the super hit is
// ready every tap waits 0.05 s; taps on both hit buttons within that time make the super hit.
class BoxingPlayer : public BoxingEntity {
 public:
  // The super hit is in its active phase (the bot drops its pending hit meanwhile).
  bool InSuperHit = false;

  // Whether the next action a tap starts is the super hit.
  bool SuperHitChosen() const { return superHitChoice_; }

  ENGINE_DESCRIBED(BoxingPlayer)

 protected:
  // The user's tap on a hit button.
  engine::Routine Hit(bool right) override;
  // A cleared CanSuperHit also clears a super-hit choice, so no later tap fires an uncharged one.
  void OnSuperHitCleared() override { superHitChoice_ = false; }

 private:
  engine::Routine SuperHitAction();

  bool rightTap_ = false;
  bool leftTap_ = false;
  bool superHitChoice_ = false;
};

}  // namespace Morvane::Quor::Boxing
