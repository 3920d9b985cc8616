#include "app/robot/useraction/UserActionManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/robot/useraction/UserActionFile.h"
#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "app/robot/useraction/UserActionIndexFile.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace quor {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void NotFound() { throw engine::InvalidOperationException("UserAction wasn't found"); }

auto FindEntry(std::vector<UserActionStripped>& entries, const std::string& id) {
  return std::find_if(entries.begin(), entries.end(), [&id](const UserActionStripped& e) { return e.Id() == id; });
}

// Ids compare as numbers: a shorter run of digits is the smaller number (ids have no leading zeros).
bool IdLess(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

}  // namespace

fs::path UserActionManager::SharedFolder() { return AppFiles::DataFolder() / FolderName; }

fs::path UserActionManager::CurrentFolder() const {
  auto* profiles = ProfileManager::Instance();
  if (profiles == nullptr || !profiles->SignedIn() || !profiles->CurrentProfile()) return SharedFolder();
  const std::string& id = profiles->CurrentProfile()->Id();
  // A profile id becomes a folder name, so it is checked like an action id.
  if (!UserActionIdTimeStamp::IsValidId(id))
    throw engine::ArgumentException("The signed-in profile's id is not decimal digits; it names no folder.");
  return SharedFolder() / id;
}

fs::path UserActionManager::IndexPath(const fs::path& folder) { return folder / UserActionIndexFile::FileName; }

fs::path UserActionManager::ActionPath(const fs::path& folder, const std::string& id) {
  return folder / (id + std::string(UserActionFile::Extension));
}

std::vector<UserActionStripped> UserActionManager::RetrieveUserActions() {
  const fs::path folder = CurrentFolder();
  if (!fs::exists(IndexPath(folder))) return {};
  return ReadIndex(folder);
}

std::vector<UserActionStripped> UserActionManager::ReadIndex(const fs::path& folder) {
  const fs::path index = IndexPath(folder);
  std::optional<std::string> text;
  try {
    text = AppFiles::ReadIfExists(index, MaxIndexBytes);
    _userActionsList = text ? UserActionIndexFile::Read(*text) : std::vector<UserActionStripped>{};
    return _userActionsList;
  } catch (const engine::FormatException& e) {
    engine::Log::Error(
        "The user action index {} cannot be read ({}); it is kept aside and rebuilt from the action files.",
        index.string(), e.what());
  }
  // Kept aside under a name no other copy uses, so that a second damaged index never overwrites the first.
  fs::path aside = index;
  aside += ".damaged";
  for (int n = 1; fs::exists(aside); ++n) {
    aside = index;
    aside += ".damaged-" + std::to_string(n);
  }
  // The damaged index gets a second name rather than a new one: it stays in place until the rebuilt
  // index replaces it, so a crash or a failed write in between finds it again and repairs it then,
  // where a move would leave no index at all and the next save would list its action alone.
  std::error_code noLink;
  fs::create_hard_link(index, aside, noLink);
  if (noLink) fs::copy_file(index, aside);
  _userActionsList = RebuildIndex(folder);
  WriteIndex(folder, _userActionsList);
  return _userActionsList;
}

std::vector<UserActionStripped> UserActionManager::RebuildIndex(const fs::path& folder) {
  std::vector<std::string> ids;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != UserActionFile::Extension) continue;
    std::string id = it->path().stem().string();
    if (UserActionIdTimeStamp::IsValidId(id)) ids.push_back(std::move(id));
  }
  // Ids are creation times, so their order is the order in which the actions were stored.
  std::sort(ids.begin(), ids.end(), IdLess);
  std::vector<UserActionStripped> entries;
  for (const auto& id : ids) {
    try {
      if (auto action = ReadAction(ActionPath(folder, id)); action && action->Id() == id) entries.emplace_back(*action);
    } catch (const std::exception& e) {
      engine::Log::Warning("The user action file of {} cannot be read ({}); it is left out of the rebuilt index.", id,
                           e.what());
    }
  }
  return entries;
}

void UserActionManager::WriteIndex(const fs::path& folder, const std::vector<UserActionStripped>& entries) {
  AppFiles::Replace(IndexPath(folder), UserActionIndexFile::Write(entries));
}

std::optional<UserAction> UserActionManager::ReadAction(const fs::path& path) {
  auto bytes = AppFiles::ReadIfExists(path, UserActionFile::MaxBytes);
  if (!bytes) return std::nullopt;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
  return UserActionFile::Read(std::span<const std::uint8_t>(data, bytes->size()));
}

bool UserActionManager::IsTaken(const fs::path& folder, const std::vector<UserActionStripped>& entries,
                                const std::string& id) {
  return std::any_of(entries.begin(), entries.end(), [&id](const auto& e) { return e.Id() == id; }) ||
         fs::exists(ActionPath(folder, id));
}

void UserActionManager::SaveUserAction(UserAction& userAction) {
  if (!UserActionIdTimeStamp::IsValidId(userAction.Id()))
    throw engine::ArgumentException("A user action id must be decimal digits; no file is named by it.");
  const fs::path folder = CurrentFolder();
  AppFiles::EnsureFolder(folder);
  auto entries = ReadIndex(folder);
  // Ids are seconds: a second action of the same second takes the next second that is free here.
  std::string id = userAction.Id();
  while (IsTaken(folder, entries, id)) {
    const std::uint64_t seconds = std::stoull(id);
    if (seconds >= 9999999999999999999ULL) throw engine::ArgumentException("No free user action id is left.");
    id = std::to_string(seconds + 1);
  }
  if (id != userAction.Id()) {
    engine::Log::Warning("The user action id {} is taken; the action is stored as {}.", userAction.Id(), id);
    userAction.Id(id);
  }
  // The message is built (and refused) before anything reaches the disk.
  const auto bytes = UserActionFile::Write(userAction);
  engine::AtomicFile::Write(ActionPath(folder, id), bytes);
  entries.emplace_back(userAction);
  WriteIndex(folder, entries);
  _userActionsList = std::move(entries);
  engine::Log::Info("Saved user action with id: " + id);
}

void UserActionManager::ReplaceUserAction(const UserAction& userAction) {
  const std::string& id = userAction.Id();
  if (!UserActionIdTimeStamp::IsValidId(id)) NotFound();
  const fs::path folder = CurrentFolder();
  auto entries = ReadIndex(folder);
  auto entry = FindEntry(entries, id);
  if (entry == entries.end() || !fs::exists(ActionPath(folder, id))) NotFound();
  const auto bytes = UserActionFile::Write(userAction);
  // The file is replaced under its own name and never deleted, so a crash keeps the old or the new
  // action; the index then moves the entry to the end in one rewrite.
  engine::AtomicFile::Write(ActionPath(folder, id), bytes);
  entries.erase(entry);
  entries.emplace_back(userAction);
  WriteIndex(folder, entries);
  _userActionsList = std::move(entries);
  engine::Log::Info("Saved user action with id: " + id);
}

std::optional<UserAction> UserActionManager::GetUserAction(const std::string& id) {
  if (!UserActionIdTimeStamp::IsValidId(id)) return std::nullopt;
  return ReadAction(ActionPath(CurrentFolder(), id));
}

void UserActionManager::DeleteUserAction(const std::string& id) {
  if (!UserActionIdTimeStamp::IsValidId(id)) NotFound();
  const fs::path folder = CurrentFolder();
  if (!fs::exists(IndexPath(folder))) NotFound();
  auto entries = ReadIndex(folder);
  auto entry = FindEntry(entries, id);
  if (entry == entries.end()) NotFound();
  entries.erase(entry);
  // Unlisted first: a crash before the file goes leaves only an unlisted file, never a dangling entry.
  WriteIndex(folder, entries);
  _userActionsList = std::move(entries);
  const fs::path file = ActionPath(folder, id);
  if (fs::remove(file)) {
    engine::Log::Info("Deleted user action with id: " + id);
  } else {
    engine::Log::Warning("The file of user action {} was already gone; its entry is removed.", id);
  }
}

std::optional<UserAction> UserActionManager::GetUserActionByName(const std::string& name) {
  for (const auto& entry : RetrieveUserActions()) {
    if (entry.Name() == name) return GetUserAction(entry.Id());
  }
  return std::nullopt;
}

void UserActionManager::OnStart() { RemoveNamelessActions(); }

void UserActionManager::RemoveNamelessActions() {
  const fs::path folder = SharedFolder();
  if (!fs::exists(IndexPath(folder))) return;
  auto entries = ReadIndex(folder);
  std::vector<UserActionStripped> kept;
  std::vector<std::string> removed;
  for (auto& entry : entries) {
    const bool nameless = !entry.Name() || entry.Name()->empty();
    if (!nameless) {
      kept.push_back(std::move(entry));
      continue;
    }
    const std::string id = entry.Id();
    if (!UserActionIdTimeStamp::IsValidId(id)) {
      engine::Log::Warning("The user action index lists the id \"{}\", which names no file; the entry is dropped.", id);
      continue;
    }
    // A file the reader refuses may still be recovered by hand, so it is never deleted here.
    try {
      if (!ReadAction(ActionPath(folder, id))) {
        engine::Log::Warning("The nameless user action {} has no file; its entry is dropped.", id);
        continue;
      }
    } catch (const std::exception& e) {
      engine::Log::Warning("The nameless user action {} cannot be read ({}); it is kept.", id, e.what());
      kept.push_back(std::move(entry));
      continue;
    }
    removed.push_back(id);
  }
  if (kept.size() == entries.size()) return;
  // One rewrite for all, before any file goes.
  WriteIndex(folder, kept);
  _userActionsList = kept;
  for (const auto& id : removed) {
    std::error_code error;
    if (fs::remove(ActionPath(folder, id), error)) {
      engine::Log::Info("Deleted user action with id: " + id);
    } else if (error) {
      engine::Log::Warning("The file of user action {} cannot be deleted ({}).", id, error.message());
    }
  }
}

}  // namespace quor
