#include "app/shell/home/MainPageManager.h"

#include "app/foundation/profile/ProfileManager.h"

namespace quor {

void MainPageManager::SetSection(MenuSections section) {
  SetProperty(currentSection_, section, "CurrentSection");
  if (ProfileManager* profiles = ProfileManager::Instance())
    profiles->ShowProfileButton(section == MenuSections::Home || section == MenuSections::GamesSelection);
}

void MainPageManager::Describe(engine::PropertyTableBuilder<MainPageManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<MainPageManager>>();
  table.Add("CurrentSection", &MainPageManager::CurrentSection);
}

}  // namespace quor
