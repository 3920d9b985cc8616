#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/foundation/achievements/Achievement.h"
#include "app/foundation/binding/BindableSingleton.h"
#include "app/foundation/profile/ProfilePopupMode.h"
#include "engine/graphics/Sprite.h"

namespace quor {

// Which popup of the profile page is open, and the texts it shows: the two delete confirmations,
// which name the signed-in profile, and the trophy of the trophy popup. The popups are views bound
// to its properties and close by requesting Closed.
class ProfilePopupManager : public Lumard::Binding::BindableSingleton<ProfilePopupManager> {
 public:
  ProfilePopupMode CurrentMode() const { return currentMode_; }
  const std::shared_ptr<engine::Sprite>& ThropyIcon() const { return thropyIcon_; }
  // Localization keys of the trophy popup's texts.
  const std::optional<std::string>& ThropyTitle() const { return thropyTitle_; }
  const std::optional<std::string>& ThropyDescription() const { return thropyDescription_; }
  // Rich texts of the two delete confirmations; the profile's name in them shows as typed.
  const std::optional<std::string>& DeleteProfileTextString1() const { return deleteText1_; }
  const std::optional<std::string>& DeleteProfileTextString2() const { return deleteText2_; }

  // Opens a popup (Closed closes): nothing when it is open already; otherwise, while a profile is
  // signed in, both delete texts are rebuilt from its name first, so they always name the current
  // profile. The integer form is for buttons; numbers outside the modes are refused with a warning.
  void PopupModeRequested(ProfilePopupMode mode);
  void PopupModeRequested(int popupModeIndex);
  // Opens the trophy popup for one entry of the trophy list; ignored for none.
  void SetAchievement(const std::shared_ptr<CombinedAchievement>& combinedAchievement);

  ENGINE_DESCRIBED(ProfilePopupManager)

 private:
  ProfilePopupMode currentMode_ = ProfilePopupMode::Closed;
  std::shared_ptr<engine::Sprite> thropyIcon_;
  std::optional<std::string> thropyTitle_;
  std::optional<std::string> thropyDescription_;
  std::optional<std::string> deleteText1_;
  std::optional<std::string> deleteText2_;
};

}  // namespace quor
