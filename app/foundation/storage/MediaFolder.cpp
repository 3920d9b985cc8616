/*
 * Checks that a folder setting stays below the data folder before deleting the files in it. PathOf
 * only joins and checks nothing, so a caller must run IsInsideDataFolder first, as DeleteFiles
 * does.
 */
#include "app/foundation/storage/MediaFolder.h"

#include <system_error>

#include "app/foundation/storage/AppFiles.h"
#include "engine/core/Log.h"
#include "engine/text/WhiteSpace.h"

namespace quor {

namespace fs = std::filesystem;

bool MediaFolder::IsInsideDataFolder(const std::string& setting) {
  // A blank setting must fail, since joining an empty one would name the data folder itself.
  if (engine::WhiteSpace::IsBlank(setting)) return false;
  fs::path path(setting);
  // On Windows a path such as "\x" is not absolute, yet joining it would drop the data folder.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Whole parts are compared, so "a/../b" fails while "a..b" passes.
  for (const auto& part : path)
    if (part == ".." || part == ".") return false;
  return true;
}

fs::path MediaFolder::PathOf(const std::string& setting) { return AppFiles::DataFolder() / setting; }

void MediaFolder::DeleteFiles(const std::string& setting, const std::string& owner) {
  if (!IsInsideDataFolder(setting)) {
    engine::Log::Error("The {} folder setting {} is not a folder inside the data folder: nothing deleted.", owner,
                       setting.empty() ? "(blank)" : setting);
    return;
  }
  const fs::path folder = PathOf(setting);
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code kind;
    // A link is removed itself, not its target, even when it points to a folder.
    if (!entry.is_regular_file(kind) && !entry.is_symlink(kind)) continue;  // sub-folders stay
    std::error_code removal;
    // A file that is already gone returns false without an error and gives no warning.
    if (!fs::remove(entry.path(), removal) && removal)
      engine::Log::Warning("Error deleting file: {}\n{}", entry.path().string(), removal.message());
  }
}

}  // namespace quor
