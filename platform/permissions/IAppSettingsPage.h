#pragma once

#include <memory>
#include <string>

namespace platform {

// The app's own phone-side class that opens the app's page in the system settings. It lies outside
// this program: the app makes one instance of it by class name, with no arguments, and hands it the
// current activity when the page is to open.
class IAppSettingsPage {
 public:
  // A reference to the app's current activity; the reference is released when the handle goes.
  class Activity {
   public:
    virtual ~Activity() = default;
  };

  // One instance of the settings class.
  class SettingsObject {
   public:
    virtual ~SettingsObject() = default;
    // Opens the app's page in the system settings from `activity`; the call does not keep it.
    // NOLINTNEXTLINE(readability-identifier-naming): the platform class's own method name.
    virtual void openAppSettings(const Activity& activity) = 0;
  };

  virtual ~IAppSettingsPage() = default;

  // Makes an instance of the class named `className` with no arguments; null when there is none.
  virtual std::unique_ptr<SettingsObject> Create(const std::string& className) = 0;
  // A reference to the current activity, or null when the app has none.
  virtual std::unique_ptr<Activity> CurrentActivity() = 0;
};

}  // namespace platform
