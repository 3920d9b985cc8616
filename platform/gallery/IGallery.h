#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The phone's gallery: named albums of saved photos and videos.
class IGallery {
 public:
  // The answer of a save: whether the gallery took the file, and where it now is.
  using SaveDone = std::function<void(bool success, const std::string& path)>;

  virtual ~IGallery() = default;

  // Copies the video at `source` into the album under `fileName`; the answer comes later on the main
  // thread. Throws std::filesystem::filesystem_error (no such file) when the source is missing, and
  // engine::ArgumentException for an album or file name that is not one plain name.
  virtual void SaveVideoToGallery(const std::filesystem::path& source, const std::string& album,
                                  const std::string& fileName, SaveDone done) = 0;
};

}  // namespace platform
