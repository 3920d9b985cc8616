#pragma once

#include <filesystem>

#include "platform/files/IAppFolders.h"

namespace platform {

// App folders for a test: fresh data and temporary folders under a new folder of the system's
// temporary folder, removed with the service, and an assets folder that the test names (an empty
// fresh one when it names none).
class TemporaryAppFolders final : public IAppFolders {
 public:
  TemporaryAppFolders();
  explicit TemporaryAppFolders(std::filesystem::path assets);
  ~TemporaryAppFolders() override;
  TemporaryAppFolders(const TemporaryAppFolders&) = delete;
  TemporaryAppFolders& operator=(const TemporaryAppFolders&) = delete;

  std::filesystem::path DataFolder() const override { return root_ / "data"; }
  std::filesystem::path AssetsFolder() const override { return assets_; }
  std::filesystem::path TemporaryFolder() const override { return root_ / "temporary"; }
  // The folder that holds the others (and the fresh assets folder).
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path assets_;
};

}  // namespace platform
