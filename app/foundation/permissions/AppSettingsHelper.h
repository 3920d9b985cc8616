#pragma once

#include <memory>

#include "app/foundation/permissions/INativeAppSettingsHelper.h"

namespace quor {

// Opens the app's page in the system settings, where the user can grant a permission refused for
// good. One object per run, made on first use together with its Android implementation.
class AppSettingsHelper {
 public:
  // The object of this run, made on first read.
  static AppSettingsHelper& Instance();

  // Does nothing in the editor; else opens the app's page in the system settings.
  void OpenAppSettings();

 private:
  AppSettingsHelper();

  std::unique_ptr<INativeAppSettingsHelper> native_;
};

}  // namespace quor
