/*
 * Walks the calibration wizard through its pages, Starting, Arms, Shoulders and Ended, against a
 * simulated robot, and checks what happens to the arm offsets and angles on the way. Offsets are
 * the stored correction and angles the movement on top of it: the tests tap angles in, and the
 * press on the last page turns them into the new offsets. Tests reach the wizard through the home
 * page's Calibration section, whose warning popup must close before the wizard acts. The fixture's
 * four stored offsets are the values that leaving or going back has to restore.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

using quor::CalibrationManager;
using quor::MenuSections;
using shell_tests::ShellRun;
using Step = CalibrationManager::CalibrationStep;
using Arm = CalibrationManager::RobotArm;

// Members are built in the order they are declared, so device has to stay above run, whose
// constructor takes it.
class CalibrationWizardTest : public ::testing::Test {
 protected:
  CalibrationWizardTest() : run(device) {
    // Four different values with mixed signs, so that a swapped arm, a swapped shoulder or a lost
    // sign shows up in a comparison.
    run.prefs->SetFloat(CalibrationManager::RIGHT_ARM_KEY, 17);
    run.prefs->SetFloat(CalibrationManager::LEFT_ARM_KEY, -8);
    run.prefs->SetFloat(CalibrationManager::RIGHT_SHOULDER_KEY, 25);
    run.prefs->SetFloat(CalibrationManager::LEFT_SHOULDER_KEY, -34);
  }

  // Enters the section and closes the warning, as the user does; the robot is connected first.
  CalibrationManager& Enter() {
    // Connecting already applies the stored offsets. The frame after SetResult lets the wizard,
    // which waits for the popup's answer, carry on before the caller uses it.
    EXPECT_TRUE(run.Connect());
    run.Home().SetSection(MenuSections::Calibration);
    auto& popup = run.Find<quor::BindablePopupManager>();
    EXPECT_TRUE(popup.IsShowing());
    popup.SetResult(true);
    run.player.Step();
    return run.Find<CalibrationManager>();
  }
  // The order is right arm, left arm, right shoulder, left shoulder, here and in Angles, and the
  // expected arrays rely on it.
  std::array<float, 4> Offsets() {
    auto& c = run.Control();
    return {c.RightArmOffset(), c.LeftArmOffset(), c.RightShoulderOffset(), c.LeftShoulderOffset()};
  }
  std::array<float, 4> Angles() {
    auto& c = run.Control();
    return {c.RightArmAngle(), c.LeftArmAngle(), c.RightShoulderAngle(), c.LeftShoulderAngle()};
  }

  profile_tests::Device device;
  ShellRun run;
};

TEST_F(CalibrationWizardTest, EnteringAppliesTheStoredOffsetsAndTheArmsPageZeroesThemWithTheLedOff) {
  ASSERT_TRUE(run.Connect());
  // The connection has just set this offset to 17. Zeroing it shows that the 17 seen later comes
  // from entering the wizard. The LED is lit for a similar reason, so that the Arms page has
  // something to switch off.
  run.Control().RightArmOffset(0);
  run.Control().Led(quor::LedStatus::On);
  run.Home().SetSection(MenuSections::Calibration);
  auto& popup = run.Find<quor::BindablePopupManager>();
  EXPECT_EQ(popup.Title(), "popup.calibration.warning.text");
  EXPECT_EQ(run.Control().RightArmOffset(), 0) << "nothing before the warning closes";
  popup.SetResult(true);
  run.player.Step();
  auto& wizard = run.Find<CalibrationManager>();
  EXPECT_EQ(wizard.CurrentStep(), Step::Starting);
  EXPECT_EQ(Offsets(), (std::array<float, 4>{17, -8, 25, -34}));
  EXPECT_EQ(run.Control().Led(), quor::LedStatus::On) << "the rest pose keeps the LED";
  wizard.GoNext();
  EXPECT_EQ(wizard.CurrentStep(), Step::Arms);
  EXPECT_EQ(Offsets(), (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(run.Control().Led(), quor::LedStatus::Off);
}

// The same two tap methods move arms on the Arms page and shoulders on the Shoulders page. On
// Starting and Ended they move nothing, yet the tap still counts as an interaction. Three single
// taps down give -8.5 -> -8, -16.5 -> -16 and -24.5 -> -24, because rounding happens after each
// tap.
TEST_F(CalibrationWizardTest, TapsMoveTheSideOfTheirPageWithinTheClamp) {
  auto& wizard = Enter();
  struct Case {
    Step step;
    Arm side;
    int taps;
    std::array<float, 4> angles;  // right arm, left arm, right shoulder, left shoulder
  };
  // The facade keeps whole degrees, halves to even: 8.5 -> 8, 8 + 8.5 = 16.5 -> 16, ...
  const Case cases[] = {
      {Step::Arms, Arm::Left, 1, {0, 8, 0, 0}},          {Step::Arms, Arm::Left, 2, {0, 16, 0, 0}},
      {Step::Arms, Arm::Right, -1, {-8, 0, 0, 0}},       {Step::Shoulders, Arm::Left, 1, {0, 0, 0, 8}},
      {Step::Shoulders, Arm::Right, -3, {0, 0, -24, 0}}, {Step::Starting, Arm::Left, 2, {0, 0, 0, 0}},
      {Step::Ended, Arm::Right, 2, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Page and side are packed into one number, page x 10 + side, to tell which case failed.
    SCOPED_TRACE(static_cast<int>(c.step) * 10 + static_cast<int>(c.side));
    // Angles are set to rest before the page changes and again after it, so the taps of a case
    // count from 0. The loop between goes one page at a time in either direction, which relies on
    // the enum values following the page order.
    run.Control().SetRestPose(true);
    while (wizard.CurrentStep() != c.step) wizard.CurrentStep() < c.step ? wizard.GoNext() : wizard.GoBack();
    run.Control().SetRestPose(true);
    // Time moves on first, so an interaction time left by the preceding case is older than
    // `before` and cannot satisfy the check below.
    run.player.StepSeconds(0.1);
    const float before = static_cast<float>(engine::Time::TimeSinceStart());
    for (int i = 0; i < std::abs(c.taps); ++i)
      c.side == Arm::Left ? wizard.SetLeftArmOffset(c.taps > 0 ? 1 : -1)
                          : wizard.SetRightArmOffset(c.taps > 0 ? 1 : -1);
    EXPECT_EQ(Angles(), c.angles);
    EXPECT_EQ(wizard.LastInteractedArm(), c.side);
    EXPECT_GE(wizard.LastInteractionTime(), before);
  }
}

TEST_F(CalibrationWizardTest, ARunOfTapsStopsAtTheWizardsClamp) {
  auto& wizard = Enter();
  wizard.GoNext();
  // Going up, the third tap would reach 16 + 8.5 = 24.5 and is held at 20. Going down from there
  // the angles are 12, 4, -4, -12, -20 and -28, and the seventh tap stops at -30. Ten taps
  // therefore press against each limit several times.
  wizard.fields.MaxClampAngle = 20;
  wizard.fields.MinClampAngle = -30;
  for (int i = 0; i < 10; ++i) wizard.SetRightArmOffset(1);
  EXPECT_EQ(run.Control().RightArmAngle(), 20);
  for (int i = 0; i < 10; ++i) wizard.SetRightArmOffset(-1);
  EXPECT_EQ(run.Control().RightArmAngle(), -30);
}

TEST_F(CalibrationWizardTest, TheLastPageIsShownBeforeAPressStoresTheFourAnglesAndOpensHome) {
  auto& wizard = Enter();
  wizard.GoNext();
  wizard.SetRightArmOffset(1);
  wizard.SetLeftArmOffset(-1);
  wizard.GoNext();
  EXPECT_EQ(wizard.CurrentStep(), Step::Shoulders);
  // The argument multiplies the step before rounding, so 3 gives 25.5, which rounds to the even
  // 26, whereas three single taps end at 24.
  wizard.SetRightArmOffset(3);
  wizard.SetLeftArmOffset(-1);
  wizard.GoNext();
  EXPECT_EQ(wizard.CurrentStep(), Step::Ended) << "the last page is not skipped";
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Calibration);
  // This press on Ended is the one that stores. The tapped angles become the offsets and the
  // angles return to 0, so the new zero is the pose the user set.
  wizard.GoNext();
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Home);
  EXPECT_EQ(run.prefs->GetFloat(CalibrationManager::RIGHT_ARM_KEY), 8);
  EXPECT_EQ(run.prefs->GetFloat(CalibrationManager::LEFT_ARM_KEY), -8);
  EXPECT_EQ(run.prefs->GetFloat(CalibrationManager::RIGHT_SHOULDER_KEY), 26);
  EXPECT_EQ(run.prefs->GetFloat(CalibrationManager::LEFT_SHOULDER_KEY), -8);
  EXPECT_EQ(Offsets(), (std::array<float, 4>{8, -8, 26, -8}));
  EXPECT_EQ(Angles(), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(CalibrationWizardTest, GoingBackReZeroesNothingAndTheFirstPageRestoresTheStoredOffsets) {
  auto& wizard = Enter();
  wizard.GoNext();
  wizard.GoNext();
  // The 4 is a marker. Had going back to Arms zeroed the offsets again, as going forward to it
  // does, the marker would be gone.
  run.Control().RightArmOffset(4);
  wizard.GoBack();
  EXPECT_EQ(wizard.CurrentStep(), Step::Arms);
  EXPECT_EQ(run.Control().RightArmOffset(), 4);
  wizard.GoBack();
  EXPECT_EQ(Offsets(), (std::array<float, 4>{17, -8, 25, -34}));
  wizard.GoBack();
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Home);
}

TEST_F(CalibrationWizardTest, LeavingTheSectionByAnotherControlPutsTheStoredOffsetsBack) {
  auto& wizard = Enter();
  wizard.GoNext();
  ASSERT_EQ(Offsets(), (std::array<float, 4>{0, 0, 0, 0}));
  // The section is switched without GoBack, so the wizard has to restore the offsets because its
  // section closes, not because of its own buttons.
  run.Home().SetSection(MenuSections::GamesSelection);
  EXPECT_EQ(Offsets(), (std::array<float, 4>{17, -8, 25, -34}));
}

TEST_F(CalibrationWizardTest, ForwardNeedsAConnectionAndBackDoesNot) {
  // Enter is not used here, since it connects the robot first.
  run.Home().SetSection(MenuSections::Calibration);
  run.Find<quor::BindablePopupManager>().SetResult(true);
  run.player.Step();
  auto& wizard = run.Find<CalibrationManager>();
  wizard.GoNext();
  EXPECT_EQ(wizard.CurrentStep(), Step::Starting);
  wizard.GoBack();
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Home);
}

TEST_F(CalibrationWizardTest, EnteringWhileAPopupIsOpenSkipsTheWarning) {
  ASSERT_TRUE(run.Connect());
  auto& popup = run.Find<quor::BindablePopupManager>();
  // Forget drops the popup's result, but the popup stays open. The wizard must neither replace it
  // nor wait for it.
  popup.ShowPopupAsync("h", "other", "", "ok", "").Forget();
  run.Home().SetSection(MenuSections::Calibration);
  run.player.Step();
  EXPECT_EQ(popup.Title(), "other");
  EXPECT_EQ(run.Find<CalibrationManager>().CurrentStep(), Step::Starting);
  EXPECT_EQ(Offsets(), (std::array<float, 4>{17, -8, 25, -34}));
}

}  // namespace
