#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/robot/useraction/UserAction.h"
#include "app/robot/useraction/UserActionStripped.h"
#include "engine/scene/Component.h"

namespace quor {

// The user actions stored on the device: one file per action and the index "UserActionsIds.json"
// beside them, in the shared folder "UserActions" of the data folder or, while a profile is signed
// in, in that profile's sub-folder. Which folder is used is decided anew by every operation, and
// the index is reread before every change, so the file and not the remembered list is the truth.
//
// Every file is replaced whole and atomically; an action file is written before the index that lists
// it and unlisted before it is deleted, so a crash at any moment leaves at worst an unlisted file,
// never an index entry whose action is lost half-way. Ids are checked (decimal digits) before they
// become file names: an id that fails the check names no stored action.
class UserActionManager : public engine::Component {
 public:
  static constexpr std::string_view FolderName = "UserActions";
  // The longest index read: far more entries than any device stores.
  static constexpr std::size_t MaxIndexBytes = std::size_t{4} << 20;

  // The index of the current folder; a missing index is empty. An index that cannot be read is
  // logged, kept aside as "UserActionsIds.json.damaged" and rebuilt from the readable action files;
  // it stays in place until the rebuilt index has replaced it.
  std::vector<UserActionStripped> RetrieveUserActions();
  // Stores a new action in the current folder and lists it at the end of the index. When its id is
  // already taken there (two recordings ending in one second), the id moves on to the next free
  // second first, so the caller's action carries the id it was stored under. Throws ArgumentException
  // for an id that is not decimal digits or an action the file format refuses, before writing.
  void SaveUserAction(UserAction& userAction);
  // Replaces a stored action in place under its id and moves its entry to the end of the index.
  // Throws InvalidOperationException "UserAction wasn't found" when the index does not list the id
  // or its file is missing; nothing changes then.
  void ReplaceUserAction(const UserAction& userAction);
  // The stored action with this id, or none when the id is not one of ours or has no file. Throws
  // engine::FormatException for a file the reader refuses; the file stays in place.
  std::optional<UserAction> GetUserAction(const std::string& id);
  // Unlists the action and deletes its file. Throws InvalidOperationException "UserAction wasn't
  // found" when the index does not list it; a listed action whose file is already gone is unlisted
  // with a warning, since the action is gone either way.
  void DeleteUserAction(const std::string& id);
  // The first listed action with exactly this name, or none.
  std::optional<UserAction> GetUserActionByName(const std::string& name);

  // The folder the operations use now.
  std::filesystem::path CurrentFolder() const;
  // The shared folder, used when no profile is signed in.
  static std::filesystem::path SharedFolder();

 protected:
  // Removes the nameless actions (fresh recordings never named) of the shared folder.
  void OnStart() override;

 private:
  static std::filesystem::path IndexPath(const std::filesystem::path& folder);
  static std::filesystem::path ActionPath(const std::filesystem::path& folder, const std::string& id);
  std::vector<UserActionStripped> ReadIndex(const std::filesystem::path& folder);
  static std::vector<UserActionStripped> RebuildIndex(const std::filesystem::path& folder);
  static void WriteIndex(const std::filesystem::path& folder, const std::vector<UserActionStripped>& entries);
  static std::optional<UserAction> ReadAction(const std::filesystem::path& path);
  static bool IsTaken(const std::filesystem::path& folder, const std::vector<UserActionStripped>& entries,
                      const std::string& id);
  void RemoveNamelessActions();

  std::vector<UserActionStripped> _userActionsList;
};

}  // namespace quor
