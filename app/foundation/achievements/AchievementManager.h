#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/achievements/Achievement.h"
#include "app/foundation/binding/BindableSingleton.h"
#include "engine/async/Routine.h"
#include "engine/graphics/Sprite.h"

namespace quor {

// The trophies: the catalogue, the signed-in profile's unlocks and their file
// "Achievements/<id>.json" in the data folder, the platinum rule, and a timed popup announcing each
// unlock, one after the other. The trophy list and the unlock popup are views bound to its
// properties.
class AchievementManager : public Lumard::Binding::BindableSingleton<AchievementManager> {
 public:
  using CombinedList = std::vector<std::shared_ptr<CombinedAchievement>>;

  static constexpr std::string_view FolderName = "Achievements";

  // Editor data: the catalogue in display order, how long an unlock popup shows, the pause after it
  // before the next may start (seconds), and the platinum rule: when every other trophy is won, the
  // trophy PlatinumAchievementId is unlocked too.
  struct Fields {
    std::vector<Achievement> Achievements;
    float popupDuration = 3.0f;
    float popupQueueDelay = 0.5f;
    bool platinumAvailable = false;
    std::uint32_t PlatinumAchievementId = 0;
  };
  Fields fields;

  // Bindable state of the unlock popup and the trophy list.
  const std::shared_ptr<engine::Sprite>& LastAchievementUnlockedSprite() const { return lastSprite_; }
  void LastAchievementUnlockedSprite(const std::shared_ptr<engine::Sprite>& value) {
    SetProperty(lastSprite_, value, "LastAchievementUnlockedSprite");
  }
  const std::optional<std::string>& LastAchievementUnlockedDescription() const { return lastDescription_; }
  void LastAchievementUnlockedDescription(const std::optional<std::string>& value) {
    SetProperty(lastDescription_, value, "LastAchievementUnlockedDescription");
  }
  bool ShowPopup() const { return showPopup_; }
  void ShowPopup(bool value) { SetProperty(showPopup_, value, "ShowPopup"); }
  // The number of unlocked catalogue trophies, "/", and the size of the catalogue ("0/5").
  const std::string& AchievementNumberString() const { return numberString_; }
  void AchievementNumberString(const std::string& value) {
    SetProperty(numberString_, value, "AchievementNumberString");
  }
  // The trophy list of the signed-in profile; a new list object after every change.
  const std::shared_ptr<const CombinedList>& CombinedAchievementList() const { return combinedList_; }

  // Signs a profile in: reads its unlocks and its progress counters (for the progress store, when
  // there is one) before anything changes, then makes both current, writing empty files for a new
  // profile. An empty id signs out. Throws engine::FormatException for a file that cannot be read
  // and engine::ArgumentException for an id that is not decimal digits; nothing changes then.
  void SetUserId(const std::string& id);
  // Signs out: no user id, no unlocks, no last unlocked trophy. The counter text and the trophy list
  // keep showing the last profile until the next sign-in.
  void ResetCurrentUserId();
  // Unlocks a catalogue trophy for the signed-in profile: stores it with the current local time,
  // replaces the file, refreshes the list and the count, queues its popup, logs "Unlocked
  // achievement with id: <id>", and applies the platinum rule. Nothing while nobody is signed in or
  // when it is unlocked already; an id outside the catalogue is logged as an error and not stored.
  void UnlockAchievement(std::uint32_t id);
  // Whether the signed-in profile has the trophy; false while nobody is signed in.
  bool IsAchievementAlreadyUnlocked(std::uint32_t id) const;
  // The unlocks stored in the signed-in profile's file (empty when nobody is signed in or it has none).
  // Throws engine::FormatException for a file that cannot be read.
  std::vector<UnlockedAchievement> GetAllUnlockedAchievements() const;
  // One entry per catalogue trophy, in catalogue order, with its unlock date when it is unlocked.
  CombinedList GetAllAchievements() const;
  // Deletes a profile's unlock file (creating the folder when missing); the state in memory stays.
  // Throws engine::ArgumentException for an id that is not decimal digits.
  void DeleteUnlockedAchievements(const std::string& id);
  // The same for the signed-in profile; nothing when nobody is signed in.
  void DeleteUnlockedAchievements();

  // The catalogue trophy with this id, or null.
  const Achievement* FindAchievement(std::uint32_t id) const;
  // The signed-in profile's id, or none.
  const std::optional<std::string>& CurrentUserId() const { return currentUserId_; }
  // Whether an unlock popup is running (shown, or in the pause after it).
  bool PopupBusy() const { return popupBusy_; }

  static std::filesystem::path Folder();
  static std::filesystem::path FileOf(const std::string& id);

  void CopyEditorFields(const engine::Component& source) override;

  ENGINE_DESCRIBED(AchievementManager)

 private:
  // Shows one unlock: waits until no other popup runs, then shows it for popupDuration after 0.1 s and
  // keeps the queue closed for popupQueueDelay after it hides.
  engine::Routine UnlockPopup(std::shared_ptr<engine::Sprite> icon, std::string description);
  // The unlocks of a profile's file, empty when it is missing.
  static std::vector<UnlockedAchievement> ReadUnlocks(const std::string& id);
  void RefreshViews();
  std::size_t UnlockedCatalogueCount() const;

  std::shared_ptr<engine::Sprite> lastSprite_;
  std::optional<std::string> lastDescription_;
  bool showPopup_ = false;
  std::string numberString_;
  std::shared_ptr<const CombinedList> combinedList_ = std::make_shared<const CombinedList>();
  std::vector<UnlockedAchievement> currentUnlocked_;
  bool popupBusy_ = false;
  std::optional<std::string> currentUserId_;
};

}  // namespace quor
