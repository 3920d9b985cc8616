/*
 * Keeps the stored programs as raw JSON elements between one read and one write of a preference
 * key. Read fills the entries, Put and Remove change them by name, and Write dumps them back, so
 * elements that were not touched never pass through ProgramData. The state remembers whether the
 * key held an unreadable text, because Write must then set that text aside before it overwrites
 * the key.
 */
#include "app/coding/StoredProgramList.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "engine/core/Log.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {
namespace {

constexpr const char* kProgramKey = "program";
// Backups of unreadable texts: the key with this suffix, then with "_2", "_3" ... so an earlier
// backup is never overwritten. Profile ids are digits, so no profile key ends like this.
constexpr const char* kBackupSuffix = "_unreadable";
// When all 100 backup keys hold other texts, KeepUnreadableText gives up and Write stores nothing.
constexpr int kMaxBackups = 100;

// Counts space and the codes 9 to 13 (tab to carriage return); an empty text is blank too.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

}  // namespace

std::string StoredProgramList::CurrentKey() { return ProfileManager::ProfileScopedKey(kProgramKey); }

StoredProgramList StoredProgramList::Read(const std::string& key) {
  StoredProgramList list;
  list.key_ = key;
  platform::IPreferenceStore& prefs = AppFiles::Preferences();
  if (!prefs.HasKey(key)) return list;
  list.text_ = prefs.GetString(key);
  if (IsBlank(list.text_)) return list;
  try {
    ProgramJson::Json parsed = ProgramJson::Parse(list.text_);
    if (parsed.is_null()) return list;
    if (!parsed.is_array()) throw engine::ArgumentException("Stored programs are not a list");
    // Set only once the text proved to be an array, so a blank text or a JSON null leaves the
    // state Absent.
    list.state_ = State::Readable;
    list.entries_.reserve(parsed.size());
    for (auto& element : parsed) {
      if (!element.is_object()) engine::Log::Warning("Stored program list holds an element that is not a program");
      list.entries_.push_back(EntryOf(std::move(element)));
    }
  } catch (const std::exception& e) {
    engine::Log::Error("{} - reading the stored programs under \"{}\"", e.what(), key);
    list.state_ = State::Unreadable;
    // An exception can come after some elements were taken, so the partial list is dropped.
    list.entries_.clear();
  }
  return list;
}

StoredProgramList::Entry StoredProgramList::EntryOf(ProgramJson::Json element) {
  Entry entry;
  entry.isProgram = element.is_object();
  if (entry.isProgram) {
    // The name as the reader takes it: a text, or none for null, a missing or a mistyped member.
    auto it = element.find("Name");
    if (it != element.end() && it->is_string()) entry.name = it->get<std::string>();
  }
  // Moved last, since the name is read from the element above.
  entry.element = std::move(element);
  return entry;
}

const std::vector<ProgramData>& StoredProgramList::Programs() const {
  if (!programs_) {
    programs_.emplace();
    programs_->reserve(entries_.size());
    for (const auto& entry : entries_)
      if (auto program = ProgramJson::FromJson(entry.element)) programs_->push_back(std::move(*program));
  }
  return *programs_;
}

bool StoredProgramList::Empty() const {
  return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.isProgram; });
}

void StoredProgramList::Put(const ProgramData& program) {
  // The cached records no longer match the entries; a reference obtained from Programs() earlier
  // is invalid from here on.
  programs_.reset();
  for (auto& entry : entries_) {
    // Two missing names compare equal, so an unnamed program replaces the first unnamed one.
    if (entry.isProgram && entry.name == program.Name) {
      entry.element = ProgramJson::ToJson(program);
      return;
    }
  }
  entries_.push_back(EntryOf(ProgramJson::ToJson(program)));
}

bool StoredProgramList::Remove(const std::optional<std::string>& name) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->isProgram && it->name == name) {
      // The erase invalidates the iterator, so the loop must end here.
      entries_.erase(it);
      programs_.reset();
      return true;
    }
  }
  return false;
}

bool StoredProgramList::KeepUnreadableText() {
  platform::IPreferenceStore& prefs = AppFiles::Preferences();
  for (int n = 1; n <= kMaxBackups; ++n) {
    std::string backup = key_ + kBackupSuffix + (n == 1 ? std::string() : fmt::format("_{}", n));
    if (prefs.HasKey(backup)) {
      if (prefs.GetString(backup) == text_) return true;  // kept already by an earlier write
      continue;
    }
    if (!prefs.SetString(backup, text_)) break;
    engine::Log::Warning("The unreadable programs under \"{}\" are kept under \"{}\"", key_, backup);
    return true;
  }
  engine::Log::Error("The unreadable programs under \"{}\" could not be kept aside; nothing is written", key_);
  return false;
}

std::optional<std::string> StoredProgramList::Write() {
  // The backup comes first: once the key is overwritten, the old text would be lost.
  if (state_ == State::Unreadable && !KeepUnreadableText()) return std::nullopt;
  ProgramJson::Json array = ProgramJson::Json::array();
  for (const auto& entry : entries_) array.push_back(entry.element);
  std::optional<std::string> text = ProgramJson::Dump(array);
  if (!text) return std::nullopt;
  platform::IPreferenceStore& prefs = AppFiles::Preferences();
  if (!prefs.SetString(key_, *text)) {
    engine::Log::Error("Programs not written under \"{}\"", key_);
    return std::nullopt;
  }
  prefs.Save();
  // Text and state now describe what was written, so a second Write on this object makes no
  // backup.
  text_ = *text;
  state_ = State::Readable;
  return text;
}

}  // namespace quor
