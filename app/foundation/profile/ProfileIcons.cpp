#include "app/foundation/profile/ProfileIcons.h"

#include <map>
#include <string>
#include <vector>

#include "app/foundation/storage/AppFiles.h"
#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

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
  const std::string id(iconId);
  std::shared_ptr<engine::Sprite> sprite =
      AppFiles::ReadSprite(AppFiles::AssetsFolder() / "Icons" / (id + ".png"), MaxFileBytes, "Profile icon " + id);
  cache.icons.emplace(id, sprite);
  return sprite;
}

}  // namespace quor
