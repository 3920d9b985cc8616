#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

// The images an animation file names, read from the folder of that file, each file once. A name is
// one plain file name: letters, digits, '-', '_' and '.', not starting with a dot, ending in ".png",
// so nothing builds a path that leaves the folder.
class AssetImages {
 public:
  explicit AssetImages(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The image named `file`; throws FormatException naming `where` for a name that is not plain,
  // and what ImageCodec::Load throws for a missing or bad file.
  std::shared_ptr<Texture> Get(const std::string& file, const std::string& where);
  // Throws FormatException naming `where` unless `file` is a plain .png file name.
  static void Check(const std::string& file, const std::string& where);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<Texture>> loaded_;
};

}  // namespace engine
