/*
 * Describes the popup group for binding through its singleton base alone, with no added
 * properties.
 */
#include "app/shell/profile/AchievementsPopupGroupSingleton.h"

namespace quor {

void AchievementsPopupGroupSingleton::Describe(engine::PropertyTableBuilder<AchievementsPopupGroupSingleton>& table) {
  table.Base<Lumard::Binding::BindableSingleton<AchievementsPopupGroupSingleton>>();
}

}  // namespace quor
