#include "app/robot/control/AIStatusException.h"
#include "platform/permissions/IRuntimePermissions.h"
#include "platform/MainThread.h"
#include "tests/app/robot/pose/PoseFixture.h"

namespace pose_tests {
namespace {

class PoseDriverThreadTest : public PoseScene {};

TEST_F(PoseDriverThreadTest, StartAndStopRaiseTheirEventsOnceThroughTheFacade) {
  Build();
  player.Step();
  int ready = 0, exits = 0;
  auto onReady = control->OnAIReady().Connect([&] { ++ready; });
  auto onExit = control->OnTPoseExit().Connect([&] { ++exits; });
  EXPECT_FALSE(control->IsRunning());
  auto started = control->StartAIAsync();
  Await(started);
  ASSERT_TRUE(started.Result());
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(control->IsRunning());
  EXPECT_TRUE(log.HasInfo("AI starting"));
  EXPECT_TRUE(log.HasInfo("AI started"));
  // The graph ran with its declared defaults.
  const auto& packets = graph->SidePackets();
  // A missing key makes at() throw and a packet of another type makes std::get throw, so a renamed
  // or retyped side packet fails the test as surely as a wrong value.
  EXPECT_EQ(std::get<int>(packets.at("model_complexity")), 1);
  EXPECT_TRUE(std::get<bool>(packets.at("smooth_landmarks")));
  EXPECT_TRUE(std::get<bool>(packets.at("enable_segmentation")));
  EXPECT_TRUE(std::get<bool>(packets.at("smooth_segmentation")));
  EXPECT_EQ(std::get<int>(packets.at("input_rotation")), 0);
  EXPECT_FALSE(std::get<bool>(packets.at("input_horizontally_flipped")));
  EXPECT_TRUE(std::get<bool>(packets.at("input_vertically_flipped")));
  EXPECT_TRUE(log.HasInfo("Min Detection Confidence = 0.8"));
  EXPECT_TRUE(log.HasInfo("Min Tracking Confidence = 0.8"));
  // IsRunning holds as soon as the start completes, while IsTracking is only expected after a few
  // more frames.
  player.Step(3);
  EXPECT_TRUE(control->IsTracking());

  // A start during a running session does not throw: the task comes back already faulted, so no
  // frame is stepped before the check.
  auto again = control->StartAIAsync();
  ASSERT_TRUE(again.IsFaulted());
  EXPECT_EQ(Error(again), "Tried to start AI session while already in progress");

  control->StopAI();
  // No frame passes between the stop and these checks, so the event, the camera and the feed must
  // all have been dealt with inside StopAI itself.
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(control->IsRunning());
  EXPECT_FALSE(camera->IsRunning());
  EXPECT_FALSE(feed->IsRunning());
  EXPECT_TRUE(log.HasInfo("AI stopped"));
  // Unlike a repeated start, a repeated stop throws straight to the caller. The inner catch
  // compares the message and rethrows, because EXPECT_THROW checks only the type.
  EXPECT_THROW(
      {
        try {
          control->StopAI();
        } catch (const quor::AIStatusException& e) {
          EXPECT_STREQ(e.what(), "Tried to stop AI session when already not in progress");
          throw;
        }
      },
      quor::AIStatusException);
}

TEST_F(PoseDriverThreadTest, AStartAskedForWhileAnotherWaitsJoinsIt) {
  Build();
  player.Step();
  int ready = 0;
  auto onReady = control->OnAIReady().Connect([&] { ++ready; });
  auto first = control->StartAIAsync();
  // The first start must still be pending after these two frames, otherwise the second call would
  // meet a running session instead of a start to join.
  player.Step(2);
  auto second = driver->StartAI();
  Await(first);
  Await(second);
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result());
  EXPECT_EQ(ready, 1);
  int starts = 0;
  for (const auto& e : log.Entries()) starts += e.message == "AI starting";
  EXPECT_EQ(starts, 1);
}

// A user who takes a while to answer the camera prompt (here two seconds).
class SlowUser final : public platform::IRuntimePermissions {
 public:
  explicit SlowUser(bool grants) : grants_(grants) {}
  bool IsEditor() const override { return false; }
  bool HasUserAuthorizedPermission(const std::string&) const override { return granted_; }
  platform::PermissionAnswer RequestUserPermission(const std::string&) override {
    return platform::PermissionAnswer::AskAgain;
  }
  // The answer comes from a later frame, so the list and the callbacks are copied into the lambda.
  // It also holds a bare this, so the object has to outlive the two seconds. granted_ is set
  // before the callbacks run, so one that asks HasUserAuthorizedPermission again sees the new
  // answer.
  void RequestUserPermissions(const std::vector<std::string>& permissions, Callbacks callbacks) override {
    ++prompts;
    platform::RunLater(2.0, [this, permissions, callbacks] {
      granted_ = grants_;
      for (const auto& p : permissions) (grants_ ? callbacks.granted : callbacks.denied)(p);
    });
  }
  int SdkLevel() const override { return 31; }
  std::string OperatingSystem() const override { return "test"; }
  int prompts = 0;

 private:
  // The answer the user will give; granted_ is what the system reports, and stays false until the
  // prompt is answered.
  bool grants_;
  bool granted_ = false;
};

TEST_F(PoseDriverThreadTest, AFirstTimeUserWhoGrantsTheCameraAfterAWhileStillGetsTracking) {
  auto user = std::make_shared<SlowUser>(true);
  platform::Services::Register<platform::IRuntimePermissions>(user);
  Build();
  player.Step();
  auto started = control->StartAIAsync();
  Await(started);
  EXPECT_TRUE(started.Result());
  EXPECT_EQ(user->prompts, 1);
  EXPECT_FALSE(log.HasWarning("Not permitted to use Camera"));
}

TEST_F(PoseDriverThreadTest, ARefusedCameraFailsTheStartWithTheSourcesErrorAndLeavesNothingRunning) {
  platform::Services::Register<platform::IRuntimePermissions>(std::make_shared<SlowUser>(false));
  Build();
  player.Step();
  int ready = 0;
  auto onReady = control->OnAIReady().Connect([&] { ++ready; });
  auto started = control->StartAIAsync();
  Await(started);
  // A refusal arrives as a faulted task, not as a result of false.
  ASSERT_TRUE(started.IsFaulted());
  EXPECT_EQ(Error(started), "Not permitted to access cameras");
  EXPECT_TRUE(log.HasWarning("Not permitted to use Camera"));
  EXPECT_FALSE(driver->Playing());
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(camera->IsRunning());
  EXPECT_FALSE(feed->IsRunning());
}

// A camera that starts but never delivers a picture.
class SilentCamera final : public platform::ICameraCapture {
 public:
  std::optional<platform::CameraDevice> CurrentDevice() const override { return platform::CameraDevice{"mute", false}; }
  void Play() override { running = true; }
  void Stop() override { running = false; }
  bool IsRunning() const override { return running; }
  float FrameRate() const override { return 30; }
  std::shared_ptr<engine::Texture> CurrentTexture() const override { return nullptr; }
  // Nothing in this class raises the event, and Play still makes IsRunning true, so only the
  // absence of pictures shows that something is wrong.
  engine::Event<const platform::CameraImage&>& OnImage() override { return event; }
  bool running = false;
  engine::Event<const platform::CameraImage&> event;
};

// A start failure the pipeline only logs still reaches the caller, with its error or a time-out.
struct StartFailure {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Runs before Build, so it can still replace services or change the feed settings.
  std::function<void(PoseScene&)> arrange;
  bool withCamera;
  std::string error;
  // Null means that no log entry is expected and the start has to end by the time limit.
  const char* logged;
};

class StartFailureThreadTest : public PoseScene, public ::testing::WithParamInterface<StartFailure> {
 public:
  void SetModels(std::filesystem::path folder) { feedSettings.assetsFolder = std::move(folder); }
};

TEST_P(StartFailureThreadTest, TheStartFailsWithTheErrorAndLeavesNothingRunning) {
  const StartFailure& c = GetParam();
  c.arrange(*this);
  Build(c.withCamera);
  player.Step();
  const double began = player.Clock().Now();
  auto started = control->StartAIAsync();
  Await(started);
  ASSERT_TRUE(started.IsFaulted());
  EXPECT_EQ(Error(started), c.error);
  if (c.logged) {
    EXPECT_TRUE(log.HasError(c.logged));
  } else {
    // With kStartTimeoutSeconds at 10, a failure between 9.8 and 10.2 s on the player's clock
    // passes; an earlier one would mean something other than the limit ended the start.
    EXPECT_NEAR(player.Clock().Now() - began, quor::AIcontroller::kStartTimeoutSeconds, 0.2);
  }
  EXPECT_FALSE(driver->Playing());
  EXPECT_FALSE(feed->IsRunning());
  // Asks the registered service, since one of the cases replaces the capture with a SilentCamera.
  EXPECT_FALSE(platform::Services::Get<platform::ICameraCapture>().IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartFailureThreadTest,
    ::testing::Values(
        StartFailure{"ModelFilesMissing",
                     [](PoseScene& scene) {
                       // The cast holds because the test passes itself to arrange. The case relies
                       // on this folder not holding the model files.
                       static_cast<StartFailureThreadTest&>(scene).SetModels(std::filesystem::temp_directory_path() /
                                                                             "quor-no-models");
                     },
                     true, "Failed to prepare dependent assets", "Failed to prepare an asset"},
        StartFailure{"NoCameraComponent", [](PoseScene&) {}, false, "Failed to start ImageSource, exiting...",
                     "Failed to start ImageSource, exiting..."},
        StartFailure{"ACameraThatNeverDelivers",
                     [](PoseScene&) {
                       // The time limit wins only while frames last longer than about 5 ms, so
                       // that the source's wait of 2001 frames exceeds 10 s.
                       platform::Services::Register<platform::ICameraCapture>(std::make_shared<SilentCamera>());
                     },
                     true, "Pose tracking did not start within 10 s: the camera or the pose graph did not come up",
                     nullptr}),
    [](const ::testing::TestParamInfo<StartFailure>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pose_tests

namespace pose_tests {
namespace {

TEST_F(PoseDriverThreadTest, EveryStartOfTheCameraSourceKeepsOneSubscriptionToItsPictures) {
  StartTracking();
  EXPECT_EQ(camera->OnImage().SubscriberCount(), 1u);
  for (int i = 0; i < 3; ++i) {
    driver->StopAI();
    auto again = driver->StartAI();
    Await(again);
    // Ends the test here if a restart failed, before the next round stops a session that never
    // began.
    ASSERT_TRUE(again.IsCompletedSuccessfully());
  }
  // Four starts have happened by now, so a start that added a subscription without the old one
  // going away would show 4.
  EXPECT_EQ(camera->OnImage().SubscriberCount(), 1u);
}

TEST_F(PoseDriverThreadTest, ACameraThatNeverDeliversFailsTheStartWithFailedToStartCamrigWhenItsWaitEndsFirst) {
  // At a thousand frames a second the source's wait of 2001 frames ends well before the 10 s limit.
  player.FrameSeconds(0.001);
  platform::Services::Register<platform::ICameraCapture>(std::make_shared<SilentCamera>());
  Build();
  player.Step();
  auto started = control->StartAIAsync();
  ASSERT_TRUE(player.StepUntil([&] { return started.IsCompleted(); }, 5000)) << "the start never completed";
  ASSERT_TRUE(started.IsFaulted());
  // 2001 frames of 1 ms are about 2 s, so the same silent camera that runs into the time limit
  // above now yields the source's own error.
  EXPECT_EQ(Error(started), "Failed to start Camrig");
  EXPECT_TRUE(log.HasError("Failed to start Camrig"));
  EXPECT_FALSE(driver->Playing());
  EXPECT_FALSE(feed->IsRunning());
}

}  // namespace
}  // namespace pose_tests
