#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/robot/recording/ManagedGestureRecorder.h"
#include "platform/video/VideoRecorder.h"
#include "tests/app/robot/mirroring/MirroringFixture.h"

namespace recording_tests {

namespace fs = std::filesystem;

// Arms hanging down, arms held forward, and both arms stretched out sideways (the T-pose), for the generated person.
inline platform::PoseKeyframe ArmsDown(double time) { return mirroring_tests::Pose(time, 90, 0, 90); }
inline platform::PoseKeyframe ArmsForward(double time) { return mirroring_tests::Pose(time, 0, 0, 0); }
inline platform::PoseKeyframe TPose(double time) {
  platform::PoseKeyframe k = mirroring_tests::Pose(time, 0, 90, 0);
  k.leftArmYaw = -90;
  return k;
}

// The mirroring scene with the platform's video recorder filming the test-pattern camera and a
// gesture recorder on an object of its own; what the gesture recorder raises is kept.
class GestureScene : public mirroring_tests::MirroringScene {
 protected:
  GestureScene() {
    videos = std::make_shared<platform::VideoRecorder>(camera);
    platform::Services::Register<platform::VideoRecorder>(videos);
  }

  // Builds the scene on these keyframes (tracking off unless `track`), then the gesture recorder with
  // the camera component and `init`'s settings, and lets it start.
  void Open(std::vector<platform::PoseKeyframe> keyframes,
            const std::function<void(quor::ManagedGestureRecorder&)>& init, bool track = false) {
    Start(std::move(keyframes), true, track);
    gesture = &engine::CreateObject("Gesture").AddComponent<quor::ManagedGestureRecorder>(
        [&](quor::ManagedGestureRecorder& r) {
          r.fields.cameraManager = cameraCapture;
          if (init) init(r);
        });
    gesture->OnRecordingStarted().AddListener(std::function<void()>([this] { ++started; }));
    gesture->OnRecordingEnded().AddListener(
        std::function<void(quor::RecordingResult)>([this](quor::RecordingResult r) { ended.push_back(r); }));
    gesture->OnRecordingDiscarded().AddListener(std::function<void()>([this] { ++discarded; }));
    player.Step();
  }

  // Sets the recorder up and waits until camera and tracking run.
  void SetUpRecorder(platform::RecorderAudioMode audio = platform::RecorderAudioMode::None) {
    gesture->SetupRecorder(audio);
    ASSERT_TRUE(player.StepUntil([this] { return gesture->IsCameraRunning(); }, 1800)) << "the set-up never ended";
    ASSERT_TRUE(control->IsRunning());
  }

  // The folder the videos go into (the data folder), and the files with this extension in it.
  fs::path VideoFolder() const { return folders->DataFolder(); }
  std::vector<fs::path> FilesEndingIn(const std::string& extension) const {
    std::vector<fs::path> found;
    std::error_code ignored;
    if (!fs::is_directory(VideoFolder(), ignored)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(VideoFolder()))
      if (entry.path().extension() == extension) found.push_back(entry.path());
    return found;
  }
  std::vector<fs::path> Videos() const { return FilesEndingIn(".mp4"); }

  // Runs frames until the video recorder has neither a running nor a finishing file in the folder
  // that no report explains: until every video that was started has ended (30 s watchdog).
  bool AwaitVideosSettled(std::size_t expectedFiles) {
    return player.RunUntil([&] { return !videos->IsRecording() && Videos().size() == expectedFiles; }, 30.0);
  }

  std::shared_ptr<platform::VideoRecorder> videos;
  quor::ManagedGestureRecorder* gesture = nullptr;
  int started = 0;
  int discarded = 0;
  std::vector<quor::RecordingResult> ended;
};

}  // namespace recording_tests
