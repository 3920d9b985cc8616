/*
 * Turns image names into shared textures: Get answers from its cache, and on a miss checks the
 * name, loads the file and stores the result.
 */
#include "engine/animation/AssetImages.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/graphics/ImageCodec.h"

namespace engine {

std::shared_ptr<Texture> AssetImages::Get(const std::string& file, const std::string& where) {
  if (auto it = loaded_.find(file); it != loaded_.end()) return it->second;
  Check(file, where);
  std::shared_ptr<Texture> texture = ImageCodec::Load(folder_ / file);
  // Stored after the load succeeds, so a name that fails is tried again on the next call.
  loaded_.emplace(file, texture);
  return texture;
}

void AssetImages::Check(const std::string& file, const std::string& where) {
  bool ok = file.size() > 4 && file.size() <= 128 && file[0] != '.' && file.ends_with(".png");
  for (char c : file) {
    bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    ok = ok && plain;
  }
  if (!ok) throw FormatException(fmt::format("{}: '{}' is not a plain .png file name", where, file));
}

}  // namespace engine
