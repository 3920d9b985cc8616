#include "app/foundation/permissions/AndroidAppSettingsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "platform/Services.h"

namespace quor {

namespace {

// The setting's slot in the runtime context, so that a fresh context starts from the default.
struct SettingsClassSetting {
  std::string className = "com.quor.app.AppSettings";
};

}  // namespace

std::string AndroidAppSettingsHelper::SettingsClassName() {
  return engine::RuntimeContext::Current().Store().Get<SettingsClassSetting>().className;
}

void AndroidAppSettingsHelper::SettingsClassName(std::string className) {
  engine::RuntimeContext::Current().Store().Get<SettingsClassSetting>().className = std::move(className);
}

AndroidAppSettingsHelper::AndroidAppSettingsHelper() : className_(SettingsClassName()) {
  auto* page = platform::Services::Find<platform::IAppSettingsPage>();
  if (page) settings_ = page->Create(className_);
  if (!settings_) engine::Log::Warning("The app settings class {} is not available.", className_);
}

void AndroidAppSettingsHelper::OpenAppSettings() {
  auto* page = platform::Services::Find<platform::IAppSettingsPage>();
  if (!settings_ || !page) {
    engine::Log::Warning("Can't open the app settings: the class {} is not available.", className_);
    return;
  }
  // The activity reference is held only for the call and released when `activity` goes.
  std::unique_ptr<platform::IAppSettingsPage::Activity> activity = page->CurrentActivity();
  if (!activity) {
    engine::Log::Warning("Can't open the app settings: there is no current activity.");
    return;
  }
  settings_->openAppSettings(*activity);
}

}  // namespace quor
