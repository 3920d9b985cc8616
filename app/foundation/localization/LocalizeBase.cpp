/*
 * Start-up, a new key and a language change all pass through UpdateLocalizationIfNeeded, which
 * keeps blank keys from the derived class's UpdateLocalization. The subscription lasts from
 * BeginLocalization to OnDestroy.
 */
#include "app/foundation/localization/LocalizeBase.h"

#include "app/foundation/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/text/WhiteSpace.h"

namespace quor {

void LocalizeBase::UpdateLocalizationKey(const std::string& key) {
  fields.localizationKey = key;
  UpdateLocalizationIfNeeded();
}

void LocalizeBase::UpdateLocalizationIfNeeded() {
  if (!engine::WhiteSpace::IsBlank(fields.localizationKey)) UpdateLocalization();
}

void LocalizeBase::OnStart() { BeginLocalization(); }

void LocalizeBase::BeginLocalization() {
  UpdateLocalizationIfNeeded();
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!manager) {
    engine::Log::Warning("{} does not follow language changes: there is no LocalizationManager.", Name());
    return;
  }
  // The event is given this object and method, and OnDestroy must pass the same pair to take the
  // subscription back.
  manager->OnLanguageChanged().Add(this, &LocalizeBase::OnLanguageChanged);
  manager_ = engine::Ref<engine::Component>(manager);
}

void LocalizeBase::OnDestroy() {
  // If no manager was ever followed, the cast gives null and there is nothing to remove.
  if (auto* manager = dynamic_cast<LocalizationManager*>(manager_.Get()))
    manager->OnLanguageChanged().Remove(this, &LocalizeBase::OnLanguageChanged);
  manager_.Reset();
}

void LocalizeBase::OnLanguageChanged() { UpdateLocalizationIfNeeded(); }

}  // namespace quor
