#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/developer/UXQuorControl.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionManager.h"
#include "app/robot/videocut/BindableVideoCutter.h"
#include "app/robot/videocut/SliderTimeScript.h"
#include "app/robot/videocut/VideoCutterButtonsController.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoCutterUIController.h"
#include "app/robot/videocut/VideoPlayerComponent.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/scene/World.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "platform/files/TemporaryAppFolders.h"
#include "tests/app/robot/link/RobotLinkFixture.h"
#include "tests/app/robot/link/SweepAction.h"
#include "tests/platform/video/ClipTools.h"

namespace videocut_tests {

namespace fs = std::filesystem;

// The clips every test shares, made once by the ffmpeg program: four seconds of the moving test
// picture (160 x 120, 30 pictures a second, every picture a key picture so that a quick seek lands
// on the picture of its time) with a tone, and a second clip of two seconds at another path.
struct Clips {
  static inline platform::TemporaryAppFolders* scratch = nullptr;
  static inline fs::path main;
  static inline fs::path other;
  static void Make() {
    if (scratch) return;
    scratch = new platform::TemporaryAppFolders();
    main = scratch->Root() / "take.mp4";
    other = scratch->Root() / "other take.mp4";
    ASSERT_TRUE(videotest::MakeClip(main, 4.0, 160, 120, 30, true, 1));
    ASSERT_TRUE(videotest::MakeClip(other, 2.0, 160, 120, 30, true, 1));
  }
  static void Drop() {
    delete scratch;
    scratch = nullptr;
  }
};

// The user action recorded with the main clip, as long as it: the stored right arm sweeps from 80
// down to -40 degrees over the four seconds, the left one holds.
constexpr float kTakeSeconds = 4;
inline float TakePitch(float t) { return robot_link_tests::SweepPitch(t, kTakeSeconds); }

// The cutter as a screen builds it, beside the robot object of the link tests (transport, facade,
// storage, player and controller) with the simulated robot connected: the player object (video
// player, cutter, the picture it shows in), the controls (range slider, time slider and labels,
// reel slots, loading text, play button, cover) and the bindable front, with the sliders' change
// events wired as a scene builder wires them.
class CutterScene : public robot_link_tests::RobotLink {
 protected:
  static void SetUpTestSuite() { Clips::Make(); }
  static void TearDownTestSuite() { Clips::Drop(); }

  explicit CutterScene(int slots = 5)
      : folders(std::make_shared<platform::TemporaryAppFolders>()), sink(engine::RecordingAudioSink::Install()) {
    platform::Services::Register<platform::IAppFolders>(folders);
    {
      engine::ConstructionScope scope;
      storage = &robotObject->AddComponent<quor::UserActionManager>();
      robotObject->AddComponent<quor::UserActionPlayer>();
      robotObject->AddComponent<quor::UserActionController>();

      auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("Canvas");
      auto ui = [&canvas](const char* name) -> engine::SceneObject& {
        return engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &canvas.GetTransform());
      };
      renderer = &ui("Video");
      auto& picture = renderer->AddComponent<engine::RawImage>();
      cutterObject = &ui("Cutter");
      host = &cutterObject->AddComponent<quor::VideoPlayerComponent>(
          [&picture](quor::VideoPlayerComponent& c) { c.fields.targetImage = picture; });
      cutter = &cutterObject->AddComponent<quor::VideoCutterController>(
          [this](quor::VideoCutterController& c) { c.fields.AVPlayerRenderer = renderer; });
      range = &ui("Range").AddComponent<engine::RangeSlider>();
      timeSlider = &ui("Time").AddComponent<engine::Slider>();
      currentLabel = &ui("Current").AddComponent<engine::RichTextLabel>();
      totalLabel = &ui("Total").AddComponent<engine::RichTextLabel>();
      loading = &ui("Loading");
      cover = &ui("Cover");
      playLabel = &ui("Play").AddComponent<engine::RichTextLabel>();
      for (int i = 0; i < slots; ++i) reel.push_back(&ui("Thumb").AddComponent<engine::RawImage>());
      panel = &ui("Panel").AddComponent<quor::UXQuorControl>();
      auto& controls = ui("Controls");
      time = &controls.AddComponent<quor::SliderTimeScript>([this](quor::SliderTimeScript& s) {
        s.fields.TimeSlider = timeSlider;
        s.fields.CurrentLabel = currentLabel;
        s.fields.TotalLabel = totalLabel;
        s.fields.AVPlayer = cutter;
      });
      cutterUi = &controls.AddComponent<quor::VideoCutterUIController>([this](quor::VideoCutterUIController& c) {
        c.fields.VideoCutterComponent = cutterObject;
        c.fields.controller = cutter;
        c.fields.PlayerSlider = time;
        c.fields.slider = range;
        c.fields.LoadingText = loading;
        for (auto* slot : reel) c.fields.miniThumbImages.emplace_back(slot);
      });
      buttons =
          &controls.AddComponent<quor::VideoCutterButtonsController>([this](quor::VideoCutterButtonsController& b) {
            b.fields.PlayButtonLabel = playLabel;
            b.fields.controller = cutter;
            b.fields.player = host;
            b.fields.Cover = cover;
            b.fields.UXQuorControl = panel;
            b.fields.sliderTime = time;
          });
      front = &controls.AddComponent<quor::BindableVideoCutter>(
          [this](quor::BindableVideoCutter& f) { f.fields.videoCutterUIController = cutterUi; });
      range->onValueChanged.AddPersistentListener(*cutterUi, &quor::VideoCutterUIController::SelectionRangeChanged);
      timeSlider->onValueChanged.AddPersistentListener(*time, &quor::SliderTimeScript::Seek);
    }
    player.Step();
    ConnectAndWait();
  }

  platform::VideoPlayer& Video() { return *host->Player(); }

  // Loads a clip through the front and waits until its reel is built; false when it never was.
  bool LoadThroughFront(const fs::path& clip, const std::string& actionId = "") {
    front->Load(clip.string(), actionId);
    return player.RunUntil([this] { return !front->IsLoading(); }, 20.0) && front->LoadError().empty();
  }

  // Loads a clip into the cutter alone and waits until it is ready; false when it never was.
  bool LoadIntoCutter(const fs::path& clip) {
    int ready = 0;
    auto connection = cutter->VideoReady.Connect([&ready](quor::VideoCutterController&, double) { ++ready; });
    cutter->LoadClip(clip.string(), false);
    return player.RunUntil([&ready] { return ready > 0; }, 20.0);
  }

  // The decoded frames the robot received from `from` on.
  std::vector<std::pair<double, platform::SimulatedRobotState>> FramesSince(double from) const {
    return robot_link_tests::DecodedFramesSince(*sim, from);
  }

  std::shared_ptr<platform::TemporaryAppFolders> folders;
  engine::RecordingAudioSink& sink;
  quor::UserActionManager* storage = nullptr;
  engine::SceneObject* renderer = nullptr;
  engine::SceneObject* cutterObject = nullptr;
  quor::VideoPlayerComponent* host = nullptr;
  quor::VideoCutterController* cutter = nullptr;
  engine::RangeSlider* range = nullptr;
  engine::Slider* timeSlider = nullptr;
  engine::RichTextLabel* currentLabel = nullptr;
  engine::RichTextLabel* totalLabel = nullptr;
  engine::SceneObject* loading = nullptr;
  engine::SceneObject* cover = nullptr;
  engine::RichTextLabel* playLabel = nullptr;
  std::vector<engine::RawImage*> reel;
  quor::UXQuorControl* panel = nullptr;
  quor::SliderTimeScript* time = nullptr;
  quor::VideoCutterUIController* cutterUi = nullptr;
  quor::VideoCutterButtonsController* buttons = nullptr;
  quor::BindableVideoCutter* front = nullptr;
};

// The pixels of a texture, to compare with a picture decoded directly.
inline std::vector<std::uint8_t> PixelsOf(const engine::Texture& texture) {
  return {texture.Pixels().begin(), texture.Pixels().end()};
}

}  // namespace videocut_tests
