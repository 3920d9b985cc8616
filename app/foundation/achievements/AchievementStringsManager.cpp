/*
 * Keeps one profile's counters in memory and mirrors them to that profile's JSON file. A count
 * enters through the two factory functions, which join words into a key and call AddString; that
 * updates the table, rewrites the file and then raises the event. The current id and the table are
 * set and cleared together, because WriteFile saves whatever table is in memory under whatever id
 * is current.
 */
#include "app/foundation/achievements/AchievementStringsManager.h"

#include <limits>

#include "app/foundation/storage/AppFiles.h"
#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/serialization/Utf8.h"

namespace quor {

namespace fs = std::filesystem;

namespace {

// FileOf calls this before the id becomes part of a path, so a read or delete by id throws for a
// bad one before touching the disk.
void CheckId(const std::string& id) {
  if (!UserActionIdTimeStamp::IsValidId(id))
    throw engine::ArgumentException("A profile id must be decimal digits; no progress file is named by it.");
}

}  // namespace

fs::path AchievementStringsManager::Folder() { return AppFiles::DataFolder() / FolderName; }

fs::path AchievementStringsManager::FileOf(const std::string& id) {
  CheckId(id);
  return Folder() / (id + ".json");
}

// The views point into the argument's characters, so that text must outlive them. An empty text
// gives one empty word, not an empty list.
std::vector<std::string_view> AchievementStringsManager::SplitString(std::string_view stringKey) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = stringKey.find('_', start);
    out.push_back(stringKey.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::string AchievementStringsManager::BuildString(const std::vector<std::string>& stringList) {
  std::string key;
  for (std::size_t i = 0; i < stringList.size(); ++i) {
    if (i > 0) key += '_';
    key += stringList[i];
  }
  return key;
}

bool AchievementStringsManager::MatchString(std::string_view achievementString, std::string_view stringKey) {
  const auto pattern = SplitString(achievementString);
  const auto key = SplitString(stringKey);
  // A "*" stands for exactly one word: "A_*" matches "A_B" (two words each) but not "A_B_C"
  // (three).
  if (pattern.size() != key.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != "*" && pattern[i] != key[i]) return false;
  return true;
}

std::uint32_t AchievementStringsManager::GetStringValue(std::string_view stringKey) const {
  return _achievementStringsDictionary.Find(stringKey).value_or(0);
}

void AchievementStringsManager::AddString(const std::string& stringKey, std::uint32_t intValue) {
  if (!_currentUserId || _currentUserId->empty()) return;
  if (!engine::IsValidUtf8(stringKey)) {
    // Kept out of the table: one key the file cannot hold would make every later rewrite fail.
    engine::Log::Error("A progress key that is not valid UTF-8 is not counted.");
    return;
  }
  _achievementStringsDictionary.Set(stringKey, intValue);
  try {
    WriteFile();
  } catch (const std::exception& e) {
    engine::Log::Error("The progress of profile {} could not be written: {}", *_currentUserId, e.what());
  }
  // Raised last because a handler may count again and re-enter this method; the outer change is
  // finished by then.
  OnStringsUpdated.Raise(stringKey, intValue);
}

// The entries are copies, so a caller can keep counting while it walks the result.
std::vector<AchievementStringsTable::Entry> AchievementStringsManager::GetAllMatchingStrings(
    std::string_view stringKey) const {
  std::vector<AchievementStringsTable::Entry> out;
  for (const auto& entry : _achievementStringsDictionary.Entries())
    if (MatchString(stringKey, entry.first)) out.push_back(entry);
  return out;
}

AchievementStringsTable AchievementStringsManager::ReadAchievementStrings(const std::string& id) {
  const auto text = AppFiles::ReadIfExists(FileOf(id), AchievementStringsTable::MaxBytes);
  return text ? AchievementStringsTable::Read(*text) : AchievementStringsTable();
}

void AchievementStringsManager::LoadAchievementStrings(const std::string& currentUserId) {
  if (currentUserId.empty()) {
    // An empty id is a sign-out: keeping the old id would let the next count overwrite the table of
    // the profile signed in before.
    ResetCurrentUserId();
    return;
  }
  // The file is read while the argument is evaluated, so a read that throws leaves the current id
  // and table untouched.
  LoadAchievementStrings(currentUserId, ReadAchievementStrings(currentUserId));
}

// Taking a table that was read earlier lets a caller do all reading that can fail first and switch
// profiles afterwards.
void AchievementStringsManager::LoadAchievementStrings(const std::string& id, AchievementStringsTable table) {
  const fs::path file = FileOf(id);
  try {
    AppFiles::EnsureFolder(Folder());
    if (!fs::exists(file)) AppFiles::Replace(file, table.Write());
  } catch (const std::exception& e) {
    // The file is written again with the first count; a sign-in is no reason to fail.
    engine::Log::Error("The progress file of profile {} could not be made: {}", id, e.what());
  }
  // Placed after the try block so that the id and table change together even when the file could
  // not be made.
  _currentUserId = id;
  _achievementStringsDictionary = std::move(table);
}

void AchievementStringsManager::ResetCurrentUserId() {
  _currentUserId.reset();
  _achievementStringsDictionary = AchievementStringsTable();
}

// Deleting the signed-in profile's file does not reset its counts: the next AddString writes the
// whole table in memory back.
void AchievementStringsManager::DeleteAchievementStrings(const std::string& id) {
  const fs::path file = FileOf(id);
  AppFiles::EnsureFolder(Folder());
  fs::remove(file);
}

void AchievementStringsManager::DeleteAchievementStrings() {
  if (_currentUserId && !_currentUserId->empty()) DeleteAchievementStrings(*_currentUserId);
}

// Needs a current id, which AddString checks first. The text is built before Replace runs, so a
// key that Write rejects leaves the old file alone.
void AchievementStringsManager::WriteFile() const {
  AppFiles::Replace(FileOf(*_currentUserId), _achievementStringsDictionary.Write());
}

namespace {

AchievementStringsManager* SignedInStore() {
  AchievementStringsManager* store = AchievementStringsManager::Instance();
  return store && store->CurrentUserId() && !store->CurrentUserId()->empty() ? store : nullptr;
}

}  // namespace

void AchievementStringsFactory::SaveStringIncremental(const std::vector<std::string>& strings) {
  AchievementStringsManager* store = SignedInStore();
  if (!store) return;
  const std::string key = AchievementStringsManager::BuildString(strings);
  // A missing key reads as 0, so its first count stores 1. At the largest value AddString still
  // runs, rewriting the file and notifying handlers with an unchanged count.
  const std::uint32_t current = store->GetStringValue(key);
  // A count that reached the largest value stays there instead of wrapping to 0.
  store->AddString(key, current == std::numeric_limits<std::uint32_t>::max() ? current : current + 1);
}

void AchievementStringsFactory::SaveStringOverride(const std::vector<std::string>& strings, std::uint32_t value) {
  AchievementStringsManager* store = SignedInStore();
  if (!store) return;
  store->AddString(AchievementStringsManager::BuildString(strings), value);
}

}  // namespace quor
