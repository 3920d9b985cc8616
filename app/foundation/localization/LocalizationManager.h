#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/binding/Singleton.h"
#include "app/foundation/localization/LanguageScriptableObject.h"
#include "engine/events/Event.h"
#include "platform/locale/SystemLanguage.h"

namespace engine {
class CultureInfo;
}

namespace quor {

// The app's one source of localized texts and assets. When it wakes up it makes the device's
// regional formats the current culture, builds the fallback language's tables and applies the
// device's language; from then on every text is looked up by key in that language's table, then in
// the fallback's, and a key found in neither shows as itself. Main thread only.
class LocalizationManager : public Lumard::Binding::Singleton<LocalizationManager> {
 public:
  // Editor data: the languages that have tables, searched in order, and the one that answers where
  // the current language has no table or no entry.
  struct Fields {
    std::vector<std::shared_ptr<LanguageScriptableObject>> supportedLanguages;
    std::shared_ptr<LanguageScriptableObject> fallbackLanguage;
  };
  Fields fields;

  // The key's text in the current language, else in the fallback language (silently), else the key
  // itself with a warning; never fails.
  std::string GetLocalizedString(const std::string& key);
  // GetLocalizedString of the scene's manager; the key itself in a scene without one.
  static std::string LocalizedOrKey(const std::string& key);
  // The key's asset when it is of type T: from the current language's asset table, else from the
  // fallback's (with a warning naming the current language), else none (with a warning naming the
  // fallback). An entry of another type gives none without a further line.
  template <class T>
  std::shared_ptr<T> GetLocalizedAsset(const std::string& key) {
    const LocalizedAsset* entry = FindAsset(key);
    return entry ? entry->As<T>() : nullptr;
  }

  // Applies a language: its tables and culture when it has data, else no current tables and the
  // fallback's culture; then raises OnLanguageChanged. Applying the language already applied does
  // nothing.
  void SetLanguage(platform::SystemLanguage language);
  // Raises OnLanguageChanged without changing anything.
  void TriggerLanguageChanged();

  // The applied language; none until the wake-up applied the device's.
  std::optional<platform::SystemLanguage> CurrentLanguage() const { return currentLanguage_; }
  // The culture of the applied language's data, or of the fallback's when the language has none;
  // null before a language was applied or when the culture code names no culture.
  const engine::CultureInfo* CurrentCulture() const { return currentCulture_; }
  // The two-letter ISO 639-1 code of CurrentCulture ("it"), "iv" for the invariant culture, "" for none.
  std::string CurrentLanguageISOCode() const;

  // Raised after a language was applied, and by TriggerLanguageChanged. Handlers may subscribe and
  // unsubscribe during the raise; those added are not called by it.
  engine::Event<>& OnLanguageChanged() { return onLanguageChanged_; }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void SuccessfulAwake() override;

 private:
  const LocalizedAsset* FindAsset(const std::string& key);
  std::string FallbackName() const;
  const engine::CultureInfo* CultureOf(const LanguageScriptableObject* data) const;

  std::optional<platform::SystemLanguage> currentLanguage_;
  std::shared_ptr<LanguageScriptableObject> current_;  // the applied language's data, or null
  const engine::CultureInfo* currentCulture_ = nullptr;
  engine::Event<> onLanguageChanged_;
};

}  // namespace quor
