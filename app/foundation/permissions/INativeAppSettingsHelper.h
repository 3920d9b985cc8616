#pragma once

namespace quor {

// The platform side of opening the app's page in the system settings.
class INativeAppSettingsHelper {
 public:
  virtual ~INativeAppSettingsHelper() = default;

  // Opens the app's page in the system settings.
  virtual void OpenAppSettings() = 0;
};

}  // namespace quor
