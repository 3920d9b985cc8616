/*
 * Describes the checker group for binding through its singleton base, adding no properties itself.
 */
#include "app/shell/profile/AchievementsCheckerGroup.h"

namespace quor {

void AchievementsCheckerGroup::Describe(engine::PropertyTableBuilder<AchievementsCheckerGroup>& table) {
  table.Base<Lumard::Binding::BindableSingleton<AchievementsCheckerGroup>>();
}

}  // namespace quor
