/*
 * Each table sits in an optional that also marks it as built: the first call fills it, and later
 * calls return a reference to the same object.
 */
#include "app/foundation/localization/LanguageScriptableObject.h"

#include <exception>

#include "engine/core/Log.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"

namespace quor {

const LanguageStrings& LanguageScriptableObject::LocalizationDictionary() {
  if (strings_) return *strings_;
  // Set before anything can fail, so a failed read leaves an empty table that counts as built and
  // the file is not tried again.
  strings_.emplace();
  auto* folders = platform::Services::Find<platform::IAppFolders>();
  if (!folders) {
    engine::Log::Error("The language table {} of {} cannot be read: the app has no assets folder.", jsonFile, name);
    return *strings_;
  }
  // Read throws before the assignment, so the table is either complete or empty.
  try {
    *strings_ = LanguageTable::Read(folders->AssetsFolder() / jsonFile);
  } catch (const std::exception& error) {
    engine::Log::Error("The language table {} of {} was refused: {}", jsonFile, name, error.what());
  }
  return *strings_;
}

const std::unordered_map<std::string, LocalizedAsset>& LanguageScriptableObject::LocalizationAssetDictionary() {
  if (assets_) return *assets_;
  assets_.emplace();
  for (const LocalizedAsset& entry : localizedAssets) {
    if (!assets_->emplace(entry.key, entry).second)
      engine::Log::Warning("The asset table of {} holds the key {} twice; the first entry counts.", name, entry.key);
  }
  return *assets_;
}

}  // namespace quor
