/*
 * Installs the desktop platform into a test context and checks what its services then are: a
 * simulated robot behind the Bluetooth interface, permissions that are granted, a preference
 * database on disk, a pose feed and a camera. Services belong to the current context, so each test
 * creates its TestPlayer before it installs. Settings that can't be met are expected to fall back
 * to a working default and to log the reason.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/camera/TestPatternCamera.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/files/IAppFolders.h"
#include "platform/permissions/IRuntimePermissions.h"
#include "platform/pose/LandmarkRecording.h"
#include "platform/pose/PoseGenerator.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/LogWatcher.h"

TEST(DesktopPlatform, RegistersTheSimulatedRobotAsTheBluetoothCentralAndPermissionsThatGrantWhatTheAppAsks) {
  engine::TestPlayer player;
  platform::DesktopPlatform desktop = platform::InstallDesktopPlatform();
  ASSERT_NE(desktop.robot, nullptr);
  ASSERT_NE(desktop.permissions, nullptr);
  // Comparing addresses shows that the returned handle and the registered service are one object,
  // so what a test does through the handle reaches the code that uses the service.
  EXPECT_EQ(&platform::Services::Get<platform::IBleCentral>(), desktop.robot.get());
  EXPECT_EQ(&platform::Services::Get<platform::IRuntimePermissions>(), desktop.permissions.get());

  auto& permissions = platform::Services::Get<platform::IRuntimePermissions>();
  for (const char* p :
       {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT",
        "android.permission.ACCESS_FINE_LOCATION", "android.permission.CAMERA", "android.permission.RECORD_AUDIO"})
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(p)) << p;
  // Android 12, API level 31, is where the BLUETOOTH_SCAN and BLUETOOTH_CONNECT permissions asked
  // for above were introduced.
  EXPECT_EQ(permissions.SdkLevel(), 31);
  EXPECT_EQ(permissions.OperatingSystem(), "Desktop simulation / API-31");
  EXPECT_FALSE(permissions.IsEditor());
  EXPECT_EQ(permissions.RequestUserPermission("android.permission.POST_NOTIFICATIONS"),
            platform::PermissionAnswer::Granted)
      << "a desktop has no prompts to refuse";
}

TEST(DesktopPlatform, ThePreferenceStoreIsADatabaseInTheAppsDataFolder) {
  // A writable array, because mkdtemp replaces the six X characters in place with the name it
  // picked.
  char pattern[] = "/tmp/quor-desktop-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path home = pattern;
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text getenv returned. From here on the pointer serves
  // only to tell whether the variable was set at all.
  const std::string saved = before ? before : "";
  // Has to come before the install, which places the data folder under this directory.
  setenv("XDG_DATA_HOME", pattern, 1);
  {
    // The inner scope ends the platform and its context before the variable is put back and the
    // folder is deleted.
    engine::TestPlayer player;
    platform::DesktopPlatform desktop = platform::InstallDesktopPlatform();
    // The cast gives null both when no store is registered and when it is of another type, so the
    // assertion below covers both cases.
    auto* store =
        dynamic_cast<platform::SqlitePreferenceStore*>(platform::Services::Find<platform::IPreferenceStore>());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->File(), platform::Services::Get<platform::IAppFolders>().DataFolder() / "Preferences.sqlite");
    EXPECT_EQ(store->File(), home / "quor" / "Preferences.sqlite");
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetString("ProfileId", "1700000000"));
  }
  // A variable that was unset is removed again, not set to an empty text, so later tests find the
  // environment as it was.
  if (before)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  // Looked for after the store has gone, which shows that the file outlives it.
  EXPECT_TRUE(std::filesystem::exists(home / "quor" / "Preferences.sqlite"));
  std::filesystem::remove_all(home);
}

TEST(DesktopPlatform, TheRegisteredCentralReachesTheRobotThroughTheInterface) {
  // Frames of 0.01 s, so the limit of 100 steps below gives the robot one second of simulated time
  // to be found.
  engine::TestPlayer player(0.01);
  platform::DesktopPlatform desktop = platform::InstallDesktopPlatform();
  auto& central = platform::Services::Get<platform::IBleCentral>();
  std::string found;
  central.Initialize(
      true, false,
      [&] {
        // The scan starts from the callback of Initialize, so it begins only once the central has
        // reported back.
        central.ScanForPeripheralsWithServices(
            [&](const std::string& id, const std::string& name) { found = id + " " + name; });
      },
      nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return !found.empty(); }, 100)) << "the robot was never found";
  EXPECT_EQ(found, "SIM:QU:0R:00:00:01 QUOr");
}

TEST(DesktopPlatform, EachContextGetsItsOwnServicesAndNoneWithoutInstalling) {
  {
    engine::TestPlayer first;
    platform::InstallDesktopPlatform();
    EXPECT_NE(platform::Services::Find<platform::IBleCentral>(), nullptr);
  }
  // The first context has ended with its services. In this one nothing is installed, and the two
  // lookups differ: Find returns null, while Get throws.
  engine::TestPlayer second;
  EXPECT_EQ(platform::Services::Find<platform::IBleCentral>(), nullptr);
  testing_support::LogWatcher log;
  EXPECT_THROW(platform::Services::Get<platform::IRuntimePermissions>(), engine::InvalidOperationException);
}

namespace {

// Where the desktop feed's results come from, and how fast, by setting.
struct FeedCase {
  const char* name;
  // Runs before the install and may write files into the folder, which the test creates and
  // removes.
  std::function<void(platform::DesktopOptions&, const std::filesystem::path& folder)> set;
  // Decides two expectations: the type of the source, and the level of the logged text, which is
  // Info for a replay and Error for a fallback.
  bool replays;
  double perSecond;
  double latency;
  // Part of the expected log message, or null when the case expects none to be checked.
  const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FeedCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

class DesktopFeedSetting : public ::testing::TestWithParam<FeedCase> {};

TEST_P(DesktopFeedSetting, PicksTheFeedsSourceAndPace) {
  const FeedCase& c = GetParam();
  char pattern[] = "/tmp/pose-desktop-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;
  {
    engine::TestPlayer player;
    testing_support::LogWatcher log;
    platform::DesktopOptions options;
    options.window = false;
    // The replay file must be in place before the install, which opens it while choosing the
    // source.
    c.set(options, folder);
    platform::DesktopPlatform desktop = platform::InstallDesktopPlatform(options);
    ASSERT_NE(desktop.poseFeed, nullptr);
    EXPECT_EQ(&platform::Services::Get<platform::IPoseTracker>(), desktop.poseFeed.get());
    const platform::LandmarkFeedSettings& settings = desktop.poseFeed->Settings();
    EXPECT_EQ(settings.pacing, platform::LandmarkFeedSettings::Pacing::Clocked);
    EXPECT_EQ(settings.resultsPerSecond, c.perSecond);
    EXPECT_EQ(settings.latencySeconds, c.latency);
    const platform::ILandmarkSource* source = desktop.poseFeed->Source().get();
    // Both casts are checked, so a source of some third type fails whichever way the case is set.
    EXPECT_EQ(dynamic_cast<const platform::LandmarkRecording*>(source) != nullptr, c.replays);
    EXPECT_EQ(dynamic_cast<const platform::PoseGenerator*>(source) != nullptr, !c.replays);
    if (c.logged) {
      EXPECT_TRUE(log.Has(c.replays ? engine::LogLevel::Info : engine::LogLevel::Error, c.logged));
    }
    // The shipped model files are the feed's own.
    EXPECT_EQ(desktop.poseFeed->Initialize({"pose_detection.bytes", "pose_landmark_full.bytes"}),
              std::vector<std::string>{});
  }
  std::filesystem::remove_all(folder);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores. The last case asks for a rate of 0, which is refused: the feed runs with the
// default 30 results a second and 0.03 s of latency.
INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopFeedSetting,
    ::testing::Values(
        FeedCase{"TheGeneratorAtThirtyResultsASecondWithThirtyMillisecondsByDefault",
                 [](platform::DesktopOptions&, const std::filesystem::path&) {}, false, 30, 0.03, nullptr},
        FeedCase{"AReplayFileAtAPaceOfItsOwn",
                 [](platform::DesktopOptions& o, const std::filesystem::path& folder) {
                   platform::PoseGenerator generator(platform::PoseGenerator::Script("turn"));
                   std::vector<platform::PoseResult> results;
                   // The two results lie a thirtieth of a second apart in microseconds, while the
                   // case asks for 15 a second. The expected pace can thus come only from the
                   // options, not from the recording.
                   for (std::int64_t at : {0, 33333}) {
                     results.push_back(generator.ResultAt(at));
                     results.back().timestampUs = at;
                   }
                   platform::LandmarkRecording(std::move(results)).Save(folder / "turn.txt");
                   o.poseReplayFile = folder / "turn.txt";
                   o.poseResultsPerSecond = 15;
                   o.poseLatencySeconds = 0.1;
                 },
                 true, 15, 0.1, "replays"},
        FeedCase{"AReplayFileThatCannotBeReadIsToldAndTheGeneratorRuns",
                 [](platform::DesktopOptions& o, const std::filesystem::path& folder) {
                   // The stream is a temporary that closes at the end of this statement, so the
                   // text is on disk before the install reads it. The file exists and can be
                   // opened, so this case tests a parsing failure, unlike the missing file below.
                   std::ofstream(folder / "bad.txt") << "quor-landmarks 1\n0 1 -\n";
                   o.poseReplayFile = folder / "bad.txt";
                 },
                 false, 30, 0.03, "bad.txt"},
        FeedCase{"AMissingReplayFileIsToldAndTheGeneratorRuns",
                 [](platform::DesktopOptions& o, const std::filesystem::path& folder) {
                   o.poseReplayFile = folder / "none.txt";
                 },
                 false, 30, 0.03, "none.txt"},
        FeedCase{"APaceThatCannotBeIsToldAndTheDefaultsRun",
                 [](platform::DesktopOptions& o, const std::filesystem::path&) { o.poseResultsPerSecond = 0; }, false,
                 30, 0.03, "rate above 0"}),
    [](const ::testing::TestParamInfo<FeedCase>& param) { return std::string(param.param.name); });

}  // namespace

TEST(DesktopPlatform, TheCameraIsTheFrontFacingTestPatternUnlessAV4l2CameraIsThere) {
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  platform::DesktopOptions options;
  options.window = false;
  {
    // The scope ends the first platform before the second one is installed into the same context.
    platform::DesktopPlatform desktop = platform::InstallDesktopPlatform(options);
    EXPECT_EQ(&platform::Services::Get<platform::ICameraCapture>(), desktop.camera.get());
    ASSERT_NE(dynamic_cast<platform::TestPatternCamera*>(desktop.camera.get()), nullptr);
    EXPECT_TRUE(desktop.camera->CurrentDevice()->isFrontFacing);
    EXPECT_EQ(desktop.camera->FrameRate(), 30);
    // The video recorder is registered beside the camera it records.
    EXPECT_EQ(&platform::Services::Get<platform::VideoRecorder>(), desktop.videoRecorder.get());
  }
  options.camera = platform::DesktopOptions::Camera::V4l2;
  // No device has this path, so asking for V4L2 must give the test pattern again, with a warning
  // that names the path.
  options.cameraDevice = "/dev/quor-no-such-camera";
  platform::DesktopPlatform desktop = platform::InstallDesktopPlatform(options);
  EXPECT_NE(dynamic_cast<platform::TestPatternCamera*>(desktop.camera.get()), nullptr);
  EXPECT_TRUE(log.HasWarning("No V4L2 camera /dev/quor-no-such-camera was found; the test pattern stands in for it."));
}
