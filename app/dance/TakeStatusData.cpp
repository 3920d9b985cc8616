/*
 * Tells whether a dance take has a usable video, and repairs its stored paths when the data folder
 * has moved. HasValidPaths first rewrites the paths through FixPersistentDataPath and then checks
 * the files. The video record is shared, so copies of a take see the rewritten paths too.
 */
#include "app/dance/TakeStatusData.h"

#include <filesystem>

#include "engine/text/WhiteSpace.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"

namespace quor {

namespace fs = std::filesystem;

namespace {

bool IsBlank(const std::string& text) { return engine::WhiteSpace::IsBlank(text); }

bool FileExists(const std::string& path) {
  std::error_code error;
  return !IsBlank(path) && fs::is_regular_file(path, error);
}

}  // namespace

bool TakeStatusData::IsRecorded() const { return Video && !IsBlank(Video->VideoPath); }

void TakeStatusData::Clear() {
  Video.reset();
  Enabled = true;
}

std::string TakeStatusData::FixPersistentDataPath(const std::string& path) {
  std::string data = platform::Services::Get<platform::IAppFolders>().DataFolder().string();
  if (path.starts_with(data)) return path;
  // Only the file name survives: with the data folder /new, the path /old/Dance/a.mp4 becomes
  // /new/a.mp4.
  return (fs::path(data) / fs::path(path).filename()).string();
}

bool TakeStatusData::HasValidPaths(bool isEmbeddedClip) {
  if (!Video || IsBlank(Video->VideoPath) || isEmbeddedClip) return true;
  for (std::string* path : {&Video->OverlayPath, &Video->ThumbnailPath, &Video->VideoPath})
    if (!IsBlank(*path)) *path = FixPersistentDataPath(*path);
  for (auto& reel : Video->TimeReelPaths) reel = FixPersistentDataPath(reel);
  // A blank overlay or thumbnail path fails the check, while missing time reel files do not.
  return FileExists(Video->VideoPath) && FileExists(Video->ThumbnailPath) && FileExists(Video->OverlayPath);
}

}  // namespace quor
