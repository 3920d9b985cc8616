/*
 * The applied language, its data and its culture change together in SetLanguage, which raises the
 * event only once all of them are set. Start-up ends in that same method, so the first language
 * takes the same path as later ones. Lookups read this state and the tables owned by the language
 * data; they change neither the language nor the culture.
 */
#include "app/foundation/localization/LocalizationManager.h"

#include "app/foundation/localization/RegionalFormats.h"
#include "engine/core/Log.h"
#include "engine/text/CultureInfo.h"
#include "platform/Services.h"
#include "platform/locale/IDeviceLocale.h"

namespace quor {

void LocalizationManager::CopyEditorFields(const engine::Component& source) {
  Singleton::CopyEditorFields(source);
  // The copy is shallow: both managers share the same language objects, and so any tables these
  // have already built.
  fields = static_cast<const LocalizationManager&>(source).fields;
}

void LocalizationManager::SuccessfulAwake() {
  // This sets the culture for formatting numbers and dates; SetLanguage later changes only
  // currentCulture_, so a new language leaves those formats alone.
  RegionalFormats::ApplyDeviceFormats();
  if (fields.fallbackLanguage) {
    // The results are ignored: the calls build the tables now, so that reading the file and
    // logging its errors do not wait for the first missed key.
    fields.fallbackLanguage->LocalizationDictionary();
    fields.fallbackLanguage->LocalizationAssetDictionary();
  } else {
    engine::Log::Error("The LocalizationManager has no fallback language: texts without a table show their keys.");
  }
  auto* locale = platform::Services::Find<platform::IDeviceLocale>();
  if (!locale) engine::Log::Warning("No device locale service: the device language counts as unknown.");
  SetLanguage(locale ? locale->Language() : platform::SystemLanguage::Unknown);
}

void LocalizationManager::SetLanguage(platform::SystemLanguage language) {
  // Before the first call currentLanguage_ is empty, not Unknown, so applying Unknown at start-up
  // still sets the culture and raises the event.
  if (currentLanguage_ && *currentLanguage_ == language) return;
  currentLanguage_ = language;
  // Without this, a language that has no data would go on showing the previous language's texts.
  current_ = nullptr;
  for (const auto& data : fields.supportedLanguages) {
    // Empty list entries are skipped, and the first match wins when two entries serve the same
    // language.
    if (data && data->language == language) {
      current_ = data;
      break;
    }
  }
  if (current_) {
    current_->LocalizationDictionary();
    current_->LocalizationAssetDictionary();
  }
  currentCulture_ = CultureOf(current_ ? current_.get() : fields.fallbackLanguage.get());
  engine::Log::Info("Language: {}, texts in {}.", platform::SystemLanguageName(language),
                    current_ ? current_->name : FallbackName());
  // Raised last, because handlers such as LocalizeBase look up their keys at once and must find
  // the new tables.
  onLanguageChanged_.Raise();
}

void LocalizationManager::TriggerLanguageChanged() { onLanguageChanged_.Raise(); }

const engine::CultureInfo* LocalizationManager::CultureOf(const LanguageScriptableObject* data) const {
  if (!data) return nullptr;
  const engine::CultureInfo* culture = engine::CultureInfo::Find(data->cultureCode);
  if (!culture)
    engine::Log::Warning("The culture code \"{}\" of {} names no known culture.", data->cultureCode, data->name);
  return culture;
}

std::string LocalizationManager::CurrentLanguageISOCode() const {
  if (!currentCulture_) return "";
  const std::string& name = currentCulture_->Name();
  if (name.empty()) return "iv";
  // "it-IT" is cut at index 2 to "it"; a name without a hyphen is kept whole, since find then
  // gives npos.
  std::string code = name.substr(0, name.find('-'));
  for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return code;
}

std::string LocalizationManager::FallbackName() const {
  return fields.fallbackLanguage ? fields.fallbackLanguage->name : "(none)";
}

std::string LocalizationManager::LocalizedOrKey(const std::string& key) {
  LocalizationManager* manager = Instance();
  return manager ? manager->GetLocalizedString(key) : key;
}

std::string LocalizationManager::GetLocalizedString(const std::string& key) {
  if (current_) {
    const LanguageStrings& table = current_->LocalizationDictionary();
    // An entry whose text is empty counts as found, so it hides the fallback's text.
    if (auto found = table.find(key); found != table.end()) return found->second;
  }
  if (fields.fallbackLanguage) {
    const LanguageStrings& table = fields.fallbackLanguage->LocalizationDictionary();
    if (auto found = table.find(key); found != table.end()) return found->second;
  }
  engine::Log::Warning("Localization key not found in fallback language {}: {}", FallbackName(), key);
  return key;
}

// The pointer leads into a table kept by the language data, so it must not outlive that data. The
// type is checked only afterwards, in GetLocalizedAsset: an entry of the wrong type in the current
// language gives null and does not lead on to the fallback.
const LocalizedAsset* LocalizationManager::FindAsset(const std::string& key) {
  if (current_) {
    const auto& table = current_->LocalizationAssetDictionary();
    if (auto found = table.find(key); found != table.end()) return &found->second;
  }
  if (fields.fallbackLanguage) {
    const auto& table = fields.fallbackLanguage->LocalizationAssetDictionary();
    if (auto found = table.find(key); found != table.end()) {
      std::string_view language =
          currentLanguage_ ? platform::SystemLanguageName(*currentLanguage_) : std::string_view("(none)");
      engine::Log::Warning("Localization key not found in language {}: {}", language, key);
      return &found->second;
    }
  }
  engine::Log::Warning("Localization key not found in fallback language {}: {}", FallbackName(), key);
  return nullptr;
}

}  // namespace quor
