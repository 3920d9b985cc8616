/*
 * Drives the training wizard through its steps, from the intro to recording, cutting, naming and
 * the end, and checks what it stores, shows and cleans up on the way. The fixture boots the app
 * and hands out the wizard, recorder, cutter and popup, which share one simulated device and one
 * store of actions. A test opens the training scene first, moves to the recording step, gets a
 * take either by really recording or by having the recorder report one, and waits for the cutter
 * to load it before going on. Popup answers take effect during a following player step, so a step
 * comes between an answer and its check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/robot/useraction/UserAction.h"
#include "engine/ui/Screen.h"
#include "tests/app/robot/training/TrainingFixture.h"
#include "tests/app/robot/training/Undeletable.h"

namespace training_tests {
namespace {

// The user records with a T-pose and ends the take with next; the wizard waits for the video, the
// user trims and mirrors it, names it with stray spaces and saves it, then leaves for the home page.
TEST_F(TrainingScene, AMoveIsRecordedTrimmedNamedAndSavedThenTheWizardGoesHomeAtRest) {
  OpenTraining();
  RecordTake();
  const auto& take = wizard->RecordingResultOfRun();
  ASSERT_TRUE(take.has_value());
  EXPECT_TRUE(fs::exists(take->videoPath));
  EXPECT_EQ(fs::path(take->videoPath).parent_path(), TrainingFolder());
  EXPECT_EQ(Counter("Training_Recorded"), 1u);
  EXPECT_FALSE(recorder->IsCameraRunning()) << "camera and tracking are off after the recording step";
  // The selection below is given in fractions of the clip, so the clip needs a real length for the
  // trim to mean something.
  ASSERT_GT(controller->Duration(), 1.0);

  controller->SetSelection(0.25f, 0.75f);
  cutter->ToggleMirrored();
  // The times are read before the wizard moves on, so the expected values do not depend on what
  // the cutter does once its step is left.
  const float start = controller->startTime();
  const float end = controller->endTime();
  wizard->GoNext();
  EXPECT_EQ(wizard->CurrentStep(), Step::SetName);
  EXPECT_FLOAT_EQ(wizard->CutStartTime(), start);
  EXPECT_FLOAT_EQ(wizard->CutEndTime(), end);
  EXPECT_TRUE(wizard->CutMirrored());

  wizard->ActionName("  my   move  ");
  wizard->GoNext();
  EXPECT_EQ(wizard->CurrentStep(), Step::End);
  // Looking the action up by the take's id shows that saving completed the action stored at
  // recording time and did not leave the cut and the name on some other one.
  const auto saved = Control().GetUserAction(take->actionId);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Name(), "my move");
  EXPECT_FLOAT_EQ(saved->StartTime(), start);
  EXPECT_FLOAT_EQ(saved->EndTime(), end);
  EXPECT_TRUE(saved->Mirrored());
  EXPECT_EQ(Counter("Training_Saved"), 1u);
  // Saving raises its own counter and must not count the recording a second time.
  EXPECT_EQ(Counter("Training_Recorded"), 1u);

  // The light, the arm and the screen are put out of their rest state on purpose; otherwise the
  // checks after leaving would pass even if nothing were reset.
  Control().Led(quor::LedStatus::On);
  Control().RightArmAngle(40);
  engine::Screen::Orientation(engine::ScreenOrientation::Portrait);
  wizard->GoNext();
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 500));
  EXPECT_FALSE(fs::exists(take->videoPath)) << "the scene's videos go when it is left";
  EXPECT_EQ(Control().Led(), quor::LedStatus::Off);
  EXPECT_EQ(Control().RightArmAngle(), 0.0f);
  // Either landscape side is accepted, since the test only requires that the portrait setting is
  // gone.
  const engine::ScreenOrientation shape = engine::Screen::Orientation();
  EXPECT_TRUE(shape == engine::ScreenOrientation::LandscapeLeft || shape == engine::ScreenOrientation::LandscapeRight);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Back on the cut step asks first: no keeps the cut, yes returns to a fresh recording step whose
// earlier take stays stored without a name. The cut's reset asks too.
TEST_F(TrainingScene, BackAndResetOnTheCutStepAskFirstAndDoWhatTheAnswerSays) {
  OpenTraining();
  wizard->GoNext();
  // The recorder only has its take accepted on the recording step, which the call to GoNext above
  // has reached.
  const quor::RecordingResult take = ReportTake(TrainingFolder() / "take.mp4");
  ASSERT_EQ(wizard->CurrentStep(), Step::CutAction);
  ASSERT_TRUE(player.RunUntil([this] { return !cutter->IsLoading(); }, 60));

  struct Case {
    bool confirm;
    float startAfter;
  };
  // The selection starts away from 0 so that a reset is visible. It is set once for both answers:
  // no has to leave the start at 0.5, and only then can yes bring it to 0.
  controller->SetSelection(0.5f, 1.0f);
  for (const Case& c : {Case{false, 0.5f}, Case{true, 0.0f}}) {
    SCOPED_TRACE(c.confirm);
    wizard->ResetCutAction();
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Header(), "popup.training.cancel.title");
    EXPECT_EQ(popup->Title(), "popup.training.cancel.text");
    EXPECT_EQ(popup->Message(), "");
    EXPECT_EQ(popup->Confirm(), "popup.button.yes");
    EXPECT_EQ(popup->Cancel(), "popup.button.no");
    popup->SetResult(c.confirm);
    player.Step();
    EXPECT_FLOAT_EQ(controller->startNormalized(), c.startAfter);
  }

  // No comes first because it keeps the wizard on the cut step, where the second pass can ask
  // again; after yes the step is gone.
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    wizard->GoBack();
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Header(), "popup.training.back.title");
    EXPECT_EQ(popup->Title(), "popup.training.back.text1");
    EXPECT_EQ(popup->Message(), "popup.training.back.text2");
    wizard->GoBack();  // a second back while the question shows does nothing
    popup->SetResult(confirm);
    player.Step();
    EXPECT_EQ(wizard->CurrentStep(), confirm ? Step::RecordAction : Step::CutAction);
  }
  // The wizard forgets the take of this run, while the stored action outlives it and can still be
  // found by id.
  EXPECT_FALSE(wizard->RecordingResultOfRun().has_value());
  EXPECT_TRUE(player.RunUntil([this] { return recorder->IsCameraRunning(); }, 30)) << "a fresh recorder set-up";
  const auto kept = Control().GetUserAction(take.actionId);
  ASSERT_TRUE(kept.has_value()) << "the earlier take stays stored";
  EXPECT_FALSE(kept->Name().has_value());
  // The same action is found by a direct lookup above, so the list filters out nameless actions
  // and the store still holds it.
  EXPECT_TRUE(Control().GetUserActions().empty()) << "a nameless action is not listed";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TrainingScene, BackWhileTheActionsPanelIsOpenOnlyClosesItAndBackFromSetNameKeepsTheNameUntilTheCutIsLeft) {
  OpenTraining();
  // The open panel takes the first back for itself. Without it, back from the intro leaves the
  // scene, so the scene name is checked as well as the step.
  actions->OpenActionsList();
  wizard->GoBack();
  player.Step();
  EXPECT_FALSE(actions->ShowActionsList());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, kTrainingScene) << "back only closed the panel";
  EXPECT_EQ(wizard->CurrentStep(), Step::Intro);

  wizard->GoNext();
  ReportTake(TrainingFolder() / "take.mp4");
  ASSERT_TRUE(player.RunUntil([this] { return !cutter->IsLoading(); }, 60));
  wizard->GoNext();
  ASSERT_EQ(wizard->CurrentStep(), Step::SetName);
  wizard->ActionName("wave");
  // Back from the name step goes straight to the cut without a question to answer, unlike back
  // from the cut step.
  wizard->GoBack();
  player.Step();
  EXPECT_EQ(wizard->CurrentStep(), Step::CutAction);
  EXPECT_EQ(wizard->ActionName(), "wave") << "the name stays while the cut is shown again";
  // Showing the cut again makes the cutter load the clip again, so the test waits before moving
  // on.
  ASSERT_TRUE(player.RunUntil([this] { return !cutter->IsLoading(); }, 60));
  wizard->GoNext();
  EXPECT_EQ(wizard->CurrentStep(), Step::SetName);
  EXPECT_EQ(wizard->ActionName(), "") << "leaving the cut clears it";
}

// The facade refuses a blank name with an error; the wizard shows a hint instead and stays.
TEST_F(TrainingScene, ABlankNameShowsAHintAndTheWizardStaysOnTheNameStep) {
  OpenTraining();
  wizard->GoNext();
  // This take gives the wizard a stored action whose name must still be missing after every
  // refused attempt.
  const quor::RecordingResult take = ReportTake(TrainingFolder() / "take.mp4");
  ASSERT_TRUE(player.RunUntil([this] { return !cutter->IsLoading(); }, 60));
  wizard->GoNext();
  for (const char* name : {"", "   ", " \t\n "}) {
    SCOPED_TRACE(testing::Message() << '"' << name << '"');
    wizard->ActionName(name);
    wizard->GoNext();
    EXPECT_EQ(wizard->CurrentStep(), Step::SetName);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->Header(), "training.title");
    EXPECT_EQ(popup->Message(), "popup.training.name.empty");
    EXPECT_EQ(popup->Confirm(), "popup.button.ok");
    // The hint is closed before the next name is tried, so a popup found in the next pass is a new
    // one.
    popup->SetResult(true);
    player.Step();
  }
  EXPECT_FALSE(Control().GetUserAction(take.actionId)->Name().has_value());
  EXPECT_EQ(Counter("Training_Saved"), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "no error escaped";
}

// A take whose video cannot be opened: the cutter stops loading and the wizard shows its error.
TEST_F(TrainingScene, AClipThatFailsToLoadIsReportedInAPopupAndLoadingEnds) {
  OpenTraining();
  wizard->GoNext();
  // The file exists but holds plain text, so the failure comes from opening it as a video and not
  // from a missing path.
  profile_tests::WriteFile(TrainingFolder() / "broken.mp4", "not a video");
  // Passing false keeps the helper from overwriting the broken file with a good clip; the action
  // is stored and the take reported as usual.
  ReportTake(TrainingFolder() / "broken.mp4", false);
  ASSERT_EQ(wizard->CurrentStep(), Step::CutAction);
  // The failure is reported some time after the step has changed, so the test runs the player
  // until the popup appears.
  ASSERT_TRUE(player.RunUntil([this] { return popup->IsShowing(); }, 30)) << "no popup showed the failure";
  EXPECT_FALSE(cutter->IsLoading());
  EXPECT_FALSE(cutter->LoadError().empty());
  EXPECT_EQ(popup->Header(), "training.title");
  EXPECT_EQ(popup->Message(), cutter->LoadError());
  EXPECT_EQ(popup->Confirm(), "popup.button.ok");
  EXPECT_EQ(popup->Cancel(), "");
}

TEST_F(TrainingScene, ATakeReportedOutsideTheRecordingStepIsDropped) {
  OpenTraining();
  // The helper still makes the clip and stores the action; it is the wizard that ignores the
  // report, leaving its step, its result and the counter as they were.
  ReportTake(TrainingFolder() / "take.mp4");
  player.Step();
  EXPECT_EQ(wizard->CurrentStep(), Step::Intro);
  EXPECT_FALSE(wizard->RecordingResultOfRun().has_value());
  EXPECT_EQ(Counter("Training_Recorded"), 0u);
}

// The scene's folder loses its direct files when the scene starts and when it is left; its
// sub-folders stay, and a file that cannot be deleted is reported and left.
TEST_F(TrainingScene, TheVideoFolderIsEmptiedOfItsFilesWhenTheSceneStartsAndWhenItIsLeft) {
  // These files are laid down before the scene opens, because the first clean-up happens when it
  // starts.
  profile_tests::WriteFile(TrainingFolder() / "old.mp4", "x");
  profile_tests::WriteFile(TrainingFolder() / "kept" / "inner.mp4", "x");
  profile_tests::WriteFile(TrainingFolder() / "stuck.mp4", "x");
  // As a local of the test body it is destroyed before the fixture's members, so the attribute is
  // cleared while the device's folders still exist.
  UndeletableFile stuck(TrainingFolder() / "stuck.mp4");
  if (!stuck.Made()) GTEST_SKIP() << "this file system cannot make a file undeletable";
  OpenTraining();
  EXPECT_FALSE(fs::exists(TrainingFolder() / "old.mp4"));
  EXPECT_TRUE(fs::exists(TrainingFolder() / "kept" / "inner.mp4"));
  EXPECT_TRUE(fs::exists(TrainingFolder() / "stuck.mp4"));
  EXPECT_TRUE(log.HasWarning("Error deleting file: " + (TrainingFolder() / "stuck.mp4").string() + "\n"));

  // Written after the clean-up at the start, this file can only disappear through the one on
  // leaving.
  profile_tests::WriteFile(TrainingFolder() / "late.mp4", "x");
  wizard->GoBack();  // back from Intro leaves the scene
  EXPECT_EQ(wizard->CurrentStep(), Step::Exiting);
  // The file is gone as soon as GoBack returns, before the home page has loaded.
  EXPECT_FALSE(fs::exists(TrainingFolder() / "late.mp4"));
  EXPECT_TRUE(fs::exists(TrainingFolder() / "kept" / "inner.mp4"));
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 500));
}

TEST(TrainingName, TheNameLosesItsOuterWhiteSpaceAndEveryRunOfSpacesBecomesOne) {
  struct Case {
    const char* typed;
    const char* saved;
  };
  // Only spaces are collapsed inside a name: two tabs between letters stay two tabs, while tabs
  // and line ends are trimmed at the outside. The last literal is split because a hex escape takes
  // in every hex digit that follows, and the c of the next word is one; the two bytes at each of
  // its ends are trimmed as well.
  for (const Case& c : {Case{"  my   move  ", "my move"}, Case{"wave", "wave"}, Case{"\t big  wave \n", "big wave"},
                        Case{"a\t\tb", "a\t\tb"}, Case{"   ", ""}, Case{"", ""},
                        Case{"\xC2\xA0"
                             "ciao  mondo"
                             "\xC2\xA0",
                             "ciao mondo"}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(quor::TrainingManagerV2::NormalizeName(c.typed), c.saved);
  }
}

}  // namespace
}  // namespace training_tests
