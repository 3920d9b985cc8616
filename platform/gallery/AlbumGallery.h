#pragma once

#include <filesystem>
#include <functional>

#include "platform/gallery/IGallery.h"

namespace platform {

// The desktop gallery: each album is a folder of the user's pictures folder ($XDG_PICTURES_DIR,
// else the one the user-dirs file names, else ~/Pictures). A saved file is copied whole under a
// temporary name and renamed into place, so the album never shows half a file.
class AlbumGallery final : public IGallery {
 public:
  using Environment = std::function<const char*(const char*)>;

  // The user's pictures folder, read from this environment.
  explicit AlbumGallery(const Environment& environment);
  // A gallery whose pictures folder is given (tests).
  explicit AlbumGallery(std::filesystem::path picturesFolder) : pictures_(std::move(picturesFolder)) {}

  void SaveVideoToGallery(const std::filesystem::path& source, const std::string& album, const std::string& fileName,
                          SaveDone done) override;

  const std::filesystem::path& PicturesFolder() const { return pictures_; }
  // The pictures folder the XDG rules give for this environment.
  static std::filesystem::path XdgPicturesFolder(const Environment& environment);

 private:
  std::filesystem::path pictures_;
};

}  // namespace platform
