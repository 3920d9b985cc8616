#pragma once

#include <functional>
#include <string>

#include "app/foundation/binding/Singleton.h"
#include "app/foundation/profile/Profile.h"
#include "engine/events/Event.h"

namespace quor {

// The name and icon the user is entering in the profile wizard or the edit popups, and their turning
// into a saved profile. It accepts any text: the wizard's confirm button decides which names it lets
// through.
class ProfileCreator : public Lumard::Binding::Singleton<ProfileCreator> {
 public:
  // Raised by every assignment of ProfileName, changed or not, and by ClearProfileName.
  engine::Event<> NameChanged;

  const std::string& ProfileName() const { return profileName_; }
  void ProfileName(const std::string& value);
  const std::string& ConfirmedProfileName() const { return confirmedProfileName_; }
  void ConfirmedProfileName(const std::string& value) { confirmedProfileName_ = value; }
  const std::string& ProfileIconId() const { return profileIconId_; }
  void ProfileIconId(const std::string& value) { profileIconId_ = value; }

  // ConfirmedProfileName := ProfileName (the wizard's name step).
  void ConfirmName();
  // ProfileName := "" and NameChanged.
  void ClearProfileName();
  // Saves a new profile with this name and icon under a fresh id: the current time stamp, raised
  // until no profile and no data of a former one has it, so a second profile made in the same second
  // never replaces the first. With login it becomes the signed-in profile and its id is stored as the
  // preference "ProfileId"; without, it is only added to the list. Throws
  // engine::InvalidOperationException without a profile manager, and what SaveProfile throws.
  void CreateProfile(const std::string& profileName, const std::string& profileIconId, bool login = false);
  // The same with ConfirmedProfileName and ProfileIconId.
  void CreateProfile(bool login = false);
  // Gives the signed-in profile ProfileName, respectively ProfileIconId, and saves it; throws
  // engine::InvalidOperationException when nobody is signed in, and what SaveProfile throws (the
  // profile then keeps its old texts).
  void ModifyProfileName();
  void ModifyProfileIcon();

 private:
  // Applies an edit to the signed-in profile and saves it; a failed save undoes the edit.
  void EditSignedInProfile(const std::function<void(Profile&)>& edit);

  std::string profileName_;
  std::string confirmedProfileName_;
  std::string profileIconId_;
};

}  // namespace quor
