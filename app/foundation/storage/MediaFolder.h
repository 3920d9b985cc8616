#pragma once

#include <filesystem>
#include <string>

namespace quor {

// A scene's own folder of media files (the videos a wizard records and throws away), named by a
// setting relative to the app's data folder. Only folders inside the data folder are ever emptied.
class MediaFolder {
 public:
  // Whether the setting names a folder inside the data folder: one or more plain relative parts
  // (not blank, not absolute, no "." or "..").
  static bool IsInsideDataFolder(const std::string& setting);
  // The data folder joined with the setting.
  static std::filesystem::path PathOf(const std::string& setting);
  // Deletes each file directly in the folder the setting names, leaving its sub-folders; a file that
  // cannot be deleted gives the warning "Error deleting file: <path>\n<error>" and the others are
  // still deleted. A missing folder is nothing to do; a setting outside the data folder deletes
  // nothing and gives an error naming `owner`.
  static void DeleteFiles(const std::string& setting, const std::string& owner);
};

}  // namespace quor
