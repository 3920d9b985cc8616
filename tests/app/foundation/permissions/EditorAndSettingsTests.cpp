/*
 * Checks the permission objects in a development run, and the helper that opens the system's
 * settings page for the app. In the editor, permissions count as held and the settings page stays
 * closed. On a device the helper makes one settings object when it is first read, then borrows the
 * current activity for each opening. If a part it needs is not there, it logs a warning and does
 * not throw. Services are registered before the first Instance() call, since the objects are made
 * at that point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/permissions/AndroidAppSettingsHelper.h"
#include "app/foundation/permissions/AppSettingsHelper.h"
#include "app/foundation/permissions/BluetoothPermissionManager.h"
#include "app/foundation/permissions/CameraPermissionManager.h"
#include "app/foundation/permissions/MicrophonePermissionManager.h"
#include "app/foundation/permissions/PermissionTestSupport.h"
#include "platform/permissions/RecordingAppSettingsPage.h"
#include "support/LogWatcher.h"

using namespace permission_tests;
using quor::PermissionResult;
using Answer = platform::ScriptedPermissions::Answer;

namespace {

// A development run: nothing granted, and every prompt would be refused for good.
std::shared_ptr<platform::ScriptedPermissions> EditorPermissions() {
  // The description reads as level 31, so the scan and connect names refused below are the ones
  // Bluetooth would ask for. A request that did prompt would end in PERMANENTLY_DENIED.
  auto editor = std::make_shared<platform::ScriptedPermissions>(20, "Android OS 12 / API-31 (x)", /*editor=*/true);
  for (const char* p : {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT",
                        "android.permission.CAMERA", "android.permission.RECORD_AUDIO"})
    editor->SetAnswer(p, Answer::DenyForGood);
  return editor;
}

}  // namespace

TEST(PermissionsInTheEditor, AreAllHeldAndEveryRequestSucceedsAtOnceWithoutAPrompt) {
  engine::TestPlayer player;
  auto editor = EditorPermissions();
  platform::Services::Register<platform::IRuntimePermissions>(editor);

  auto& bluetooth = quor::BluetoothPermissionManager::Instance();
  auto& camera = quor::CameraPermissionManager::Instance();
  auto& microphone = quor::MicrophonePermissionManager::Instance();
  // Nothing has been granted in the service, so these answers come from the editor mark alone.
  EXPECT_TRUE(bluetooth.HasBluetoothPermission());
  EXPECT_TRUE(camera.HasCameraPermission());
  EXPECT_TRUE(camera.HasMicrophonePermission());
  EXPECT_TRUE(microphone.HasMicrophonePermission());

  const std::vector<engine::Task<PermissionResult>> requests = {
      bluetooth.RequestBluetoothPermissionAsync(), camera.RequestCameraPermission(),
      camera.RequestMicrophonePermission(), microphone.RequestMicrophonePermission()};
  for (const auto& task : requests) {
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), PermissionResult::SUCCESS);
  }
  EXPECT_EQ(editor->Prompts(), 0);
}

class AppSettings : public PermissionFixture {
 protected:
  std::shared_ptr<platform::RecordingAppSettingsPage> page = std::make_shared<platform::RecordingAppSettingsPage>();
  // Call this before the helper is first read, because the settings object is made then, on the
  // page registered at that time. Until it is called, the page member exists but is not
  // registered.
  void Use(std::shared_ptr<platform::RecordingAppSettingsPage> p) {
    page = std::move(p);
    platform::Services::Register<platform::IAppSettingsPage>(page);
  }
};

TEST_F(AppSettings, OpenThePageThroughOneSettingsObjectWithTheCurrentActivityReleasedAfterwards) {
  Use(page);
  auto& helper = quor::AppSettingsHelper::Instance();
  // The settings object is already made by reading the instance, before anything is opened.
  EXPECT_EQ(page->Created(), std::vector<std::string>{quor::AndroidAppSettingsHelper::SettingsClassName()});
  helper.OpenAppSettings();
  helper.OpenAppSettings();
  EXPECT_EQ(page->Opened(), 2);
  EXPECT_EQ(page->Created().size(), 1u);  // made once, with the implementation
  // One activity is held during the opening and none is left afterwards, so repeated openings do
  // not pile up references.
  EXPECT_EQ(page->LiveActivitiesAtLastOpen(), 1);
  EXPECT_EQ(page->LiveActivities(), 0);
}

TEST_F(AppSettings, MakeTheClassThatTheSettingNames) {
  Use(std::make_shared<platform::RecordingAppSettingsPage>("org.example.OpenSettings"));
  // The name is set before Instance() is read, because the class is created at that moment. The
  // page is built to know the same name.
  quor::AndroidAppSettingsHelper::SettingsClassName("org.example.OpenSettings");
  quor::AppSettingsHelper::Instance().OpenAppSettings();
  EXPECT_EQ(page->Created(), std::vector<std::string>{"org.example.OpenSettings"});
  EXPECT_EQ(page->Opened(), 1);
}

TEST_F(AppSettings, DoNothingInTheEditor) {
  Use(page);
  platform::Services::Register<platform::IRuntimePermissions>(EditorPermissions());
  quor::AppSettingsHelper::Instance().OpenAppSettings();
  // The page is registered and could open, so the zero comes from the editor service.
  EXPECT_EQ(page->Opened(), 0);
  EXPECT_EQ(page->LiveActivities(), 0);
}

TEST_F(AppSettings, WarnAndOpenNothingWhenTheClassOrTheActivityIsMissing) {
  testing_support::LogWatcher log;
  Use(std::make_shared<platform::RecordingAppSettingsPage>("some.other.Class"));
  auto& helper = quor::AppSettingsHelper::Instance();
  // The warning about the class comes when the helper is made, before any opening is tried.
  EXPECT_TRUE(log.HasWarning("is not available"));
  EXPECT_NO_THROW(helper.OpenAppSettings());
  EXPECT_EQ(page->Opened(), 0);

  // The first helper is tied to the page that lacks its class, so the second half needs a context
  // in which a new helper is made.
  engine::TestPlayer next;  // a fresh run whose page knows the class but has no activity
  platform::Services::Register<platform::IRuntimePermissions>(std::make_shared<platform::ScriptedPermissions>());
  auto noActivity = std::make_shared<platform::RecordingAppSettingsPage>();
  noActivity->HasActivity(false);
  platform::Services::Register<platform::IAppSettingsPage>(noActivity);
  // A second watcher starts after the first warning, so that one cannot satisfy the check below.
  testing_support::LogWatcher nextLog;
  quor::AppSettingsHelper::Instance().OpenAppSettings();
  EXPECT_EQ(noActivity->Opened(), 0);
  EXPECT_TRUE(nextLog.HasWarning("no current activity"));
}

TEST_F(AppSettings, WarnWhenThePlatformHasNoSettingsPageAtAll) {
  testing_support::LogWatcher log;
  // Use() is not called in this test, so no page is registered when the helper is made.
  EXPECT_NO_THROW(quor::AppSettingsHelper::Instance().OpenAppSettings());
  EXPECT_TRUE(log.HasWarning("not available"));
}
