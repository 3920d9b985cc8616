/*
 * Holds the state behind the profile page's popups and changes it through PopupModeRequested,
 * which the integer form and SetAchievement both end in. Each request prepares the texts a popup
 * shows before it changes the mode. The delete texts are composed here from localized pieces and
 * the signed-in profile's name, taken from ProfileManager, while the trophy texts are passed on as
 * given.
 */
#include "app/foundation/profile/ProfilePopupManager.h"

#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "engine/core/Log.h"
#include "engine/font/RichTextParser.h"

namespace quor {

namespace {

// The key's text in the app's language; the key itself in a scene without the localization manager.
std::string Localized(const std::string& key) {
  // Without the manager, a delete text is made of the raw keys with the name between them, so the
  // popup still names the profile.
  LocalizationManager* texts = LocalizationManager::Instance();
  return texts ? texts->GetLocalizedString(key) : key;
}

}  // namespace

void ProfilePopupManager::PopupModeRequested(ProfilePopupMode mode) {
  // A repeated request also skips the rebuilding of the delete texts, so a name changed while a
  // popup is open shows only after the next change of mode.
  if (mode == currentMode_) return;
  const ProfileManager* profiles = ProfileManager::Instance();
  // When nobody is signed in, the delete texts keep their former values and the mode still
  // changes. A profile without a name is treated as having an empty one.
  if (profiles && profiles->SignedIn() && profiles->CurrentProfile()) {
    // The typed name is escaped: it sits among the translators' rich text and must show as typed.
    const std::string name = engine::RichTextParser::Escape(profiles->CurrentProfile()->Name().value_or(""));
    SetProperty(deleteText1_,
                std::optional<std::string>(Localized("profile.popup.delete.first.text1") + name +
                                           Localized("profile.popup.delete.first.text2")),
                "DeleteProfileTextString1");
    SetProperty(deleteText2_,
                std::optional<std::string>(Localized("profile.popup.delete.second.text1") + name +
                                           Localized("profile.popup.delete.second.text2")),
                "DeleteProfileTextString2");
  }
  // Set last, so that a view reacting to the new mode finds the texts ready.
  SetProperty(currentMode_, mode, "CurrentMode");
}

void ProfilePopupManager::PopupModeRequested(int popupModeIndex) {
  // Closed is the upper bound, so it has to remain the highest mode for the others to be reachable
  // by number.
  if (popupModeIndex < 0 || popupModeIndex > static_cast<int>(ProfilePopupMode::Closed)) {
    engine::Log::Warning("There is no profile popup {}; the popups stay as they are.", popupModeIndex);
    return;
  }
  PopupModeRequested(static_cast<ProfilePopupMode>(popupModeIndex));
}

void ProfilePopupManager::SetAchievement(const std::shared_ptr<CombinedAchievement>& combinedAchievement) {
  if (!combinedAchievement) return;
  SetProperty(thropyIcon_, combinedAchievement->Icon(), "ThropyIcon");
  SetProperty(thropyTitle_, std::optional<std::string>(combinedAchievement->Title()), "ThropyTitle");
  SetProperty(thropyDescription_, std::optional<std::string>(combinedAchievement->Description()), "ThropyDescription");
  // If the trophy popup is open already, this call returns at once, but the properties set above
  // have switched it to the new entry.
  PopupModeRequested(ProfilePopupMode::Achievement);
}

// These names repeat the ones given to SetProperty, including the spelling "Thropy", and have to
// change together with them.
void ProfilePopupManager::Describe(engine::PropertyTableBuilder<ProfilePopupManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<ProfilePopupManager>>();
  table.Add("CurrentMode", &ProfilePopupManager::CurrentMode);
  table.Add("ThropyIcon", &ProfilePopupManager::ThropyIcon);
  table.Add("ThropyTitle", &ProfilePopupManager::ThropyTitle);
  table.Add("ThropyDescription", &ProfilePopupManager::ThropyDescription);
  table.Add("DeleteProfileTextString1", &ProfilePopupManager::DeleteProfileTextString1);
  table.Add("DeleteProfileTextString2", &ProfilePopupManager::DeleteProfileTextString2);
}

}  // namespace quor
