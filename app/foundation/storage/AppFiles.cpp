/*
 * Resolves folders and preferences through the platform's services on each call, keeping no state
 * of its own. Reading pictures builds on the bounded file read and turns its exceptions into a
 * warning and null, while the plain read and write let theirs reach the caller.
 */
#include "app/foundation/storage/AppFiles.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Sprite.h"
#include "engine/io/AtomicFile.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace fs = std::filesystem;

fs::path AppFiles::DataFolder() { return platform::Services::Get<platform::IAppFolders>().DataFolder(); }

fs::path AppFiles::AssetsFolder() { return platform::Services::Get<platform::IAppFolders>().AssetsFolder(); }

platform::IPreferenceStore& AppFiles::Preferences() { return platform::Services::Get<platform::IPreferenceStore>(); }

platform::IPreferenceStore* AppFiles::FindPreferences() {
  return platform::Services::Find<platform::IPreferenceStore>();
}

std::optional<std::string> AppFiles::ReadIfExists(const fs::path& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code error;
    // Opening can also fail for a file that exists, for example for lack of permission. Only a
    // check that itself succeeded and found no file counts as missing; everything else throws.
    if (!fs::exists(path, error) && !error) return std::nullopt;
    throw fs::filesystem_error("cannot open the file", path, std::make_error_code(std::errc::io_error));
  }
  std::string text;
  char buffer[16384];
  // The last block is usually short: read then fails, but gcount still tells how much arrived. A
  // file of 20000 bytes comes as 16384 and then 3616.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so at most one block beyond the limit is held; a file of exactly
    // the limit passes.
    if (text.size() > limit)
      throw engine::FormatException(
          fmt::format("The file {} is longer than {} bytes and is not read.", path.filename().string(), limit));
  }
  // Reaching the end sets only the eof and fail bits, so bad means a real read error.
  if (in.bad()) throw fs::filesystem_error("cannot read the file", path, std::make_error_code(std::errc::io_error));
  return text;
}

void AppFiles::Replace(const fs::path& path, std::string_view text) {
  // A bare file name has no parent folder to create.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  engine::AtomicFile::Write(path, text);
}

std::shared_ptr<engine::Sprite> AppFiles::ReadSprite(const fs::path& path, std::size_t limit, const std::string& name) {
  // Too long, unreadable or undecodable files all end in the handler below, so one bad picture
  // does not stop the caller.
  try {
    const auto bytes = ReadIfExists(path, limit);
    if (!bytes) {
      engine::Log::Warning("{} has no picture: {} is missing.", name, path.string());
      return nullptr;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return engine::Sprite::FromTexture(engine::ImageCodec::Decode({data, bytes->size()}, name), {}, name);
  } catch (const std::exception& e) {
    engine::Log::Warning("The picture of {} cannot be read: {}", name, e.what());
    return nullptr;
  }
}

void AppFiles::EnsureFolder(const fs::path& folder) {
  fs::create_directories(folder);
  if (const int stale = engine::AtomicFile::RemoveStaleTemporaryFiles(folder); stale > 0)
    engine::Log::Info("Removed {} temporary files of interrupted writes from {}", stale, folder.string());
}

}  // namespace quor
