#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/foundation/profile/Profile.h"
#include "app/foundation/profile/ProfileMode.h"

namespace engine {
class InputField;
}

namespace quor {

// The local user profiles: the list and the file of each profile, the signed-in profile, the
// preference "ProfileId" that restores it at the next start, and the deletion of everything a
// profile owns. Files live in the app's data folder: "ProfilesId.json" (the list) and
// "Profiles/<id>.json" (one per profile), each replaced whole through a temporary file.
//
// Ids become file names, folder names and preference keys, so every id is checked to be decimal
// digits before it is used; an id that is not cannot name any profile.
//
// A list file that cannot be read does not empty the list: the profiles are recovered from their
// own files (in id order) with an error in the log, and the damaged list is copied aside as
// "ProfilesId.json.damaged" before the first rewrite, so nothing is lost.
class ProfileManager : public Lumard::Binding::BindableSingleton<ProfileManager> {
 public:
  using ProfileList = std::vector<std::shared_ptr<Profile>>;

  static constexpr std::string_view ListFileName = "ProfilesId.json";
  static constexpr std::string_view ProfilesFolderName = "Profiles";
  static constexpr std::string_view ProfileIdKey = "ProfileId";

  // Bindable state. Setting CurrentProfile to a profile also sets SignedIn and the mode SignedIn;
  // setting it to none clears SignedIn and sets the mode UnsignedIn.
  ProfileMode ProfileCurrentMode() const { return profileCurrentMode_; }
  void ProfileCurrentMode(ProfileMode value) { SetProperty(profileCurrentMode_, value, "ProfileCurrentMode"); }
  // The profile list as last read; a new list object after every read, so views see each change.
  const std::shared_ptr<const ProfileList>& Profiles() const { return profiles_; }
  bool SignedIn() const { return signedIn_; }
  void SignedIn(bool value) { SetProperty(signedIn_, value, "SignedIn"); }
  const std::shared_ptr<Profile>& CurrentProfile() const { return currentProfile_; }
  void CurrentProfile(std::shared_ptr<Profile> value);
  // Written by the home page: whether it shows its profile button, and whether its start-up restore ran.
  bool ShowProfileButton() const { return showProfileButton_; }
  void ShowProfileButton(bool value) { SetProperty(showProfileButton_, value, "ShowProfileButton"); }
  bool Opened() const { return opened_; }
  void Opened(bool value) { SetProperty(opened_, value, "Opened"); }

  // Reloads Profiles from the list file: empty when it is missing; recovered from the profile files
  // when it cannot be read (see the class comment).
  void RetrieveProfiles();
  // Writes a new or changed profile: its file, then the list with its entry moved to the end; logs
  // "Saved profile with id: <id>" and reloads the list. Throws engine::ArgumentException for an id
  // that is not decimal digits or text that is not UTF-8, and std::filesystem::filesystem_error when
  // a file cannot be written; the files keep their old content then.
  void SaveProfile(const std::shared_ptr<Profile>& profile);
  // Signs in the profile with this id, which must be in Profiles as last read (the list file is not
  // read again). Everything is read before anything changes: the profile's own file, its unlocked
  // achievements and its progress counters; a failure throws and leaves the app as it was.
  // Throws engine::InvalidOperationException "Profile wasn't found" (not listed, no file) or
  // "Profile was null" (the file holds JSON null), and engine::FormatException for a file that
  // cannot be read. On success stores the id as the preference "ProfileId" and shows the home page's
  // home section.
  void LoadProfile(std::string id);
  // Signs out: deletes the preference "ProfileId", clears the current profile and the user id of the
  // achievement services.
  void ResetCurrentProfile();
  // Deletes the current profile; throws engine::InvalidOperationException when none is signed in.
  void DeleteProfile();
  // Deletes a profile and what it owns (the id is taken by value: a caller's id often lives in a
  // profile object that the deletion releases): signs it out when it is the current one, deletes "ProfileId"
  // when it names it, its unlocked achievements and progress counters (when both achievement
  // services exist), its user-action folder and its stored programs ("program_<id>"), its list entry
  // and its file; its games' best scores stay. Throws engine::InvalidOperationException "Profile
  // wasn't found", changing nothing, when the id is not in the list. A profile file that is gone
  // already is no error.
  void DeleteProfile(std::string id);
  // Sets ProfileCurrentMode when it differs; the integer form is for buttons (values outside the
  // modes are refused with a warning).
  void ProfileModeRequested(ProfileMode mode);
  void ProfileModeRequested(int mode);
  // Puts the current profile's name into the name-edit popup's field (empty without a profile).
  void ResetModifyNameInputFieldText(engine::InputField& inputField);

  // An id for a profile being created now from `candidate` (a time stamp): the candidate raised by one
  // until no profile of the list, no profile file and no file or folder of a former profile's data
  // has it, so two profiles created in one second, or after the clock was set back, never share an
  // id. Throws engine::ArgumentException when the candidate is not decimal digits.
  std::string FreeProfileId(const std::string& candidate) const;

  // The key of a per-profile preference: the key, "_" and the signed-in profile's id, or the key
  // alone when nobody is signed in or there is no profile manager.
  static std::string ProfileScopedKey(std::string_view key);

  // The files of the profiles.
  static std::filesystem::path ListFile();
  static std::filesystem::path ProfileFile(const std::string& id);

  ENGINE_DESCRIBED(ProfileManager)

 protected:
  // Start-up reads the list, before the home page restores the last profile.
  void OnStart() override;

 private:
  void Profiles(ProfileList list);
  // Rewrites the list file from `list`, first keeping a damaged list aside.
  void WriteList(const ProfileList& list);
  // The profiles of the profile files, in id order, for a list file that cannot be read.
  ProfileList RecoverFromProfileFiles() const;

  ProfileMode profileCurrentMode_ = ProfileMode::None;
  std::shared_ptr<const ProfileList> profiles_ = std::make_shared<const ProfileList>();
  bool signedIn_ = false;
  std::shared_ptr<Profile> currentProfile_;
  bool showProfileButton_ = false;
  bool opened_ = false;
  // The list file could not be read when last retrieved; it is kept aside before a rewrite.
  bool listDamaged_ = false;
};

}  // namespace quor
