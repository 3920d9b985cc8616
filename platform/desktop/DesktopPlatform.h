#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/SimulatedScreen.h"
#include "platform/camera/ICameraCapture.h"
#include "platform/desktop/SdlAudioDevice.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/pose/LandmarkFeed.h"
#include "platform/sim/SimulatedRobot.h"
#include "platform/video/VideoRecorder.h"

namespace platform {

// The services of a desktop run, registered in the current runtime context.
struct DesktopPlatform {
  // The phone's screen as the desktop shows it; portrait 1080 x 1920 unless the options say else.
  std::shared_ptr<engine::SimulatedScreen> screen;
  // The window, or null in a windowless run (no display).
  std::shared_ptr<SdlWindow> window;
  std::shared_ptr<SimulatedRobot> robot;
  std::shared_ptr<ScriptedPermissions> permissions;
  std::shared_ptr<engine::MixingAudioOutput> audio;
  // Released before the runtime context, so SDL's audio thread ends while the mixer still exists.
  std::shared_ptr<SdlAudioDevice> audioDevice;
  // The camera the pose pipeline and the video recorder read, and the body-pose tracker.
  std::shared_ptr<ICameraCapture> camera;
  std::shared_ptr<LandmarkFeed> poseFeed;
  // Records the camera's pictures into MP4 files through the ffmpeg program.
  std::shared_ptr<VideoRecorder> videoRecorder;
};

// Registers the simulated robot as the Bluetooth LE central, runtime permissions that grant every
// permission the app asks for (a desktop has no prompts), the sound card as the audio output
// (silent without one), the locale of the environment or the options, the app's folders and the
// preference store in its data folder, the device facts, the camera, its video recorder and the
// landmark feed as the body-pose tracker, the web requests and the address opener; and,
// when there is a display, the window as the screen and the primary pointer.
struct DesktopOptions {
  enum class Camera {
    // A generated, moving picture of 640 x 480 at 30 frames per second.
    TestPattern,
    // A Video4Linux2 device; when none is there, the test pattern stands in for it (with a warning).
    V4l2,
  };

  // A phone held in landscape, as the home page asks for at start; a portrait size would make the
  // window turn at once.
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool window = true;  // open a window when there is a display
  // The device language and regional formats as a locale name ("it", "it_IT.UTF-8"), in place of
  // what the environment says; "" to follow the environment.
  std::string language;
  Camera camera = Camera::TestPattern;
  // The V4L2 device file; "" for the first capture device found.
  std::string cameraDevice;
  // The landmark feed's pace: results per second (above 0) and how long each takes (0 or more).
  double poseResultsPerSecond = 30;
  double poseLatencySeconds = 0.03;
  // Where the feed's results come from: the pose generator running this script, or the recording
  // in this file when one is named (a file that cannot be read is logged and the generator runs).
  std::string poseScript = "tpose";
  std::filesystem::path poseReplayFile;
};
DesktopPlatform InstallDesktopPlatform(const DesktopOptions& options = {});

}  // namespace platform
