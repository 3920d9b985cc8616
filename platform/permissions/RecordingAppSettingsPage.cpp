/*
 * Stands in for the system settings page and records what is done with it. The page, its settings
 * objects and its activity references share one record, so counts stay right whichever goes first.
 */
#include "platform/permissions/RecordingAppSettingsPage.h"

namespace platform {

namespace {

// Counts itself in when made and out when destroyed, so the number equals the references still
// held.
struct RecordedActivity final : IAppSettingsPage::Activity {
  explicit RecordedActivity(std::shared_ptr<int> live_) : live(std::move(live_)) { ++*live; }
  ~RecordedActivity() override { --*live; }
  std::shared_ptr<int> live;
};

}  // namespace

RecordingAppSettingsPage::RecordingAppSettingsPage(std::string knownClass) : knownClass_(std::move(knownClass)) {}

std::unique_ptr<IAppSettingsPage::SettingsObject> RecordingAppSettingsPage::Create(const std::string& className) {
  if (!knownClass_.empty() && className != knownClass_) return nullptr;
  record_->created.push_back(className);
  struct Recorded final : SettingsObject {
    explicit Recorded(std::shared_ptr<Record> r) : record(std::move(r)) {}
    void openAppSettings(const Activity&) override {
      ++record->opened;
      // A snapshot taken during the call: a caller holding one reference from this page leaves 1
      // here, even after releasing it.
      record->liveAtLastOpen = record->liveActivities;
    }
    std::shared_ptr<Record> record;
  };
  return std::make_unique<Recorded>(record_);
}

std::unique_ptr<IAppSettingsPage::Activity> RecordingAppSettingsPage::CurrentActivity() {
  if (!record_->hasActivity) return nullptr;
  // The counter lives in the shared record; the aliasing pointer keeps the record alive.
  return std::make_unique<RecordedActivity>(std::shared_ptr<int>(record_, &record_->liveActivities));
}

}  // namespace platform
