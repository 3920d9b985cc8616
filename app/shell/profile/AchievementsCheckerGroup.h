#pragma once

#include "app/foundation/binding/BindableSingleton.h"

namespace quor {

// Marks the scene object that groups the achievement checkers. As a singleton it keeps one group alive when
// the home scene loads again: a second copy destroys its own object, with everything grouped under
// it, and the persistent flag set in the scene keeps the first group across scene loads.
class AchievementsCheckerGroup : public Lumard::Binding::BindableSingleton<AchievementsCheckerGroup> {
 public:
  ENGINE_DESCRIBED(AchievementsCheckerGroup)
};

}  // namespace quor
