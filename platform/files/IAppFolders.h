#pragma once

#include <filesystem>

namespace platform {

// The app's folders on the device. The folders the app writes exist by the time they are handed
// out; what the app stores in them, and under which names, is its own business.
class IAppFolders {
 public:
  virtual ~IAppFolders() = default;

  // The app's private data folder: it lasts between runs and nothing else writes into it.
  virtual std::filesystem::path DataFolder() const = 0;
  // The read-only folder of the files shipped with the app.
  virtual std::filesystem::path AssetsFolder() const = 0;
  // A folder for files that are needed for a while only; it may be emptied between runs.
  virtual std::filesystem::path TemporaryFolder() const = 0;
};

}  // namespace platform
