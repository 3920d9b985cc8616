#include "app/games/boxing/BoxingPlayer.h"

#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/PausableWait.h"

namespace Morvane::Quor::Boxing {

namespace {
// Taps on both hit buttons closer than this make the super hit.
constexpr float kSuperHitTapWindow = 0.05f;
}  // namespace

engine::Routine BoxingPlayer::Hit(bool right) {
  if (!MatchPlaying() || MatchTransitioning()) co_return;
  if (CanSuperHit()) {
    (right ? rightTap_ : leftTap_) = true;
    co_await PausableWait::Wait(kSuperHitTapWindow);
    if (rightTap_ && leftTap_) {
      rightTap_ = leftTap_ = false;
      superHitChoice_ = true;
    } else {
      (right ? rightTap_ : leftTap_) = false;
      superHitChoice_ = false;
    }
  }
  if (inAction_) {
    // The dropped hit takes its choice with it: a super-hit choice left standing would fire on the
    // next tap without a charge.
    superHitChoice_ = false;
    co_return;
  }
  if (superHitChoice_)
    BeginAction(SuperHitAction());
  else
    BeginAction(HitAction(right));
}

engine::Routine BoxingPlayer::SuperHitAction() {
  const float speed = fields.superHitSpeed;
  CanSuperHit(false);
  SetCurrentStatus(BoxingEntityStatus::SuperHit);
  InSuperHit = true;
  co_await PausableWait::Wait(0.2f / speed);
  if (BoxingGameManager* match = BoxingGameManager::Instance())
    match->StartRoutine(match->CheckSuperHit(*this, fields.superHitDamage));
  co_await PausableWait::Wait(0.8f / speed);
  SetCurrentStatus(BoxingEntityStatus::None);
  InSuperHit = false;
  co_await PausableWait::Wait(fields.superHitRecoveryDelay);
  inAction_ = false;
  superHitChoice_ = false;
}

void BoxingPlayer::Describe(engine::PropertyTableBuilder<BoxingPlayer>& table) { table.Base<BoxingEntity>(); }

}  // namespace Morvane::Quor::Boxing
