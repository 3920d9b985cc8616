/*
 * Checks how the home page picks its opening section, switches sections and leaves for other
 * scenes, together with the profile and welcome popups that depend on it. A scene change passes
 * several gates: no open page popup, no load already running, the camera permission for the camera
 * scene and a connection for games. After that the page holds the load for a short time. Several
 * tests start more than one ShellRun on the same device, because some rules last for one run and
 * others are kept in the preferences.
 */
#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

using quor::MenuSections;
using shell_tests::ShellRun;

class HomePageTest : public ::testing::Test {
 protected:
  // Returns to the home scene as a feature scene does, naming the section it should open.
  void ReturnHome(ShellRun& run, std::optional<MenuSections> section = std::nullopt) {
    engine::SceneManager::LoadScene(shell_tests::kGame);
    run.player.Step();
    quor::MainPageManager::startingSectionOverride() = section;
    engine::SceneManager::LoadScene(shell_tests::kHome);
    run.player.Step(2);
  }

  profile_tests::Device device;
};

TEST_F(HomePageTest, TheFirstStartEverOpensTheProfileSectionAndTheWelcomePopup) {
  // The device is new, so there is neither a stored profile id nor a welcome flag.
  ShellRun run(device);
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Profile);
  EXPECT_FALSE(run.Profiles().ShowProfileButton());
  EXPECT_TRUE(run.Profiles().Opened());
  EXPECT_TRUE(run.Find<quor::WelcomePopup>().IsShowing());
}

TEST_F(HomePageTest, AStoredProfileThatCannotBeSignedInIsForgottenWithAWarningAndNotTriedAgainThisRun) {
  // The first value is a well-formed id for which no profile was saved; the others contain
  // characters that are not digits. All four must be dropped in the same way. A device of its own
  // for each value keeps the runs apart.
  for (const char* stored : {"1700000000", "abc", "12a4", "../1"}) {
    SCOPED_TRACE(stored);
    profile_tests::Device fresh;
    ShellRun run(fresh, [stored](ShellRun& r) { r.prefs->SetString("ProfileId", stored); });
    EXPECT_FALSE(run.prefs->HasKey("ProfileId"));
    EXPECT_TRUE(run.log.HasWarning("cannot be signed in"));
    EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Profile);
    EXPECT_FALSE(run.Profiles().SignedIn());
    // The key is put back so that a second restore would be noticed by removing it again. The page
    // opens Home this time, although still nobody is signed in.
    run.prefs->SetString("ProfileId", stored);
    ReturnHome(run);
    EXPECT_TRUE(run.prefs->HasKey("ProfileId")) << "the restore runs once a run";
    EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Home);
  }
}

TEST_F(HomePageTest, AStoredProfileIsSignedInAndTheHomeSectionShowsTheProfileButton) {
  {
    ShellRun first(device);
    profile_tests::Saved(first.Profiles(), "1700000001", "Ada");
    // The id is written after the first run has started, so the second run is the one that
    // restores it.
    first.prefs->SetString("ProfileId", "1700000001");
  }
  ShellRun run(device);
  EXPECT_TRUE(run.Profiles().SignedIn());
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Home);
  EXPECT_TRUE(run.Profiles().ShowProfileButton());
}

TEST_F(HomePageTest, TheSectionAReturningSceneNamesOpensOnceAndTheOverrideIsEmptiedWhenApplied) {
  ShellRun run(device);
  ReturnHome(run, MenuSections::RealTimeSelection);
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::RealTimeSelection);
  EXPECT_FALSE(run.Profiles().ShowProfileButton());
  EXPECT_FALSE(quor::MainPageManager::startingSectionOverride().has_value());
  // The return without a section proves that the earlier one was used up; otherwise
  // RealTimeSelection would open again.
  ReturnHome(run);
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Home);
  EXPECT_TRUE(run.Profiles().ShowProfileButton());
  ReturnHome(run, MenuSections::Calibration);
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::Calibration);
  EXPECT_EQ(run.Find<quor::BindablePopupManager>().Header(), "popup.calibration.warning.title")
      << "entering the section starts the wizard";
}

TEST_F(HomePageTest, SectionsSwitchAndTheProfileButtonShowsOnHomeAndGamesOnly) {
  ShellRun run(device);
  struct Case {
    int section;
    bool button;
  };
  const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}, {5, true}};
  for (const Case& c : cases) {
    run.Home().SetSection(c.section);
    EXPECT_EQ(static_cast<int>(run.Home().CurrentSection()), c.section);
    EXPECT_EQ(run.Profiles().ShowProfileButton(), c.button) << c.section;
  }
  // Section 6 is just past the end. It is refused with a warning, and the page stays on the
  // section the loop ended with, number 5.
  run.Home().SetSection(6);
  EXPECT_TRUE(run.log.HasWarning("there is no section 6"));
  EXPECT_EQ(run.Home().CurrentSection(), MenuSections::GamesSelection);
}

TEST_F(HomePageTest, ASceneChangeHoldsTheLoadForThreeQuartersOfASecondAndTwoTapsLoadOnce) {
  ShellRun run(device);
  run.Find<quor::WelcomePopup>();  // the welcome popup is open and does not block a change
  const double start = run.player.Clock().Now();
  run.Home().ChangeScene(shell_tests::kGame);
  EXPECT_TRUE(run.Home().IsLoading());
  EXPECT_FALSE(run.Profiles().ShowProfileButton());
  // The second tap falls inside the hold, at 0.4 s. At 0.4 + 0.3 = 0.7 s home must still be
  // active, and the expected 0.76 s is the 0.75 s hold plus the rest of the frame in which it
  // ends.
  run.player.StepSeconds(0.4);
  run.Home().ChangeScene(shell_tests::kCamera);
  run.player.StepSeconds(0.3);
  EXPECT_EQ(run.ActiveScene(), "home");
  ASSERT_TRUE(run.player.StepUntil([&] { return run.ActiveScene() != "home"; }, 20));
  EXPECT_EQ(run.ActiveScene(), "game");
  EXPECT_NEAR(run.player.Clock().Now() - start, 0.76, 0.021);
  // Sixty more frames give a load from the second tap time to appear, so a change that was merely
  // delayed would be caught.
  run.player.Step(60);
  EXPECT_EQ(run.ActiveScene(), "game") << "the second tap was refused";
}

TEST_F(HomePageTest, AnOpenPopupOfThePageRefusesTheChange) {
  ShellRun run(device);
  auto& popup = run.Find<quor::BindablePopupManager>();
  popup.ShowPopupAsync("h", "t", "", "ok", "").Forget();
  run.Home().ChangeScene(shell_tests::kGame);
  EXPECT_FALSE(run.Home().IsLoading());
  // IsLoading alone would miss a change that is queued until later, so the test also waits and
  // looks at the scene.
  run.player.Step(60);
  EXPECT_EQ(run.ActiveScene(), "home");
}

TEST_F(HomePageTest, ACameraSceneAsksForThePermissionAfterTheExplanationAndARefusalLoadsNothing) {
  ShellRun run(device, [](ShellRun& r) {
    // The permission is missing and the system prompt will be refused, so the change has to go
    // through both the explanation and the prompt.
    r.permissions->SetGranted("android.permission.CAMERA", false);
    r.permissions->SetAnswer("android.permission.CAMERA", platform::ScriptedPermissions::Answer::Deny);
  });
  auto& popup = run.Find<quor::BindablePopupManager>();
  run.Home().ChangeScene(shell_tests::kCamera);
  EXPECT_TRUE(popup.IsShowing());
  EXPECT_EQ(popup.Title(), "popup.permissions.camera.text");
  EXPECT_EQ(run.permissions->Prompts(), 0) << "the request waits for the explanation";
  run.Home().ChangeScene(shell_tests::kGame);  // refused by the open explanation
  // The explanation is closed with false and the prompt still follows, so its result does not
  // decide whether the permission is requested.
  popup.SetResult(false);
  ASSERT_TRUE(run.player.StepUntil([&] { return run.permissions->Prompts() == 1; }, 20));
  run.player.Step(60);
  EXPECT_FALSE(run.Home().IsLoading());
  EXPECT_EQ(run.ActiveScene(), "home");
}

TEST_F(HomePageTest, ACameraSceneWithThePermissionGrantedLoadsWithoutAPopup) {
  ShellRun run(device);
  run.Home().ChangeScene(shell_tests::kCamera);
  EXPECT_FALSE(run.Find<quor::BindablePopupManager>().IsShowing());
  ASSERT_TRUE(run.player.StepUntil([&] { return run.ActiveScene() == "camera"; }, 60));
}

TEST_F(HomePageTest, APortraitSceneIsShownOnlyAfterTheScreenHasTurned) {
  ShellRun run(device);
  // The screen has to start wider than it is high, or the check at the end would prove nothing
  // about turning.
  ASSERT_GT(engine::Screen::Width(), engine::Screen::Height());
  run.Home().ChangeSceneToPortrait(shell_tests::kGame);
  ASSERT_TRUE(run.player.StepUntil([&] { return run.ActiveScene() == "game"; }, 100));
  EXPECT_GE(engine::Screen::Height(), engine::Screen::Width());
}

TEST_F(HomePageTest, TheGamesEntryOpensTheConnectionPopupWhileDisconnectedAndTheGameWhileConnected) {
  ShellRun run(device);
  auto& popup = run.Find<quor::BluetoothPopup>();
  run.Home().ChangeSceneToGames(shell_tests::kGame);
  EXPECT_TRUE(popup.ShowPopup());
  EXPECT_FALSE(run.Home().IsLoading());
  EXPECT_FALSE(run.robot->IsScanning()) << "the search waits for the connect control";
  // Opening the popup did not queue the game, so after connecting the entry has to be pressed a
  // second time.
  ASSERT_TRUE(run.Connect());
  run.Home().ChangeSceneToGames(shell_tests::kGame);
  ASSERT_TRUE(run.player.StepUntil([&] { return run.ActiveScene() == "game"; }, 60));
}

TEST_F(HomePageTest, TheWelcomePopupClosesOnlyWithTheReadTickAndTheSecondTickStopsItForGood) {
  {
    ShellRun run(device);
    auto& welcome = run.Find<quor::WelcomePopup>();
    ASSERT_TRUE(welcome.IsShowing());
    welcome.ClosePopup();
    EXPECT_TRUE(welcome.IsShowing()) << "no read tick";
    welcome.ToggleConfirmRead();
    welcome.ClosePopup();
    EXPECT_FALSE(welcome.IsShowing());
    // The fallback -1 tells a flag that was never written from a written one. 1 means that the
    // popup is shown again in the next run, and 0 that it stays away.
    EXPECT_EQ(run.prefs->GetInt(quor::WelcomePopup::PREFS_KEY, -1), 1);
    // The flag is 1 here, so the popup stays closed because it was already shown in this run, not
    // because of the preference.
    ReturnHome(run);
    EXPECT_FALSE(run.Find<quor::WelcomePopup>().IsShowing()) << "once a run";
  }
  {
    ShellRun run(device);
    auto& welcome = run.Find<quor::WelcomePopup>();
    ASSERT_TRUE(welcome.IsShowing()) << "shown again in the next run";
    welcome.ToggleConfirmRead();
    welcome.ToggleDontShowAgain();
    welcome.ClosePopup();
    EXPECT_EQ(run.prefs->GetInt(quor::WelcomePopup::PREFS_KEY, -1), 0);
  }
  // A third run on the same device reads the stored 0.
  ShellRun run(device);
  EXPECT_FALSE(run.Find<quor::WelcomePopup>().IsShowing());
}

TEST_F(HomePageTest, AWelcomeFlagOfAnotherTypeCountsAsMissing) {
  // Read as a number, this text would be the value that stops the popup. Because it is stored as a
  // string, it is ignored and the popup opens as on a first start.
  ShellRun run(device, [](ShellRun& r) { r.prefs->SetString(quor::WelcomePopup::PREFS_KEY, "0"); });
  EXPECT_TRUE(run.Find<quor::WelcomePopup>().IsShowing());
}

}  // namespace
