/*
 * Makes a uniquely named root folder, creates the app's folders in it and removes the whole root
 * on destruction.
 */
#include "platform/files/TemporaryAppFolders.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/core/Exceptions.h"

namespace fs = std::filesystem;

namespace platform {

TemporaryAppFolders::TemporaryAppFolders() : TemporaryAppFolders(fs::path()) {}

TemporaryAppFolders::TemporaryAppFolders(fs::path assets) {
  std::string pattern = (fs::temp_directory_path() / "quor-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw engine::InvalidOperationException("Could not create a temporary folder for the app's folders.");
  root_ = pattern;
  // This has to be noted before `assets` is moved from on the next line.
  bool fresh = assets.empty();
  assets_ = fresh ? root_ / "assets" : std::move(assets);
  fs::create_directories(DataFolder());
  fs::create_directories(TemporaryFolder());
  if (fresh) fs::create_directories(assets_);
}

TemporaryAppFolders::~TemporaryAppFolders() {
  std::error_code error;
  // The error code overload keeps the destructor from throwing; an assets folder named by the
  // caller is not deleted unless it lies under the root.
  fs::remove_all(root_, error);
}

}  // namespace platform
