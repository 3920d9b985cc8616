/*
 * Remembers the profile last delivered by the binding and hands its id to the profile manager when
 * asked to load or delete it; without a manager instance, both requests do nothing.
 */
#include "app/foundation/profile/ProfileSelection.h"

#include "app/foundation/profile/ProfileManager.h"

namespace quor {

void ProfileSelection::OnTargetPropertyChanged(const engine::Value&,
                                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  // A shared pointer that is itself null is rejected too, so _profile never returns to null once
  // set.
  if (auto profile = e.NewValue.TryAs<std::shared_ptr<Profile>>(); profile && *profile) _profile = *profile;
}

void ProfileSelection::SelectProfile() {
  if (!_profile) return;
  if (ProfileManager* manager = ProfileManager::Instance()) manager->LoadProfile(_profile->Id());
}

void ProfileSelection::DeleteProfile() {
  if (!_profile) return;
  if (ProfileManager* manager = ProfileManager::Instance()) manager->DeleteProfile(_profile->Id());
}

}  // namespace quor
