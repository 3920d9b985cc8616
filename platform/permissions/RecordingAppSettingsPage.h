#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/permissions/IAppSettingsPage.h"

namespace platform {

// A settings-page opener for tests and the desktop: it knows the classes it is told of, counts the
// pages opened and the activity references still held.
class RecordingAppSettingsPage final : public IAppSettingsPage {
 public:
  // Knows every class name, or only `knownClass` when one is given.
  RecordingAppSettingsPage() = default;
  explicit RecordingAppSettingsPage(std::string knownClass);

  // The class names instances were made of, in order.
  const std::vector<std::string>& Created() const { return record_->created; }
  // How often a settings page was opened.
  int Opened() const { return record_->opened; }
  // Activity references handed out and not yet released.
  int LiveActivities() const { return record_->liveActivities; }
  // Activity references that were held while the last page opened.
  int LiveActivitiesAtLastOpen() const { return record_->liveAtLastOpen; }
  // Whether the app has a current activity (true by default).
  void HasActivity(bool has) { record_->hasActivity = has; }

  std::unique_ptr<SettingsObject> Create(const std::string& className) override;
  std::unique_ptr<Activity> CurrentActivity() override;

 private:
  // Shared with the objects and references handed out, which may outlive the page.
  struct Record {
    std::vector<std::string> created;
    int opened = 0;
    int liveActivities = 0;
    int liveAtLastOpen = 0;
    bool hasActivity = true;
  };

  std::string knownClass_;
  std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

}  // namespace platform
