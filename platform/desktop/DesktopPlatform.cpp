/*
 * Builds the parts of a desktop run and registers them where the app looks for them: engine
 * drivers in the current context's store, platform services through Services.
 * InstallDesktopPlatform goes in order of need: the screen before the window, the folders before
 * the preferences and pose assets, the camera before its recorder. The helpers turn the options
 * into a camera and a pose feed; when the wished source cannot be had, they log it and use a
 * generated one. The returned struct shares ownership of the main parts with the caller.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/Keyboard.h"
#include "engine/render/CanvasRenderer.h"
#include "platform/Services.h"
#include "platform/camera/TestPatternCamera.h"
#include "platform/camera/V4l2Camera.h"
#include "platform/device/DesktopDeviceFacts.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/gallery/AlbumGallery.h"
#include "platform/gallery/DesktopShareSheet.h"
#include "platform/links/DesktopUrlOpener.h"
#include "platform/locale/DesktopDeviceLocale.h"
#include "platform/net/CurlWebRequests.h"
#include "platform/pose/LandmarkRecording.h"
#include "platform/pose/PoseGenerator.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace platform {

namespace {

// The size asked of either camera. The pose generator takes its aspect ratio from the same
// numbers, so both must change together.
constexpr int kCameraWidth = 640;
constexpr int kCameraHeight = 480;

std::shared_ptr<ICameraCapture> MakeCamera(const DesktopOptions& options) {
  if (options.camera == DesktopOptions::Camera::V4l2) {
    // The device is found once here: the camera would otherwise look for it at every question.
    const std::string device = options.cameraDevice.empty() ? V4l2Camera::FindDevice() : options.cameraDevice;
    // Only the file's existence is checked here. A named file that is no capture device still
    // gives a V4l2Camera, whose Play then logs the error and leaves it stopped.
    if (!device.empty() && std::filesystem::exists(device)) {
      engine::Log::Info("Camera: {}", device);
      return V4l2Camera::Create({device, kCameraWidth, kCameraHeight});
    }
    engine::Log::Warning("No V4L2 camera{}{} was found; the test pattern stands in for it.",
                         options.cameraDevice.empty() ? "" : " ", options.cameraDevice);
  }
  return TestPatternCamera::Create({kCameraWidth, kCameraHeight, 30});
}

std::shared_ptr<const ILandmarkSource> MakeLandmarkSource(const DesktopOptions& options) {
  // A recording goes before the script; when loading throws, control falls through to the
  // generator below.
  if (!options.poseReplayFile.empty()) {
    try {
      auto recording = std::make_shared<LandmarkRecording>(LandmarkRecording::Load(options.poseReplayFile));
      engine::Log::Info("The pose feed replays {} ({} results).", options.poseReplayFile.string(),
                        recording->Results().size());
      return recording;
    } catch (const std::exception& e) {
      engine::Log::Error("The pose feed cannot replay {}: {}; the pose generator runs instead.",
                         options.poseReplayFile.string(), e.what());
    }
  }
  std::vector<PoseKeyframe> script;
  try {
    script = PoseGenerator::Script(options.poseScript);
  } catch (const std::exception& e) {
    // The exception's text opens the message as a sentence of its own, and the default script
    // takes the place of the one that failed.
    engine::Log::Error("{} The pose generator runs \"tpose\".", e.what());
    script = PoseGenerator::Script("tpose");
  }
  // The cast comes before the division: 640 / 480 in integers would be 1 instead of about 1.33.
  return std::make_shared<PoseGenerator>(std::move(script), static_cast<float>(kCameraWidth) / kCameraHeight);
}

std::shared_ptr<LandmarkFeed> MakePoseFeed(const DesktopOptions& options, const std::filesystem::path& assets) {
  LandmarkFeedSettings settings;
  settings.pacing = LandmarkFeedSettings::Pacing::Clocked;
  settings.assetsFolder = assets / "Pose";
  // The two values are taken together or not at all: a rate of 60 with a latency of -1 leaves both
  // defaults in force, and the message reports those.
  if (options.poseResultsPerSecond > 0 && options.poseLatencySeconds >= 0) {
    settings.resultsPerSecond = options.poseResultsPerSecond;
    settings.latencySeconds = options.poseLatencySeconds;
  } else {
    engine::Log::Error(
        "The pose feed needs a rate above 0 and a latency of 0 or more; it runs at {} results/s with {} s.",
        settings.resultsPerSecond, settings.latencySeconds);
  }
  return std::make_shared<LandmarkFeed>(MakeLandmarkSource(options), settings,
                                        engine::RuntimeContext::Current().GetClock());
}

}  // namespace

// Needs a current runtime context, whose store and clock are used throughout.
DesktopPlatform InstallDesktopPlatform(const DesktopOptions& options) {
  DesktopPlatform out;
  engine::ContextStore& store = engine::RuntimeContext::Current().Store();
  out.screen = std::make_shared<engine::SimulatedScreen>(options.screenWidth, options.screenHeight, 160.0f);
  store.Set<engine::ScreenDriver>(out.screen);
  if (options.window && !SdlWindow::DisplayAvailable()) engine::Log::Info("No display; the app runs without a window.");
  if (options.window && SdlWindow::DisplayAvailable()) {
    // The renderer registers before the window, so each frame is drawn before it is shown.
    engine::CanvasRenderer& renderer = engine::CanvasRenderer::Get();
    // Opening can fail even with a display, for example when no renderer can be made, so the
    // result is tested before each use below.
    out.window = SdlWindow::Open(*out.screen);
    if (out.window) {
      renderer.RequestFrames(true);
      // The lambda keeps a reference to the renderer and hands out a bare pointer to its pixels,
      // so the renderer must outlive the window's drawing. The version lets the window skip a
      // picture it has already shown.
      out.window->SetFrameSource([&renderer] {
        const engine::Framebuffer& f = renderer.Output();
        return SdlWindow::Frame{f.Width(), f.Height(), f.Pixels().data(), f.Version()};
      });
    }
  }
  if (out.window) {
    // One object serves both roles, so pointer and key input come from the same pass over the
    // window's events.
    store.Set<engine::PointerSource>(out.window);
    store.Set<engine::KeyboardSource>(out.window);
    // The keyboard samples the window's keys each frame; text fields read it only when it exists.
    engine::Keyboard::Get();
  }
  out.robot = std::make_shared<SimulatedRobot>();
  Services::Register<IBleCentral>(out.robot);
  out.permissions = std::make_shared<ScriptedPermissions>(31, "Desktop simulation / API-31");
  // Granted up front, so the app's requests for these meet permissions already given.
  for (const char* p :
       {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT",
        "android.permission.ACCESS_FINE_LOCATION", "android.permission.CAMERA", "android.permission.RECORD_AUDIO"})
    out.permissions->SetGranted(p, true);
  Services::Register<IRuntimePermissions>(out.permissions);
  out.audio = std::make_shared<engine::MixingAudioOutput>(48000, 2);
  store.Set<engine::AudioOutput>(out.audio);
  // The device pulls from the mixer created above. It exists even when no sound card opens; the
  // output stays registered either way.
  out.audioDevice = std::make_shared<SdlAudioDevice>(out.audio);
  Services::Register<IDeviceLocale>(std::make_shared<DesktopDeviceLocale>(options.language));
  // Kept in a variable because the data folder is needed for the preferences and the assets folder
  // for the pose feed further down.
  auto folders = std::make_shared<DesktopAppFolders>();
  Services::Register<IAppFolders>(folders);
  // The preferences live in the data folder too: one place holds everything the app keeps for the user.
  Services::Register<IPreferenceStore>(
      std::make_shared<SqlitePreferenceStore>(folders->DataFolder() / SqlitePreferenceStore::FileName));
  // Gallery and share sheet receive this lookup instead of calling getenv themselves; a name that
  // is not set gives null.
  auto environment = [](const char* name) -> const char* { return std::getenv(name); };
  Services::Register<IGallery>(std::make_shared<AlbumGallery>(environment));
  Services::Register<IShareSheet>(std::make_shared<DesktopShareSheet>(environment));
  Services::Register<IDeviceFacts>(std::make_shared<DesktopDeviceFacts>());
  out.camera = MakeCamera(options);
  Services::Register<ICameraCapture>(out.camera);
  // The recorder gets the very camera registered above, so it records the pictures the rest of the
  // app sees.
  out.videoRecorder = std::make_shared<VideoRecorder>(out.camera);
  Services::Register<VideoRecorder>(out.videoRecorder);
  out.poseFeed = MakePoseFeed(options, folders->AssetsFolder());
  Services::Register<IPoseTracker>(out.poseFeed);
  Services::Register<IWebRequests>(std::make_shared<CurlWebRequests>());
  Services::Register<IUrlOpener>(std::make_shared<DesktopUrlOpener>());
  return out;
}

}  // namespace platform
