/*
 * Keeps the signed-in profile's unlocked trophies in memory, in a file per profile and in bindable
 * properties. SetUserId loads a profile or signs out, and must come before UnlockAchievement,
 * which ignores calls without a profile. An unlock is added to the list, written out, shown
 * through RefreshViews and queued as a popup; it may then bring the platinum trophy with it.
 * UnlockPopup routines take turns through popupBusy_, so one popup shows at a time.
 */
#include "app/foundation/achievements/AchievementManager.h"

#include <algorithm>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/achievements/UnlockedAchievementsFile.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace quor {

namespace fs = std::filesystem;

fs::path AchievementManager::Folder() { return AppFiles::DataFolder() / FolderName; }

fs::path AchievementManager::FileOf(const std::string& id) {
  // The id becomes part of a file name, so it is checked before any path is built; digits alone
  // cannot add a folder step.
  if (!UserActionIdTimeStamp::IsValidId(id))
    throw engine::ArgumentException("A profile id must be decimal digits; no achievements file is named by it.");
  return Folder() / (id + ".json");
}

std::vector<UnlockedAchievement> AchievementManager::ReadUnlocks(const std::string& id) {
  const auto text = AppFiles::ReadIfExists(FileOf(id), UnlockedAchievementsFile::MaxBytes);
  // A profile without a file has no unlocks yet, which is not an error.
  return text ? UnlockedAchievementsFile::Read(*text) : std::vector<UnlockedAchievement>();
}

void AchievementManager::SetUserId(const std::string& id) {
  // An empty id means sign-out. The views are refreshed after the list is cleared, so the count
  // falls to "0/" and the catalogue size.
  if (id.empty()) {
    ResetCurrentUserId();
    if (auto* strings = AchievementStringsManager::Instance()) strings->ResetCurrentUserId();
    RefreshViews();
    return;
  }
  // Everything is read before anything changes, so an unreadable file leaves the previous state.
  std::vector<UnlockedAchievement> unlocks = ReadUnlocks(id);
  AchievementStringsManager* strings = AchievementStringsManager::Instance();
  std::optional<AchievementStringsTable> counters;
  // The counters are filled exactly when the store exists, which is what makes the `*counters`
  // further down valid.
  if (strings) counters = AchievementStringsManager::ReadAchievementStrings(id);

  const fs::path file = FileOf(id);
  try {
    AppFiles::EnsureFolder(Folder());
    // The existence check keeps the empty list from overwriting unlocks already stored.
    if (!fs::exists(file)) AppFiles::Replace(file, UnlockedAchievementsFile::Write({}));
  } catch (const std::exception& e) {
    // The file is written with the first unlock; a sign-in is no reason to fail.
    engine::Log::Error("The achievements file of profile {} could not be made: {}", id, e.what());
  }
  // The id and unlocks are in place before the refresh, which counts nothing without an id, and
  // before the counters are loaded, so a checker that ran then would see the new profile's
  // unlocks.
  currentUserId_ = id;
  currentUnlocked_ = std::move(unlocks);
  RefreshViews();
  if (strings) strings->LoadAchievementStrings(id, std::move(*counters));
  engine::Log::Info("Loaded unlocked achievements");
}

void AchievementManager::ResetCurrentUserId() {
  currentUserId_.reset();
  LastAchievementUnlockedSprite(nullptr);
  LastAchievementUnlockedDescription(std::nullopt);
  currentUnlocked_.clear();
}

bool AchievementManager::IsAchievementAlreadyUnlocked(std::uint32_t id) const {
  if (!currentUserId_) return false;
  return std::any_of(currentUnlocked_.begin(), currentUnlocked_.end(),
                     [id](const UnlockedAchievement& u) { return u.Id == id; });
}

// The pointer leads into fields.Achievements and holds only until that vector is changed.
const Achievement* AchievementManager::FindAchievement(std::uint32_t id) const {
  auto found = std::find_if(fields.Achievements.begin(), fields.Achievements.end(),
                            [id](const Achievement& a) { return a.Id == id; });
  return found == fields.Achievements.end() ? nullptr : &*found;
}

void AchievementManager::UnlockAchievement(std::uint32_t id) {
  if (!currentUserId_ || IsAchievementAlreadyUnlocked(id)) return;
  // Checked before anything is stored: a trophy the catalogue lacks can never be shown or counted.
  const Achievement* trophy = FindAchievement(id);
  if (!trophy) {
    engine::Log::Error("Invalid achievement: {} is not in the catalogue; nothing is unlocked.", id);
    return;
  }
  // The list in memory mirrors the file after every unlock, so it is the base of the rewrite; a file
  // damaged since the sign-in is so replaced by the complete list instead of stopping the count.
  currentUnlocked_.push_back(UnlockedAchievement::Now(id));
  try {
    AppFiles::EnsureFolder(Folder());
    AppFiles::Replace(FileOf(*currentUserId_), UnlockedAchievementsFile::Write(currentUnlocked_));
  } catch (const std::exception& e) {
    engine::Log::Error("The achievements of profile {} could not be written: {}", *currentUserId_, e.what());
  }
  RefreshViews();
  // The routine takes the picture and text by value, so it does not depend on `trophy` while it
  // waits its turn.
  StartRoutine(UnlockPopup(trophy->Icon, trophy->Description()));
  engine::Log::Info("Unlocked achievement with id: {}", id);
  // The one missing trophy is taken to be the platinum one. With 10 in the catalogue, the ninth
  // ordinary unlock gives 9 + 1 = 10 and unlocks it; in that nested call the count is 10, 10 + 1
  // is not 10, and the recursion ends. If platinum was already won, the nested call returns at
  // once.
  if (fields.platinumAvailable && fields.Achievements.size() == UnlockedCatalogueCount() + 1)
    UnlockAchievement(fields.PlatinumAchievementId);
}

std::size_t AchievementManager::UnlockedCatalogueCount() const {
  std::size_t n = 0;
  // Counting over the catalogue, not the stored list, leaves out stored ids that the catalogue
  // does not have.
  for (const auto& a : fields.Achievements) n += IsAchievementAlreadyUnlocked(a.Id);
  return n;
}

std::vector<UnlockedAchievement> AchievementManager::GetAllUnlockedAchievements() const {
  if (!currentUserId_) return {};
  AppFiles::EnsureFolder(Folder());
  // This reads the file again, so after a failed write it can differ from the list in memory.
  return ReadUnlocks(*currentUserId_);
}

AchievementManager::CombinedList AchievementManager::GetAllAchievements() const {
  CombinedList out;
  out.reserve(fields.Achievements.size());
  for (const auto& a : fields.Achievements) {
    std::optional<engine::DateTime> date;
    auto unlock = std::find_if(currentUnlocked_.begin(), currentUnlocked_.end(),
                               [&a](const UnlockedAchievement& u) { return u.Id == a.Id; });
    if (unlock != currentUnlocked_.end()) date = unlock->UnlockDate;
    out.push_back(std::make_shared<CombinedAchievement>(a, date));
  }
  return out;
}

void AchievementManager::RefreshViews() {
  AchievementNumberString(std::to_string(UnlockedCatalogueCount()) + "/" + std::to_string(fields.Achievements.size()));
  // Each refresh builds a new list with new entries; a list that a view already holds is not
  // altered.
  std::shared_ptr<const CombinedList> list = std::make_shared<const CombinedList>(GetAllAchievements());
  SetProperty(combinedList_, list, "CombinedAchievementList");
}

void AchievementManager::DeleteUnlockedAchievements(const std::string& id) {
  const fs::path file = FileOf(id);
  AppFiles::EnsureFolder(Folder());
  // Removing a file that does not exist is no error for this call.
  fs::remove(file);
}

void AchievementManager::DeleteUnlockedAchievements() {
  if (currentUserId_) DeleteUnlockedAchievements(*currentUserId_);
}

namespace {

// Frees the popup queue when the routine ends in any way, also when it is stopped with its owner's
// object, so the unlocks after it are not kept waiting forever.
class BusyMark {
 public:
  explicit BusyMark(bool& busy) : busy_(busy) { busy_ = true; }
  // A copy would clear the flag when destroyed, while the original still holds the queue.
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;
  ~BusyMark() { busy_ = false; }

 private:
  bool& busy_;
};

}  // namespace

engine::Routine AchievementManager::UnlockPopup(std::shared_ptr<engine::Sprite> icon, std::string description) {
  while (popupBusy_) co_await engine::NextFrame();
  BusyMark busy(popupBusy_);
  LastAchievementUnlockedSprite(icon);
  LastAchievementUnlockedDescription(description);
  co_await engine::WaitForSeconds(0.1f);
  ShowPopup(true);
  co_await engine::WaitForSeconds(fields.popupDuration);
  ShowPopup(false);
  // The flag is still held during this pause, so it separates two popups. With a duration of 3 s
  // and a delay of 0.5 s, each trophy occupies the queue for about 3.6 s.
  co_await engine::WaitForSeconds(fields.popupQueueDelay);
}

void AchievementManager::CopyEditorFields(const engine::Component& source) {
  BindableSingleton::CopyEditorFields(source);
  fields = static_cast<const AchievementManager&>(source).fields;
}

// "CombinedAchievementList" must stay equal to the name that RefreshViews gives to SetProperty.
void AchievementManager::Describe(engine::PropertyTableBuilder<AchievementManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<AchievementManager>>();
  table.Add("LastAchievementUnlockedSprite", &AchievementManager::LastAchievementUnlockedSprite);
  table.Add("LastAchievementUnlockedDescription", &AchievementManager::LastAchievementUnlockedDescription);
  table.Add("ShowPopup", &AchievementManager::ShowPopup);
  table.Add("AchievementNumberString", &AchievementManager::AchievementNumberString);
  table.Add("CombinedAchievementList", &AchievementManager::CombinedAchievementList);
}

}  // namespace quor
