/*
 * Remembers the trophy entry bound to a list item and gives it to the popup manager when the item
 * is selected.
 */
#include "app/foundation/achievements/AchievementController.h"

#include "app/foundation/profile/ProfilePopupManager.h"

namespace quor {

void AchievementController::OnTargetPropertyChanged(const engine::Value&,
                                                    const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  // A null entry pointer is ignored too, so entry_ never becomes null again once set.
  if (auto entry = e.NewValue.TryAs<std::shared_ptr<CombinedAchievement>>(); entry && *entry) entry_ = *entry;
}

void AchievementController::SelectAchievement() {
  if (!entry_) return;
  if (ProfilePopupManager* popups = ProfilePopupManager::Instance()) popups->SetAchievement(entry_);
}

}  // namespace quor
