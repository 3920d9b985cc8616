/*
 * Chooses the data, assets and temporary folders once, at construction, and creates the two that
 * the app writes to. Failures to create a folder are logged rather than thrown, so the service is
 * still made.
 */
#include "platform/files/DesktopAppFolders.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

#ifndef QUOR_BUILD_TREE_ASSETS
#error "The build names the source tree's assets folder in QUOR_BUILD_TREE_ASSETS."
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

fs::path DataHome(const DesktopAppFolders::Environment& environment) {
  // The XDG rules take only an absolute XDG_DATA_HOME; a relative one is ignored.
  const char* xdg = environment("XDG_DATA_HOME");
  // An empty variable counts as unset, here and for HOME. With HOME=/home/user alone the result is
  // /home/user/.local/share, to which the constructor adds "quor".
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return xdg;
  const char* home = environment("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share";
  // Without a home there is no place that lasts for this user; the temporary folder still works.
  std::error_code error;
  fs::path temporary = fs::temp_directory_path(error);
  return (error ? fs::path("/tmp") : temporary) / "quor-data-home";
}

void CreateFolder(const fs::path& folder, const char* what) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) engine::Log::Error("Could not create the {} folder {}: {}", what, folder.string(), error.message());
}

// A new folder of this run under the system's temporary folder.
fs::path MakeRunFolder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = "/tmp";
  // mkdtemp replaces the six X in place with characters that make the name unique, so it needs a
  // writable string, which afterwards holds the real path.
  std::string pattern = (base / "quor-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    engine::Log::Error("Could not create a temporary folder under {}.", base.string());
    return base / "quor";
  }
  return pattern;
}

}  // namespace

DesktopAppFolders::DesktopAppFolders() : DesktopAppFolders([](const char* name) { return std::getenv(name); }) {}

DesktopAppFolders::DesktopAppFolders(const Environment& environment)
    : data_(DataHome(environment) / "quor"), assets_(InstalledOrBuildTreeAssets()), temporary_(MakeRunFolder()) {
  CreateFolder(data_, "data");
  // After a successful mkdtemp the folder already exists and this changes nothing; it matters for
  // the fallback path.
  CreateFolder(temporary_, "temporary");
}

DesktopAppFolders::~DesktopAppFolders() {
  std::error_code error;
  fs::remove_all(temporary_, error);
}

fs::path DesktopAppFolders::InstalledOrBuildTreeAssets() {
  std::error_code error;
  // The link names the running executable, so the assets are found whatever the working directory
  // is: /opt/app/run leads to /opt/app/assets.
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    fs::path beside = executable.parent_path() / "assets";
    if (fs::is_directory(beside, error)) return beside;
  }
  return BuildTreeAssets();
}

fs::path DesktopAppFolders::BuildTreeAssets() { return QUOR_BUILD_TREE_ASSETS; }

}  // namespace platform
