/*
 * Puts the editor check in front of the Android settings helper. The check sits in the call, not
 * in the constructor, so an editor run that reads the instance still makes the helper.
 */
#include "app/foundation/permissions/AppSettingsHelper.h"

#include "app/foundation/permissions/AndroidAppSettingsHelper.h"
#include "app/foundation/permissions/PermissionPlatform.h"
#include "app/foundation/permissions/ProcessWide.h"

namespace quor {

AppSettingsHelper::AppSettingsHelper() : native_(std::make_unique<AndroidAppSettingsHelper>()) {}

AppSettingsHelper& AppSettingsHelper::Instance() {
  return detail::ProcessWide<AppSettingsHelper>(
      [] { return std::shared_ptr<AppSettingsHelper>(new AppSettingsHelper()); });
}

void AppSettingsHelper::OpenAppSettings() {
  if (IsEditorRun()) return;
  native_->OpenAppSettings();
}

}  // namespace quor
