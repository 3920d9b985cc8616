#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/World.h"
#include "platform/ffmpeg/MediaProbe.h"
#include "tests/app/robot/recording/GestureFixture.h"

namespace recording_tests {
namespace {

// The recorder filming with the real ffmpeg program (so its encoder thread runs), on a short hold of
// 1 s and a lock-out of 1.5 s, so that a whole recording lasts a few seconds.
class GestureRecordingThreadTest : public GestureScene {
 protected:
  void OpenFilming(std::vector<platform::PoseKeyframe> keyframes) {
    Open(std::move(keyframes), [](quor::ManagedGestureRecorder& r) {
      r.fields.startTPoseTime = 1.0f;
      r.fields.tPoseDisableTime = 1.5f;
      r.fields.recordingsFolder = "Takes";
    });
  }

  // Opens on a person who never makes the T-pose, sets up, and starts a recording by hand.
  void StartByHand() {
    OpenFilming({ArmsDown(0)});
    SetUpRecorder();
    gesture->StartRecording();
    ASSERT_TRUE(player.StepUntil([this] { return started == 1; }, 60)) << "the recording never started";
  }

  // Waits for this many reports (30 s watchdog).
  bool AwaitEnded(std::size_t count) {
    return player.RunUntil([&] { return ended.size() >= count; }, 30.0);
  }

  fs::path Takes() const { return VideoFolder() / "Takes"; }
};

TEST_F(GestureRecordingThreadTest, TwoFullHoldsStartAndEndARecordingThatYieldsItsUserActionAndAVideoOfItsLength) {
  // The person makes the T-pose at 0.8 s and holds it through the start, the lock-out and the
  // second hold, then lowers the arms before a third hold could complete.
  OpenFilming({ArmsDown(0), ArmsDown(0.5), TPose(0.8), TPose(5.5), ArmsDown(6.0)});
  SetUpRecorder(platform::RecorderAudioMode::Microphone);
  EXPECT_EQ(videos->AudioMode(), platform::RecorderAudioMode::Microphone);
  ASSERT_TRUE(player.StepUntil([this] { return started == 1; }, 600)) << "the first hold never started";
  EXPECT_TRUE(gesture->IsRecording());
  EXPECT_TRUE(control->IsMirroring());
  EXPECT_TRUE(control->IsRecording());
  EXPECT_TRUE(videos->IsRecording());
  ASSERT_TRUE(player.StepUntil([this] { return !gesture->IsRecording(); }, 600)) << "the second hold never ended it";
  const float recorded = gesture->RecordingTime();
  EXPECT_GT(recorded, 2.4f);
  EXPECT_FALSE(control->IsRecording());
  EXPECT_FALSE(control->IsMirroring());
  ASSERT_TRUE(AwaitEnded(1)) << "the video was never reported";
  player.StepSeconds(2);

  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(discarded, 0);
  const quor::RecordingResult& result = ended[0];
  const auto actions = storage->RetrieveUserActions();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(result.actionId, actions[0].Id());
  EXPECT_EQ(fs::path(result.videoPath).parent_path(), Takes());
  EXPECT_EQ(result.videoWidth, 160);
  EXPECT_EQ(result.videoHeight, 120);
  const platform::MediaInfo info = platform::MediaProbe::Probe(result.videoPath);
  EXPECT_NEAR(info.durationSeconds, recorded, 2.0 / 30.0);
  EXPECT_EQ(info.width, 160);
  EXPECT_EQ(info.height, 120);
}

// How a running recording is thrown away.
struct ThrowAway {
  const char* name;
  bool close;
};

void PrintTo(const ThrowAway& c, std::ostream* os) { *os << c.name; }

class ThrownAwayThreadTest : public GestureRecordingThreadTest, public testing::WithParamInterface<ThrowAway> {};

TEST_P(ThrownAwayThreadTest, ARecordingThrownAwayLeavesNoVideoAndNoUserAction) {
  StartByHand();
  Run(1.0);
  if (GetParam().close) {
    gesture->CloseRecorder();
    EXPECT_FALSE(gesture->IsCameraRunning());
    EXPECT_FALSE(camera->IsRunning());
    EXPECT_FALSE(control->IsRunning());
  } else {
    gesture->DiscardRecording();
    EXPECT_TRUE(gesture->IsCameraRunning());
  }
  EXPECT_FALSE(gesture->IsRecording());
  EXPECT_FALSE(control->IsRecording());
  EXPECT_FALSE(control->IsMirroring());
  EXPECT_EQ(discarded, 1);
  ASSERT_TRUE(AwaitVideosSettled(0)) << "the video was not deleted";
  player.StepSeconds(2);
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(storage->RetrieveUserActions().empty());
  EXPECT_TRUE(FilesEndingIn(".quor").empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ThrownAwayThreadTest,
                         testing::Values(ThrowAway{"a discard", false}, ThrowAway{"a close", true}));

TEST_F(GestureRecordingThreadTest, ARecorderDestroyedWhileFilmingLeavesNoVideoBehind) {
  StartByHand();
  Run(0.5);
  engine::Destroy(gesture->GetSceneObject());
  gesture = nullptr;
  ASSERT_TRUE(AwaitVideosSettled(0)) << "the video of the destroyed recorder was kept";
  EXPECT_TRUE(ended.empty());
}

TEST_F(GestureRecordingThreadTest, EachCompletionIsMatchedToItsOwnRecordingWhenTheyOverlap) {
  StartByHand();
  Run(0.5);
  gesture->EndRecording();
  const auto firstActions = storage->RetrieveUserActions();
  ASSERT_EQ(firstActions.size(), 1u);
  // The next recording starts in the same frame, before the first video can have been finished.
  gesture->StartRecording();
  ASSERT_TRUE(player.StepUntil([this] { return started == 2; }, 60));
  ASSERT_TRUE(AwaitEnded(1)) << "the first video was never reported";
  Run(0.5);
  // The first video's end leaves the running recording alone.
  EXPECT_TRUE(gesture->IsRecording());
  EXPECT_TRUE(videos->IsRecording());
  EXPECT_EQ(ended[0].actionId, firstActions[0].Id());
  const std::string firstVideo = ended[0].videoPath;
  gesture->EndRecording();
  // A third recording is discarded before the second video has ended: the kept one stays.
  gesture->StartRecording();
  ASSERT_TRUE(player.StepUntil([this] { return started == 3; }, 60));
  Run(0.25);
  gesture->DiscardRecording();
  ASSERT_TRUE(AwaitEnded(2)) << "the second video was never reported";
  ASSERT_TRUE(AwaitVideosSettled(2));
  player.StepSeconds(2);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_NE(ended[1].videoPath, firstVideo);
  EXPECT_NE(ended[1].actionId, ended[0].actionId);
  EXPECT_TRUE(fs::exists(firstVideo));
  EXPECT_TRUE(fs::exists(ended[1].videoPath));
  EXPECT_EQ(storage->RetrieveUserActions().size(), 2u);
}

TEST_F(GestureRecordingThreadTest, AStartTheFacadeRefusesStopsAndDeletesItsVideo) {
  // Tracking is off, so the facade refuses to mirror once the video has begun.
  OpenFilming({ArmsForward(0)});
  cameraCapture->StartRunning();
  player.Step(3);
  gesture->StartRecording();
  ASSERT_TRUE(videos->IsRecording());
  player.Step();
  EXPECT_TRUE(log.HasError("the recording could not start"));
  EXPECT_FALSE(videos->IsRecording());
  EXPECT_FALSE(gesture->IsRecording());
  EXPECT_EQ(started, 0);
  ASSERT_TRUE(AwaitVideosSettled(0)) << "the video of the refused start was kept";
  EXPECT_TRUE(ended.empty());
}

TEST_F(GestureRecordingThreadTest, AnEndWithoutSamplesEndsAsADiscardAndPassesTheErrorOn) {
  // The tracker sees nobody: the facade's recording gets no samples.
  source = std::make_shared<pose_tests::FunctionSource>([](std::int64_t t) {
    platform::PoseResult nobody;
    nobody.timestampUs = t;
    return nobody;
  });
  StartByHand();
  Run(0.5);
  EXPECT_THROW(gesture->EndRecording(), engine::InvalidOperationException);
  EXPECT_FALSE(gesture->IsRecording());
  EXPECT_FALSE(control->IsRecording());
  EXPECT_FALSE(control->IsMirroring());
  EXPECT_FALSE(videos->IsRecording());
  EXPECT_EQ(discarded, 1);
  ASSERT_TRUE(AwaitVideosSettled(0)) << "the video was not deleted";
  player.StepSeconds(2);
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(storage->RetrieveUserActions().empty());
}

TEST_F(GestureRecordingThreadTest, ACloseDuringTheSetUpCancelsItAndTheTrackingItStarted) {
  OpenFilming({ArmsForward(0)});
  gesture->SetupRecorder();
  gesture->CloseRecorder();
  // The set-up waits for the same start of the tracker as this.
  auto tracking = control->StartAIAsync();
  Await(tracking);
  player.Step(2);
  EXPECT_FALSE(gesture->IsCameraRunning());
  EXPECT_FALSE(camera->IsRunning());
  EXPECT_FALSE(control->IsRunning());
  // A new set-up works again.
  SetUpRecorder();
}

TEST_F(GestureRecordingThreadTest, AnEncoderThatDiesEndsTheRecordingCleanly) {
  StartByHand();
  Run(0.5);
  ASSERT_TRUE(videos->EncoderPid());
  ::kill(*videos->EncoderPid(), SIGKILL);
  ASSERT_TRUE(player.RunUntil([this] { return discarded == 1; }, 30.0)) << "the failure never ended the recording";
  EXPECT_TRUE(log.HasError("failed"));
  EXPECT_FALSE(gesture->IsRecording());
  EXPECT_FALSE(control->IsRecording());
  EXPECT_FALSE(control->IsMirroring());
  EXPECT_TRUE(storage->RetrieveUserActions().empty());
  EXPECT_TRUE(Videos().empty());
  // The next recording films again.
  gesture->StartRecording();
  ASSERT_TRUE(player.StepUntil([this] { return started == 2; }, 60));
  EXPECT_TRUE(videos->IsRecording());
}

}  // namespace
}  // namespace recording_tests
