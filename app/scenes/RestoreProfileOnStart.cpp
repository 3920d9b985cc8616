/*
 * Turns the stored profile id into a signed-in profile, then lets the manager's signed-in state
 * decide whether the home page must show its profile section. The manager's opened flag ends the
 * work for later calls.
 */
#include "app/scenes/RestoreProfileOnStart.h"

#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/core/Log.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

void RestoreProfileOnStart::OnStart() {
  ProfileManager* profiles = ProfileManager::Instance();
  if (!profiles || profiles->Opened()) return;
  platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  const std::string id = prefs ? prefs->GetString(ProfileManager::ProfileIdKey) : std::string();
  if (!id.empty()) {
    try {
      profiles->LoadProfile(id);
      engine::Log::Info("Signed in the stored profile {}", id);
    } catch (const std::exception& e) {
      engine::Log::Warning("The stored profile {} cannot be signed in ({}); it is forgotten.", id, e.what());
      // The store cannot be null here, since a non-empty id was read from it. Without the deletion
      // the same load would be tried again at the next run.
      prefs->DeleteKey(ProfileManager::ProfileIdKey);
    }
  }
  if (!profiles->SignedIn()) {
    engine::Log::Info("No profile is signed in.");
    if (MainPageManager* home = MainPageManager::Instance()) home->SetSection(MenuSections::Profile);
  }
  profiles->Opened(true);
}

}  // namespace quor
