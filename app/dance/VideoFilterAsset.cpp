/*
 * Resolves a catalogue item's file against the assets folder, without checking that the file is
 * there.
 */
#include "app/dance/VideoFilterAsset.h"

#include "engine/text/WhiteSpace.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"

namespace quor {

std::string VideoFilterAsset::GetFullAssetPath() const {
  if (engine::WhiteSpace::IsBlank(AssetFilePath)) return "";
  return (platform::Services::Get<platform::IAppFolders>().AssetsFolder() / AssetFilePath).string();
}

}  // namespace quor
