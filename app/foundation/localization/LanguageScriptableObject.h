#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/foundation/localization/LanguageTable.h"
#include "app/foundation/localization/LocalizedAsset.h"
#include "platform/locale/SystemLanguage.h"

namespace quor {

// The data of one supported language: the device language it serves, the culture its texts are
// written for, its string table (a file in the app's assets folder) and its asset table. Both
// tables are built on first use and kept, so applying the language again reuses them.
class LanguageScriptableObject {
 public:
  // Editor data.
  std::string name;  // how logs name the language's data ("English")
  platform::SystemLanguage language = platform::SystemLanguage::Unknown;
  std::string cultureCode;  // a culture name, such as "it-IT"
  std::string jsonFile;     // the string table's path in the assets folder, such as "Localization/it.json"
  std::vector<LocalizedAsset> localizedAssets;

  // The string table. A table that cannot be read, or that is refused (not valid JSON, a value that
  // is no text, a key twice), is logged once as an error and counts as empty; nothing else is lost.
  const LanguageStrings& LocalizationDictionary();
  // The asset table, from localizedAssets in list order; a key given again is logged and the first
  // entry kept.
  const std::unordered_map<std::string, LocalizedAsset>& LocalizationAssetDictionary();

 private:
  std::optional<LanguageStrings> strings_;
  std::optional<std::unordered_map<std::string, LocalizedAsset>> assets_;
};

}  // namespace quor
