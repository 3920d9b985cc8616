#pragma once

#include <memory>
#include <vector>

#include "app/foundation/localization/LanguageScriptableObject.h"

namespace quor {

// The languages the app ships tables for: English, which is also the fallback, and Italian.
struct AppLanguages {
  std::shared_ptr<LanguageScriptableObject> english;
  std::shared_ptr<LanguageScriptableObject> italian;

  // The shipped languages' data, with their tables in "Localization/" of the assets folder.
  static AppLanguages Make();
  // Every shipped language, the fallback first.
  std::vector<std::shared_ptr<LanguageScriptableObject>> All() const { return {english, italian}; }
};

}  // namespace quor
