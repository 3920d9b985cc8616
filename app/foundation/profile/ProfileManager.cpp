/*
 * Keeps the profile list in memory in step with the list file and the per-profile files, and runs
 * sign-in, sign-out and deletion on top of them. Saving and deleting follow one pattern: reload
 * the list, edit a copy, write it, and reload, so profiles_ reflects what is on disk. Signing in
 * works from the list as last read and publishes the profile through CurrentProfile, which also
 * drives SignedIn and the mode. listDamaged_ carries the result of a failed read over to the next
 * WriteList.
 */
#include "app/foundation/profile/ProfileManager.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/profile/ProfileFile.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view UserActionsFolderName = "UserActions";
constexpr std::string_view ProgramKeyPrefix = "program_";

[[noreturn]] void NotFound() { throw engine::InvalidOperationException("Profile wasn't found"); }

bool Lists(const ProfileManager::ProfileList& list, const std::string& id) {
  return std::any_of(list.begin(), list.end(), [&id](const auto& p) { return p->Id() == id; });
}

// Ids compare as numbers: a shorter run of digits is the smaller number (ids have no leading zeros).
bool IdLess(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

}  // namespace

fs::path ProfileManager::ListFile() { return AppFiles::DataFolder() / ListFileName; }

// Inside this class the name followed by "::" means the class ProfileFile, because lookup before
// "::" skips functions, while ProfileFile(id) calls this method.
fs::path ProfileManager::ProfileFile(const std::string& id) {
  if (!UserActionIdTimeStamp::IsValidId(id))
    throw engine::ArgumentException("A profile id must be decimal digits; no profile file is named by it.");
  return AppFiles::DataFolder() / ProfilesFolderName / (id + ".json");
}

// The folders are made before the first read, so recovery has a profiles folder to walk.
void ProfileManager::OnStart() {
  AppFiles::EnsureFolder(AppFiles::DataFolder());
  AppFiles::EnsureFolder(AppFiles::DataFolder() / ProfilesFolderName);
  RetrieveProfiles();
}

// The profile is stored before SignedIn and the mode, so whoever reacts to either of those finds
// CurrentProfile already up to date.
void ProfileManager::CurrentProfile(std::shared_ptr<Profile> value) {
  const bool signedIn = value != nullptr;
  SetProperty(currentProfile_, value, "CurrentProfile");
  SignedIn(signedIn);
  ProfileCurrentMode(signedIn ? ProfileMode::SignedIn : ProfileMode::UnsignedIn);
}

void ProfileManager::Profiles(ProfileList list) {
  std::shared_ptr<const ProfileList> fresh = std::make_shared<const ProfileList>(std::move(list));
  SetProperty(profiles_, fresh, "Profiles");
}

void ProfileManager::RetrieveProfiles() {
  ProfileList list;
  listDamaged_ = false;
  try {
    if (auto text = AppFiles::ReadIfExists(ListFile(), ProfileFile::MaxListBytes)) list = ProfileFile::ReadList(*text);
  } catch (const engine::InvalidOperationException&) {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error("The profile list cannot be read ({}); the profiles are recovered from their own files.",
                       e.what());
    listDamaged_ = true;
    list = RecoverFromProfileFiles();
  }
  Profiles(std::move(list));
}

// Each file is read in its own try block, so one bad file costs only its own entry. A folder that
// cannot be opened gives an empty list, and an error while stepping ends the walk with what was
// found so far.
ProfileManager::ProfileList ProfileManager::RecoverFromProfileFiles() const {
  ProfileList out;
  std::error_code error;
  for (fs::directory_iterator it(AppFiles::DataFolder() / ProfilesFolderName, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& path = it->path();
    const std::string id = path.stem().string();
    if (path.extension() != ".json" || !UserActionIdTimeStamp::IsValidId(id)) continue;
    // ReadList refuses more entries than this, so a longer recovered list could not be read back
    // once written.
    if (out.size() >= ProfileFile::MaxProfiles) break;
    try {
      auto text = AppFiles::ReadIfExists(path, ProfileFile::MaxProfileBytes);
      auto profile = text ? ProfileFile::ReadProfile(*text) : nullptr;
      // The name and the content must agree: a file 12.json that holds the id 7 is skipped,
      // otherwise 7 could appear twice in the list.
      if (profile && profile->Id() == id) out.push_back(std::move(profile));
    } catch (const std::exception& e) {
      engine::Log::Warning("The profile file {} cannot be read ({}); it is left out of the list.", path.string(),
                           e.what());
    }
  }
  // Directory order is unspecified, so the entries are sorted by numeric value: 9 comes before 10,
  // which plain text comparison would reverse.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return IdLess(a->Id(), b->Id()); });
  return out;
}

void ProfileManager::WriteList(const ProfileList& list) {
  // The text is made first, so a profile that cannot be written throws before the damaged list is
  // copied or the file replaced.
  const std::string text = ProfileFile::WriteList(list);
  const fs::path file = ListFile();
  if (listDamaged_) {
    // The damaged list is kept beside the new one: whatever it held that the profile files did not
    // is still there to be looked at.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(seconds);
    std::error_code error;
    // With skip_existing, a copy already made under the same second's name is kept and not
    // overwritten.
    fs::copy_file(file, aside, fs::copy_options::skip_existing, error);
    if (error) engine::Log::Warning("The damaged profile list could not be kept aside: {}", error.message());
    // Cleared so that later rewrites do not copy the new, good list aside; the next failed read
    // sets it again.
    listDamaged_ = false;
  }
  AppFiles::Replace(file, text);
}

void ProfileManager::SaveProfile(const std::shared_ptr<Profile>& profile) {
  if (!profile) throw engine::ArgumentNullException("SaveProfile needs a profile.");
  // The edit starts from the list now on disk, not from an older one in memory, and this read also
  // refreshes listDamaged_ for WriteList.
  RetrieveProfiles();
  // Both texts are made before anything is written: a profile that cannot be written changes nothing.
  const std::string text = ProfileFile::WriteProfile(*profile);
  const std::string id = profile->Id();
  ProfileList list = *profiles_;
  // Removing the old entry before appending keeps the id unique: saving 2 into 1, 2, 3 gives 1, 3,
  // 2.
  std::erase_if(list, [&id](const auto& p) { return p->Id() == id; });
  list.push_back(profile);

  AppFiles::EnsureFolder(AppFiles::DataFolder() / ProfilesFolderName);
  // The profile's own file goes before the list, so the list does not name a new profile whose
  // file has yet to be written.
  AppFiles::Replace(ProfileFile(id), text);
  WriteList(list);
  engine::Log::Info("Saved profile with id: " + id);
  // Replaces the list with objects parsed from the file, so the caller's object does not stay in
  // profiles_. currentProfile_ is not touched by saving.
  RetrieveProfiles();
}

void ProfileManager::LoadProfile(std::string id) {
  // NotFound is marked noreturn, so the code after each of these checks can rely on a listed id
  // and, further down, on a text being present.
  if (!UserActionIdTimeStamp::IsValidId(id) || !Lists(*profiles_, id)) NotFound();
  const auto text = AppFiles::ReadIfExists(ProfileFile(id), ProfileFile::MaxProfileBytes);
  if (!text) NotFound();
  std::shared_ptr<Profile> profile = ProfileFile::ReadProfile(*text);
  if (!profile) throw engine::InvalidOperationException("Profile was null");
  // A file copied or renamed to another id would otherwise sign in one profile under the name of
  // another.
  if (profile->Id() != id)
    throw engine::FormatException("Invalid profile file: the profile " + id + " holds the id " + profile->Id() + ".");

  // The achievement services read the profile's unlocks and counters before they change anything, and
  // this manager changes nothing before they succeeded: an unreadable file leaves the app as it was.
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->SetUserId(id);
  CurrentProfile(profile);
  if (auto* prefs = AppFiles::FindPreferences()) prefs->SetString(ProfileIdKey, id);
  if (MainPageManager* home = MainPageManager::Instance()) home->SetSection(MenuSections::Home);
}

// Touches no profile file and no list entry, so the same id can be loaded again afterwards.
void ProfileManager::ResetCurrentProfile() {
  if (auto* prefs = AppFiles::FindPreferences()) prefs->DeleteKey(ProfileIdKey);
  CurrentProfile(nullptr);
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->ResetCurrentUserId();
  if (AchievementStringsManager* strings = AchievementStringsManager::Instance()) strings->ResetCurrentUserId();
  SignedIn(false);
}

void ProfileManager::DeleteProfile() {
  if (!currentProfile_) throw engine::InvalidOperationException("No profile is signed in.");
  DeleteProfile(currentProfile_->Id());
}

void ProfileManager::DeleteProfile(std::string id) {
  if (!UserActionIdTimeStamp::IsValidId(id)) NotFound();
  // Reloaded first so that the membership test and the list rewritten below rest on the file's
  // present content.
  RetrieveProfiles();
  if (!Lists(*profiles_, id)) NotFound();

  if (currentProfile_ && currentProfile_->Id() == id) ResetCurrentProfile();
  platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  // The preference can name this profile while nobody is signed in, a case the sign-out above does
  // not cover.
  if (prefs && prefs->GetString(ProfileIdKey) == id) prefs->DeleteKey(ProfileIdKey);

  AchievementManager* achievements = AchievementManager::Instance();
  AchievementStringsManager* strings = AchievementStringsManager::Instance();
  if (achievements && strings) {
    achievements->DeleteUnlockedAchievements(id);
    strings->DeleteAchievementStrings(id);
  }
  // The id was checked to be digits, so the folder is one of the profile's own and nothing above it.
  const fs::path actions = AppFiles::DataFolder() / UserActionsFolderName / id;
  if (fs::exists(actions)) fs::remove_all(actions);
  if (prefs) {
    prefs->DeleteKey(std::string(ProgramKeyPrefix) + id);
    prefs->Save();
  }

  ProfileList list = *profiles_;
  std::erase_if(list, [&id](const auto& p) { return p->Id() == id; });
  // The list entry goes before the file: if the work stops in between, an unlisted file is left
  // over, which FreeProfileId treats as taken, and not an entry without a file.
  WriteList(list);
  // A profile file that is gone already is what deleting wants; it is no error.
  fs::remove(ProfileFile(id));
  engine::Log::Info("Deleted profile with id: " + id);
  RetrieveProfiles();
}

void ProfileManager::ProfileModeRequested(ProfileMode mode) { ProfileCurrentMode(mode); }

void ProfileManager::ProfileModeRequested(int mode) {
  // None is the highest mode, so 0 to 2 pass and 3 is refused. A mode added after None would need
  // this bound moved.
  if (mode < 0 || mode > static_cast<int>(ProfileMode::None)) {
    engine::Log::Warning("There is no profile mode {}; the mode stays as it is.", mode);
    return;
  }
  ProfileModeRequested(static_cast<ProfileMode>(mode));
}

void ProfileManager::ResetModifyNameInputFieldText(engine::InputField& inputField) {
  inputField.Text(currentProfile_ && currentProfile_->Name() ? *currentProfile_->Name() : std::string());
}

// Nothing is reserved: until the profile is saved, a second call with the same candidate can
// return the same id. The list is checked as last read, the files as they are now.
std::string ProfileManager::FreeProfileId(const std::string& candidate) const {
  if (!UserActionIdTimeStamp::IsValidId(candidate))
    throw engine::ArgumentException("A profile id must be decimal digits.");
  const fs::path data = AppFiles::DataFolder();
  auto taken = [&](const std::string& id) {
    // Data left by a profile whose deletion was cut short must not pass to a new profile.
    return Lists(*profiles_, id) || fs::exists(ProfileFile(id)) ||
           fs::exists(data / AchievementManager::FolderName / (id + ".json")) ||
           fs::exists(data / AchievementStringsManager::FolderName / (id + ".json")) ||
           fs::exists(data / UserActionsFolderName / id);
  };
  std::string id = candidate;
  while (taken(id)) {
    // If 1700000000 and 1700000001 are both taken, the loop runs twice and returns 1700000002.
    const unsigned long long next = std::stoull(id) + 1;
    id = std::to_string(next);
    if (!UserActionIdTimeStamp::IsValidId(id)) throw engine::InvalidOperationException("No profile id is free.");
  }
  return id;
}

std::string ProfileManager::ProfileScopedKey(std::string_view key) {
  const ProfileManager* manager = Instance();
  // SignedIn has its own public setter and may be true without a profile, so both are tested
  // before the id is read. With profile 17 signed in, the key "volume" becomes "volume_17".
  if (!manager || !manager->SignedIn() || !manager->CurrentProfile()) return std::string(key);
  return std::string(key) + "_" + manager->CurrentProfile()->Id();
}

// The names match those passed to SetProperty in the setters, so a property must be renamed in
// both places.
void ProfileManager::Describe(engine::PropertyTableBuilder<ProfileManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<ProfileManager>>();
  table.Add("ProfileCurrentMode", &ProfileManager::ProfileCurrentMode);
  table.Add("Profiles", &ProfileManager::Profiles);
  table.Add("SignedIn", &ProfileManager::SignedIn);
  table.Add("CurrentProfile", &ProfileManager::CurrentProfile);
  table.Add("ShowProfileButton", &ProfileManager::ShowProfileButton);
  table.Add("Opened", &ProfileManager::Opened);
}

}  // namespace quor
