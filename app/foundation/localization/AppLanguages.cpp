/*
 * Builds the data objects for the shipped languages, pairing each with its culture code and table
 * path.
 */
#include "app/foundation/localization/AppLanguages.h"

namespace quor {

namespace {

std::shared_ptr<LanguageScriptableObject> Language(const char* name, platform::SystemLanguage language,
                                                   const char* culture, const char* file) {
  auto data = std::make_shared<LanguageScriptableObject>();
  data->name = name;
  data->language = language;
  data->cultureCode = culture;
  data->jsonFile = file;
  return data;
}

}  // namespace

// The values fill the struct by position, so their order must match its members. Each call makes
// new objects, so pointers from two calls never compare equal.
AppLanguages AppLanguages::Make() {
  return {Language("English", platform::SystemLanguage::English, "en-US", "Localization/en.json"),
          Language("Italian", platform::SystemLanguage::Italian, "it-IT", "Localization/it.json")};
}

}  // namespace quor
