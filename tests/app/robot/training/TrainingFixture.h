#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/foundation/profile/Profile.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/robot/camera/CameraCapture.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/pose/AIcontroller.h"
#include "app/robot/pose/PoseTrackingGraph.h"
#include "app/robot/pose/PoseTrackingSolution.h"
#include "app/robot/recording/ManagedGestureRecorder.h"
#include "app/robot/training/TrainingActionsList.h"
#include "app/robot/training/TrainingManagerV2.h"
#include "app/robot/useraction/UserActionManager.h"
#include "app/robot/useraction/UserActionRecorder.h"
#include "app/robot/videocut/BindableVideoCutter.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoCutterUIController.h"
#include "app/robot/videocut/VideoPlayerComponent.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/RectTransform.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/camera/TestPatternCamera.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/pose/LandmarkFeed.h"
#include "platform/pose/PoseGenerator.h"
#include "platform/video/VideoRecorder.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"
#include "tests/app/robot/pose/PoseFixture.h"
#include "tests/app/robot/useraction/UserActionStorageFixture.h"
#include "tests/app/scenes/AppBoot.h"
#include "tests/platform/video/ClipTools.h"

namespace training_tests {

namespace fs = std::filesystem;
using Step = quor::TrainingManagerV2::TrainingStep;

// The training scene's name in the test's scene list (the app's own list has no training scene).
inline constexpr const char* kTrainingScene = "Training";

// The whole app booted on a simulated device with a profile signed in, the test-pattern camera and
// the generated pose feed, and a training scene after the app's scenes: the camera and pose objects,
// the gesture recorder filming through the ffmpeg program, the video cutter on the real video
// player, the popups, the saved-actions panel and the wizard.
class TrainingScene : public ::testing::Test {
 protected:
  TrainingScene() {
    scene_tests::RegisterDeviceServices(device);
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    for (const char* p :
         {pose_tests::kCamera, "android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"})
      permissions->SetGranted(p, true);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    camera = platform::TestPatternCamera::Create({160, 120, 30});
    platform::Services::Register<platform::ICameraCapture>(camera);
    platform::LandmarkFeedSettings settings;
    settings.pacing = platform::LandmarkFeedSettings::Pacing::PerFrame;
    settings.assetsFolder = pose_tests::ShippedModels();
    feed = std::make_shared<platform::LandmarkFeed>(std::make_shared<platform::PoseGenerator>(Moves(), 160.0f / 120.0f),
                                                    settings, player.Context().GetClock());
    platform::Services::Register<platform::IPoseTracker>(feed);
    engine::SceneList list = quor::BuildSceneList();
    list.Add(kTrainingScene, [this](const engine::Scene&) { BuildTraining(); });
    player.Boot(std::move(list));
    player.Step(2);
    auto profile = std::make_shared<quor::Profile>("Trainer", "1");
    profile->Id("1700000000");
    quor::ProfileManager::Instance()->CurrentProfile(profile);
    quor::AchievementStringsManager::Instance()->LoadAchievementStrings("1700000000");
  }

  // The generated user: arms down, a T-pose (both arms out sideways) from 0.5 s to 4.5 s, then arm
  // swings.
  static std::vector<platform::PoseKeyframe> Moves() {
    auto at = [](double t, float armYaw, float armPitch) {
      platform::PoseKeyframe k;
      k.time = t;
      k.rightArmYaw = armYaw;
      k.leftArmYaw = -armYaw;
      k.rightArmPitch = k.leftArmPitch = armPitch;
      return k;
    };
    return {at(0, 0, 90), at(0.5, 90, 0), at(4.5, 90, 0), at(5, 0, 90),
            at(6, 0, 30), at(7, 0, 90),   at(8, 0, 30),   at(9, 0, 90)};
  }

  void BuildTraining() {
    auto& cameraObject = engine::CreateObject("Camera");
    cameraCapture = &cameraObject.AddComponent<quor::CameraCapture>();
    auto& ai = engine::CreateObject("AI");
    ai.AddComponent<quor::PoseTrackingGraph>();
    ai.AddComponent<quor::PoseTrackingSolution>();
    ai.AddComponent<quor::AIcontroller>();
    ai.AddComponent<quor::UserActionRecorder>();
    popup = &engine::CreateObject("Popup").AddComponent<quor::BindablePopupManager>();
    actions = &engine::CreateObject("Actions").AddComponent<quor::TrainingActionsList>(
        [this](quor::TrainingActionsList& l) { l.fields.popupManager = popup; });
    recorder = &engine::CreateObject("Recorder")
                    .AddComponent<quor::ManagedGestureRecorder>([this](quor::ManagedGestureRecorder& r) {
                      r.fields.cameraManager = cameraCapture;
                      r.fields.videoRecorder = std::make_shared<platform::VideoRecorder>(camera);
                    });
    auto& cutterObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("Cutter");
    cutterObject.AddComponent<quor::VideoPlayerComponent>();
    controller = &cutterObject.AddComponent<quor::VideoCutterController>();
    auto* range = &engine::CurrentWorld()
                       .CreateObject<engine::RectTransform>("Range", &cutterObject.GetTransform())
                       .AddComponent<engine::RangeSlider>();
    auto* ui = &cutterObject.AddComponent<quor::VideoCutterUIController>([&](quor::VideoCutterUIController& u) {
      u.fields.controller = controller;
      u.fields.slider = range;
    });
    range->onValueChanged.AddPersistentListener(*ui, &quor::VideoCutterUIController::SelectionRangeChanged);
    cutter = &cutterObject.AddComponent<quor::BindableVideoCutter>(
        [ui](quor::BindableVideoCutter& c) { c.fields.videoCutterUIController = ui; });
    wizard = &engine::CreateObject("Wizard").AddComponent<quor::TrainingManagerV2>([this](quor::TrainingManagerV2& w) {
      w.fields.gestureRecorder = recorder;
      w.fields.videoCutter = cutter;
      w.fields.actionsList = actions;
      w.fields.popupManager = popup;
    });
  }

  // Opens the training scene and waits for the wizard's first step.
  void OpenTraining() {
    engine::SceneManager::LoadScene(kTrainingScene);
    player.Step(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, kTrainingScene);
    ASSERT_EQ(wizard->CurrentStep(), Step::Intro);
  }

  // Records through the wizard: next to the recording step, a T-pose to start, a while of moves,
  // then next to end it; waits until the video is reported and the cutter has loaded it.
  void RecordTake() {
    wizard->GoNext();
    ASSERT_EQ(wizard->CurrentStep(), Step::RecordAction);
    ASSERT_TRUE(player.StepUntil([this] { return recorder->IsRecording(); }, 60 * 20)) << "the T-pose started nothing";
    player.StepSeconds(2);
    wizard->GoNext();
    EXPECT_EQ(wizard->CurrentStep(), Step::RecordAction) << "the step waits for the video";
    EXPECT_FALSE(recorder->IsRecording());
    ASSERT_TRUE(player.RunUntil([this] { return wizard->CurrentStep() == Step::CutAction; }, 60))
        << "the video was never reported";
    ASSERT_TRUE(player.RunUntil([this] { return !cutter->IsLoading(); }, 60)) << "the cutter never loaded the take";
  }

  // Skips the recording: a short clip made by the ffmpeg program (or any file at `clip`) reported by
  // the recorder as the take of a nameless action stored now, on the recording step.
  quor::RecordingResult ReportTake(const fs::path& clip, bool makeClip = true) {
    if (makeClip) MakeClip(clip);
    quor::UserAction action = useraction_tests::Recorded("1700000100", std::nullopt, 120);
    engine::FindObjectOfType<quor::UserActionManager>()->SaveUserAction(action);
    quor::RecordingResult take{action.Id(), clip.string(), 160, 120};
    recorder->OnRecordingEnded().Invoke(take);
    return take;
  }

  // A 4 s clip of the test source with a tone, made by the ffmpeg program.
  static void MakeClip(const fs::path& path) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(videotest::MakeClip(path, 4.0, 160, 120, 30, true, 1));
  }

  fs::path TrainingFolder() const { return device.Data() / "Training"; }
  static std::uint32_t Counter(const char* key) {
    return quor::AchievementStringsManager::Instance()->Table().Find(key).value_or(0);
  }
  static quor::IQuorControl& Control() { return *quor::QuorControlManager::FindControl(); }

  profile_tests::Device device;
  engine::TestPlayer player{1.0 / 60.0};
  testing_support::LogWatcher log;
  std::shared_ptr<platform::TestPatternCamera> camera;
  std::shared_ptr<platform::LandmarkFeed> feed;
  quor::CameraCapture* cameraCapture = nullptr;
  quor::BindablePopupManager* popup = nullptr;
  quor::TrainingActionsList* actions = nullptr;
  quor::ManagedGestureRecorder* recorder = nullptr;
  quor::VideoCutterController* controller = nullptr;
  quor::BindableVideoCutter* cutter = nullptr;
  quor::TrainingManagerV2* wizard = nullptr;
};

}  // namespace training_tests
