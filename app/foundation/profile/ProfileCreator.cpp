/*
 * Turns the entered name and icon into a new saved profile or an edit of the signed-in one. Both
 * paths save before they assign CurrentProfile, so a save that throws never reaches that step.
 * Creation from the stored fields uses the confirmed name, while a rename uses the name as last
 * typed, without ConfirmName.
 */
#include "app/foundation/profile/ProfileCreator.h"

#include <memory>

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "engine/core/Exceptions.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace {

ProfileManager& Manager() {
  ProfileManager* manager = ProfileManager::Instance();
  if (!manager) throw engine::InvalidOperationException("There is no profile manager in the scene.");
  return *manager;
}

std::shared_ptr<Profile> SignedInProfile(ProfileManager& manager) {
  if (!manager.CurrentProfile()) throw engine::InvalidOperationException("No profile is signed in.");
  return manager.CurrentProfile();
}

}  // namespace

void ProfileCreator::ProfileName(const std::string& value) {
  profileName_ = value;
  NameChanged.Raise();
}

void ProfileCreator::ConfirmName() { confirmedProfileName_ = profileName_; }

void ProfileCreator::ClearProfileName() { ProfileName(""); }

void ProfileCreator::CreateProfile(const std::string& profileName, const std::string& profileIconId, bool login) {
  ProfileManager& manager = Manager();
  auto profile = std::make_shared<Profile>(profileName, profileIconId);
  // Must come before the save, which would otherwise store the profile under an id that may be
  // taken.
  profile->Id(manager.FreeProfileId(profile->Id()));
  manager.SaveProfile(profile);
  // The profile is already saved here; without login this method leaves the achievements' user,
  // the current profile and the preference alone.
  if (!login) return;
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->SetUserId(profile->Id());
  manager.CurrentProfile(profile);
  // With no preference store the login still goes ahead, but the id is not stored here.
  if (auto* prefs = AppFiles::FindPreferences()) prefs->SetString(ProfileManager::ProfileIdKey, profile->Id());
}

void ProfileCreator::CreateProfile(bool login) { CreateProfile(confirmedProfileName_, profileIconId_, login); }

void ProfileCreator::ModifyProfileName() {
  EditSignedInProfile([this](Profile& p) { p.Name(profileName_); });
}

void ProfileCreator::ModifyProfileIcon() {
  EditSignedInProfile([this](Profile& p) { p.ProfileIconId(profileIconId_); });
}

void ProfileCreator::EditSignedInProfile(const std::function<void(Profile&)>& edit) {
  ProfileManager& manager = Manager();
  std::shared_ptr<Profile> profile = SignedInProfile(manager);
  // A profile that cannot be saved keeps its old texts, so what the views show is what is stored.
  const auto oldName = profile->Name();
  const auto oldIcon = profile->ProfileIconId();
  // The edit changes the shared object itself, so its holders can see the new text before the save
  // has succeeded; the handler below puts both old values back, whichever one was edited.
  edit(*profile);
  try {
    manager.SaveProfile(profile);
  } catch (...) {
    profile->Name(oldName);
    profile->ProfileIconId(oldIcon);
    throw;
  }
  manager.CurrentProfile(profile);
}

}  // namespace quor
