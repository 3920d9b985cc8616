#include "app/foundation/profile/ProfileIcons.h"

#include <map>
#include <string>
#include <vector>

#include "app/foundation/storage/AppFiles.h"
#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/graphics/ImageCodec.h"

namespace quor {

namespace {

// Icons read in this run, by id; a failed read is kept as null so its warning is given once.
struct IconCache {
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> icons;
};

}  // namespace

std::shared_ptr<engine::Sprite> ProfileIcons::Load(std::string_view iconId) {
  if (!UserActionIdTimeStamp::IsValidId(iconId)) {
    engine::Log::Warning("\"{}\" is no icon id (icon ids are decimal digits); no icon is shown.", iconId.substr(0, 40));
    return nullptr;
  }
  IconCache& cache = engine::RuntimeContext::Current().Store().Get<IconCache>();
  if (auto found = cache.icons.find(iconId); found != cache.icons.end()) return found->second;
  std::shared_ptr<engine::Sprite> sprite;
  const std::string id(iconId);
  try {
    const auto bytes = AppFiles::ReadIfExists(AppFiles::AssetsFolder() / "Icons" / (id + ".png"), MaxFileBytes);
    if (!bytes) {
      engine::Log::Warning("There is no profile icon {}.", id);
    } else {
      const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
      sprite = engine::Sprite::FromTexture(engine::ImageCodec::Decode({data, bytes->size()}, "Icon " + id), {},
                                           "Icon " + id);
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("The profile icon {} cannot be read: {}", id, e.what());
  }
  cache.icons.emplace(id, sprite);
  return sprite;
}

}  // namespace quor
