#include "app/games/boxing/PausableWait.h"

#include "app/games/boxing/BoxingGameManager.h"
#include "engine/core/Time.h"

namespace Morvane::Quor::Boxing {

bool PausableWait::KeepWaiting() {
  if (counted_ >= seconds_) return false;
  // Without a match manager there is no pause to respect, so the wait runs as an unpaused one.
  const BoxingGameManager* match = BoxingGameManager::Instance();
  const bool held = match && (match->GamePaused() || (useCondition_ && match->Transitioning()));
  if (!held) counted_ += engine::Time::DeltaTime();
  return true;
}

}  // namespace Morvane::Quor::Boxing
