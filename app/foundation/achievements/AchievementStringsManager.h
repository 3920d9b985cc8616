#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/achievements/AchievementStringsTable.h"
#include "app/foundation/binding/BindableSingleton.h"
#include "engine/events/Event.h"

namespace quor {

// The progress counters of the signed-in profile: counter keys (words joined by "_") with unsigned
// counts. After every change the profile's file "AchievementStrings/<id>.json" in the data folder is
// replaced whole, and then OnStringsUpdated tells the achievement checkers which counter changed, so
// they see a state that is on disk already. Nothing is counted while nobody is signed in.
class AchievementStringsManager : public Lumard::Binding::BindableSingleton<AchievementStringsManager> {
 public:
  static constexpr std::string_view FolderName = "AchievementStrings";

  // Raised after each stored change with the key and its new count. Handlers run inside the change,
  // after the file was written; they may count further (each count raises its own notification).
  engine::Event<const std::string&, std::uint32_t> OnStringsUpdated;

  // The words joined by "_" (no escaping, so a word holding "_" adds words); empty for no words.
  static std::string BuildString(const std::vector<std::string>& stringList);
  // The words of a key or pattern, split at every "_", empty words kept ("A__B" has three).
  static std::vector<std::string_view> SplitString(std::string_view stringKey);
  // Whether a key matches a pattern: both split at every "_" (empty words kept) have the same number
  // of words, and each pattern word is "*" or equals the key's word at its place (case-sensitive).
  static bool MatchString(std::string_view achievementString, std::string_view stringKey);

  // The count of a key; 0 when it is not stored.
  std::uint32_t GetStringValue(std::string_view stringKey) const;
  // Stores a count for the signed-in profile (replacing a stored one), replaces its file and raises
  // OnStringsUpdated; nothing at all while nobody is signed in, and nothing but an error in the log
  // for a key that is not valid UTF-8. A file that cannot be written is logged as an error; the count
  // is kept in memory and goes to disk with the next change.
  void AddString(const std::string& stringKey, std::uint32_t intValue);
  // Every stored counter whose key matches the pattern, in table order.
  std::vector<AchievementStringsTable::Entry> GetAllMatchingStrings(std::string_view stringKey) const;

  // Signs a profile in: reads its counters (an empty table when its file is missing, which is then
  // written) and makes them current. An empty id signs out. Throws engine::FormatException for a file
  // that cannot be read and engine::ArgumentException for an id that is not decimal digits; nothing
  // changes then.
  void LoadAchievementStrings(const std::string& currentUserId = "");
  // The counters stored for a profile, without changing anything: empty when its file is missing.
  // The failures of LoadAchievementStrings.
  static AchievementStringsTable ReadAchievementStrings(const std::string& id);
  // Makes counters read before current for this profile, writing the empty file when it is missing.
  void LoadAchievementStrings(const std::string& id, AchievementStringsTable table);
  // Signs out: no user id, an empty table.
  void ResetCurrentUserId();
  // Deletes a profile's progress file (creating the folder when missing); the counters in memory stay.
  // Throws engine::ArgumentException for an id that is not decimal digits.
  void DeleteAchievementStrings(const std::string& id);
  // The same for the signed-in profile; nothing when nobody is signed in.
  void DeleteAchievementStrings();

  // The signed-in profile's id, or none.
  const std::optional<std::string>& CurrentUserId() const { return _currentUserId; }
  // The counters of the signed-in profile.
  const AchievementStringsTable& Table() const { return _achievementStringsDictionary; }

  static std::filesystem::path Folder();
  static std::filesystem::path FileOf(const std::string& id);

 private:
  void WriteFile() const;

  AchievementStringsTable _achievementStringsDictionary;
  std::optional<std::string> _currentUserId;
};

// The entry that features call to count what the user does, on the one AchievementStringsManager.
class AchievementStringsFactory {
 public:
  // Adds one to the count of the key of these words (a missing key counts as 0); a count at the
  // largest unsigned value stays there. The caller's list is left as it is. Nothing without a manager
  // or a signed-in profile.
  static void SaveStringIncremental(const std::vector<std::string>& strings);
  // Stores `value` as the count of the key of these words, replacing any stored count. Nothing
  // without a manager or a signed-in profile.
  static void SaveStringOverride(const std::vector<std::string>& strings, std::uint32_t value);
};

}  // namespace quor
