#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/permissions/RecordingAppSettingsPage.h"

using platform::RecordingAppSettingsPage;

TEST(RecordingAppSettingsPage, MakesAnyClassOrOnlyTheOneItKnows) {
  RecordingAppSettingsPage any;
  EXPECT_NE(any.Create("com.example.Settings"), nullptr);
  EXPECT_NE(any.Create("other.Class"), nullptr);
  EXPECT_EQ(any.Created(), (std::vector<std::string>{"com.example.Settings", "other.Class"}));

  // Given a class name, the page returns null for other names and leaves them out of Created.
  RecordingAppSettingsPage one("com.example.Settings");
  EXPECT_EQ(one.Create("other.Class"), nullptr);
  EXPECT_NE(one.Create("com.example.Settings"), nullptr);
  EXPECT_EQ(one.Created(), std::vector<std::string>{"com.example.Settings"});
}

TEST(RecordingAppSettingsPage, CountsThePagesOpenedAndTheActivityReferencesHeldThen) {
  RecordingAppSettingsPage page;
  auto settings = page.Create("com.example.Settings");
  ASSERT_NE(settings, nullptr);
  {
    auto activity = page.CurrentActivity();
    ASSERT_NE(activity, nullptr);
    // Each call gives a reference of its own, so two held at once count as two.
    auto second = page.CurrentActivity();
    EXPECT_EQ(page.LiveActivities(), 2);
    settings->openAppSettings(*activity);
    EXPECT_EQ(page.Opened(), 1);
    EXPECT_EQ(page.LiveActivitiesAtLastOpen(), 2);
  }
  EXPECT_EQ(page.LiveActivities(), 0) << "a released reference still counts";
  // This is a snapshot taken when the settings opened, so it stays at 2 while the live count falls
  // to 0.
  EXPECT_EQ(page.LiveActivitiesAtLastOpen(), 2);
}

TEST(RecordingAppSettingsPage, HasNoActivityWhenToldSo) {
  RecordingAppSettingsPage page;
  page.HasActivity(false);
  EXPECT_EQ(page.CurrentActivity(), nullptr);
  page.HasActivity(true);
  EXPECT_NE(page.CurrentActivity(), nullptr);
}

TEST(RecordingAppSettingsPage, ObjectsAndReferencesMayOutliveThePage) {
  std::unique_ptr<platform::IAppSettingsPage::SettingsObject> settings;
  std::unique_ptr<platform::IAppSettingsPage::Activity> activity;
  {
    RecordingAppSettingsPage page;
    settings = page.Create("com.example.Settings");
    activity = page.CurrentActivity();
  }
  settings->openAppSettings(*activity);  // the shared record is still there (the sanitizer build checks)
  activity.reset();
  settings.reset();
}
