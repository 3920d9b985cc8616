#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}
namespace platform {
class IPreferenceStore;
}

namespace quor {

// Where the app keeps its stored records and how it reads and writes them: the data folder and the
// assets folder of the platform's folder service (platform::IAppFolders), the preference store, and
// whole-file reads and writes as the storage rules want them (bounded reads, atomic replacement).
class AppFiles {
 public:
  // The app's private data folder; throws engine::InvalidOperationException when the platform
  // registered no folders.
  static std::filesystem::path DataFolder();
  // The read-only folder of the files shipped with the app; the same failure.
  static std::filesystem::path AssetsFolder();
  // The preference store; throws engine::InvalidOperationException when none is registered.
  static platform::IPreferenceStore& Preferences();
  // The preference store, or null.
  static platform::IPreferenceStore* FindPreferences();

  // The whole text of a file of at most `limit` bytes, or nothing when the file does not exist.
  // Throws engine::FormatException for a longer file (without reading it all) and
  // std::filesystem::filesystem_error when it exists but cannot be read.
  static std::optional<std::string> ReadIfExists(const std::filesystem::path& path, std::size_t limit);
  // Replaces the file with this text through a temporary file, creating its folder when missing, so a
  // crash leaves the old file or the new one. Throws std::filesystem::filesystem_error when the file
  // system refuses; the old file then stays as it was.
  static void Replace(const std::filesystem::path& path, std::string_view text);
  // A picture file (PNG or JPEG of at most `limit` bytes) as a sprite named `name`, or null with a
  // warning naming it when the file is missing or cannot be read.
  static std::shared_ptr<engine::Sprite> ReadSprite(const std::filesystem::path& path, std::size_t limit,
                                                    const std::string& name);
  // Creates the folder (and its parents) when missing, and removes what interrupted writes left in
  // it. Throws std::filesystem::filesystem_error when it cannot be made.
  static void EnsureFolder(const std::filesystem::path& folder);
};

}  // namespace quor
