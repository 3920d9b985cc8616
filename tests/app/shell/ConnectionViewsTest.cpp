/*
 * Checks the small components that show or use the connection state: the switch that shows an
 * object in one state, the single arm button, the ten-second waiter and the help text with its
 * placeholders. Each is added to a bare object and then driven by a connection, a press, passing
 * time or a language change. The first two tests need the whole shell with its robot, the waiter
 * needs just a player, and the text test uses the localization fixture.
 */
#include <gtest/gtest.h>

#include "app/shell/calibration/CalibrationButton.h"
#include "app/shell/connection/BluetoothInfoText.h"
#include "app/shell/connection/ConnectionWaiter.h"
#include "app/shell/connection/RobotConnectionStatus.h"
#include "tests/app/foundation/localization/LocalizationFixture.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

using shell_tests::ShellRun;

class ConnectionViewsTest : public ::testing::Test {
 protected:
  profile_tests::Device device;
};

TEST_F(ConnectionViewsTest, AStateSwitchShowsItsObjectOnlyInItsConnectionState) {
  ShellRun run(device);
  auto& whenConnected = engine::CreateObject("Shown when connected");
  // No field is set here, so this also pins the default, which is to show the object while
  // connected.
  whenConnected.AddComponent<quor::RobotConnectionStatus>();
  auto& whenDisconnected = engine::CreateObject("Shown when disconnected");
  whenDisconnected.AddComponent<quor::RobotConnectionStatus>(
      [](quor::RobotConnectionStatus& s) { s.fields.targetConnectionStatus = false; });
  run.player.Step();
  EXPECT_FALSE(whenConnected.ActiveSelf());
  EXPECT_TRUE(whenDisconnected.ActiveSelf());
  ASSERT_TRUE(run.Connect());
  // This object was switched off a moment ago, so the component has to react to the connection
  // even while its own object is inactive. No frame is stepped in between.
  EXPECT_TRUE(whenConnected.ActiveSelf());
  EXPECT_FALSE(whenDisconnected.ActiveSelf());
}

TEST_F(ConnectionViewsTest, TheOlderArmButtonNudgesItsArmByOneStepWithoutTheWizardsLimits) {
  ShellRun run(device);
  using Setting = quor::CalibrationButton::CalibrationSetting;
  struct Case {
    Setting setting;
    float rightArm;
    float leftArm;
  };
  const Case cases[] = {{Setting::RIGHT_ARM_PLUS, 8, 0},
                        {Setting::RIGHT_ARM_MINUS, -8, 0},
                        {Setting::LEFT_ARM_PLUS, 0, 8},
                        {Setting::LEFT_ARM_MINUS, 0, -8}};
  auto& button = engine::CreateObject("Arm button").AddComponent<quor::CalibrationButton>();
  for (const Case& c : cases) {
    // Each press is measured from the rest pose. One press moves 8.5 degrees and the facade keeps
    // 8, as in the wizard.
    run.Control().SetRestPose(true);
    button.fields.calibrationSetting = c.setting;
    button.OnCalibrationButtonPressed();
    EXPECT_EQ(run.Control().RightArmAngle(), c.rightArm);
    EXPECT_EQ(run.Control().LeftArmAngle(), c.leftArm);
  }
}

TEST_F(ConnectionViewsTest, TheWaiterShowsTheFailPageOnceJustAfterTenSecondsUnlessTheWaitIsCalledOff) {
  engine::TestPlayer player{0.02};
  auto& popup = engine::CreateObject("Paged popup").AddComponent<quor::PopupManager>();
  auto& waiter = engine::CreateObject("Waiter").AddComponent<quor::ConnectionWaiter>(
      [&popup](quor::ConnectionWaiter& w) { w.fields.popupManager = &popup; });
  player.Step();
  waiter.isWatingConnection = true;
  player.StepSeconds(9.0);
  // Calling the wait off must also clear the elapsed time. If the 9 s were kept, the second wait
  // would fail after about one more second.
  waiter.isWatingConnection = false;
  player.Step();
  EXPECT_EQ(waiter.Timer(), 0);
  EXPECT_NE(popup.ConnectionPopup(), quor::ConnectionContent::CONNESSION_FAIL);
  waiter.isWatingConnection = true;
  // The checks close in on the limit from both sides: 9.98 s is still waiting, and 9.98 + 0.06 =
  // 10.04 s is past it. The waiter then clears its own flag, which keeps it from showing the page
  // again.
  player.StepSeconds(9.98);
  EXPECT_NE(popup.ConnectionPopup(), quor::ConnectionContent::CONNESSION_FAIL);
  player.StepSeconds(0.06);
  EXPECT_EQ(popup.ConnectionPopup(), quor::ConnectionContent::CONNESSION_FAIL);
  EXPECT_FALSE(waiter.isWatingConnection);
}

class InfoTextTest : public localization_tests::Localization {};

TEST_F(InfoTextTest, EveryPlaceholderIsReplacedAndALanguageChangeRebuildsFromTheAuthoredText) {
  Write("en.json", R"({"popup.connection.info.text.1": "On", "popup.connection.info.text.2": "Near",
                       "popup.connection.info.text.3": "Press", "popup.connection.info.text.4": "Wait"})");
  Write("it.json", R"({"popup.connection.info.text.1": "Acceso", "popup.connection.info.text.2": "Vicino",
                       "popup.connection.info.text.3": "Premi", "popup.connection.info.text.4": "Attendi"})");
  auto& manager = Wake();
  auto& object = engine::CreateObject("Help");
  // The label gets its text before BluetoothInfoText is added, because that component takes the
  // placeholders from it.
  auto& label = object.AddComponent<engine::RichTextLabel>(
      [](engine::RichTextLabel& l) { l.Text("{{LINE_1}} {{LINE_2}} {{LINE_1}}\n{{LINE_3}}, {{LINE_4}}"); });
  object.AddComponent<quor::BluetoothInfoText>();
  player.Step();
  EXPECT_EQ(label.Text(), "Acceso Vicino Acceso\nPremi, Attendi");
  // The Italian text has already replaced the placeholders in the label, so English can be built
  // just from a kept copy of the authored text. LINE_1 stands there twice to catch a replacement
  // that stops at the first match.
  manager.SetLanguage(platform::SystemLanguage::English);
  EXPECT_EQ(label.Text(), "On Near On\nPress, Wait");
}

}  // namespace
