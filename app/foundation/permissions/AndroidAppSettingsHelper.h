#pragma once

#include <memory>
#include <string>

#include "app/foundation/permissions/INativeAppSettingsHelper.h"
#include "platform/permissions/IAppSettingsPage.h"

namespace quor {

// Opens the app's page in the Android system settings through the app's own settings class, of
// which it makes one instance, with no arguments, when it is made itself.
class AndroidAppSettingsHelper final : public INativeAppSettingsHelper {
 public:
  // Makes the settings class named by SettingsClassName; when the platform has no such class (or no
  // settings-page service at all) it logs a warning and opening does nothing.
  AndroidAppSettingsHelper();

  // The class name of the app's settings class, a setting of this run (read when a helper is made).
  static std::string SettingsClassName();
  static void SettingsClassName(std::string className);

  // Hands the current activity to the settings class's openAppSettings and releases the activity
  // reference afterwards; logs a warning and does nothing when the class or the activity is missing.
  void OpenAppSettings() override;

 private:
  std::string className_;
  std::unique_ptr<platform::IAppSettingsPage::SettingsObject> settings_;
};

}  // namespace quor
