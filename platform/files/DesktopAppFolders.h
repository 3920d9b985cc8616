#pragma once

#include <filesystem>
#include <functional>

#include "platform/files/IAppFolders.h"

namespace platform {

// The app's folders on a desktop: the data folder is "quor/" in the user's data home
// ($XDG_DATA_HOME, else ~/.local/share); the assets are the "assets" folder beside the executable
// when the app is installed, else the source tree's, which the build names; the temporary folder is
// one of this run's own under the system's temporary folder, removed when the service ends.
class DesktopAppFolders final : public IAppFolders {
 public:
  // Reads a variable of the environment; null when it is unset.
  using Environment = std::function<const char*(const char*)>;

  // Creates the data and temporary folders; a folder that cannot be created is logged, and writes
  // into it later fail with their own errors.
  DesktopAppFolders();
  explicit DesktopAppFolders(const Environment& environment);
  ~DesktopAppFolders() override;
  DesktopAppFolders(const DesktopAppFolders&) = delete;
  DesktopAppFolders& operator=(const DesktopAppFolders&) = delete;

  std::filesystem::path DataFolder() const override { return data_; }
  std::filesystem::path AssetsFolder() const override { return assets_; }
  std::filesystem::path TemporaryFolder() const override { return temporary_; }

  // The assets folder a desktop run uses: beside the executable when that folder exists, else the
  // source tree's.
  static std::filesystem::path InstalledOrBuildTreeAssets();
  // The source tree's assets folder, as the build names it.
  static std::filesystem::path BuildTreeAssets();

 private:
  std::filesystem::path data_;
  std::filesystem::path assets_;
  std::filesystem::path temporary_;
};

}  // namespace platform
