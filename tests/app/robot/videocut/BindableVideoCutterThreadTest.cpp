#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/robot/RecordingResult.h"
#include "engine/core/Exceptions.h"
#include "tests/app/robot/videocut/CutterFixture.h"

namespace videocut_tests {
namespace {

// The robot's servos move in steps of 8.5 degrees and a channel is resent only after it moved by
// more than 12 (see the replay tests); a change reaches the robot within the write pacing.
constexpr float kServoSlack = 4.25f + 12.0f;
constexpr double kSettle = 0.02 + 0.12 + 0.02 + 0.02;

// The front with the four-second clip loaded together with the user action recorded beside it,
// stored under "7".
class BindableVideoCutterThreadTest : public CutterScene {
 protected:
  BindableVideoCutterThreadTest() : CutterScene(2) {}
  void SetUp() override {
    auto take = robot_link_tests::Sweep("7", kTakeSeconds);
    storage->SaveUserAction(take);
    endedConnection =
        robotObject->GetComponent<quor::UserActionController>()->OnPlayEnded().Connect([this](const std::string& id) {
          ended.push_back({id, Now()});
        });
    video.actionId = "7";
    video.videoPath = Clips::main.string();
    front->Load(video);
    ASSERT_TRUE(player.RunUntil([this] { return !front->IsLoading(); }, 20.0));
    ASSERT_EQ(front->LoadError(), "");
    Video().Muted(true);
  }

  quor::IQuorControl& Control() { return *control; }

  struct Ended {
    std::string id;
    double at;
  };
  quor::RecordingResult video;
  std::vector<Ended> ended;
  engine::ScopedConnection endedConnection;
};

TEST_F(BindableVideoCutterThreadTest, ALoadedRecordingHasItsActionAndTheFacadesMirrorChoiceAndReportsTheSpan) {
  EXPECT_TRUE(front->HasQuorAction());
  EXPECT_EQ(front->QuorActionId(), "7");
  EXPECT_EQ(front->Mirrored(), Control().MirrorMovement());
  EXPECT_FALSE(front->IsEdited());
  EXPECT_NEAR(front->Duration(), 4.0f, 0.05f);
  EXPECT_FALSE(front->IsPlaying());

  std::vector<std::string> changed;
  auto connection = front->PropertyChanged.Connect(
      [&](Lumard::Binding::IBindingNotify*, const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
        changed.push_back(std::string(e.PropertyName));
      });
  range->SetValues(0.25f, 0.75f);
  player.Step();
  EXPECT_TRUE(front->IsEdited());
  EXPECT_NEAR(front->Duration(), 2.0f, 0.03f);
  EXPECT_NE(std::find(changed.begin(), changed.end(), "IsEdited"), changed.end());
  EXPECT_NE(std::find(changed.begin(), changed.end(), "Duration"), changed.end());
  // A reset selects the whole clip again.
  front->ResetVideo();
  player.Step();
  EXPECT_FALSE(front->IsEdited());
  EXPECT_NEAR(cutter->CurrentTime(), 0.0, 1e-9);

  for (const char* blank : {"", "  ", "\t"}) {
    front->SetQuorAction(blank);
    EXPECT_FALSE(front->HasQuorAction()) << '"' << blank << '"';
  }
}

// With the selection at a quarter to three quarters of the clip, the robot replays the same part of
// the action: from 1 s of it, with 1 s cut at the end.
TEST_F(BindableVideoCutterThreadTest, PlayReplaysTheSelectedPartOfTheActionOnTheRobotAlongWithTheVideo) {
  range->SetValues(0.25f, 0.75f);
  player.Step();
  const double start = Now();
  front->Play();
  EXPECT_TRUE(cutter->IsPlaying());
  EXPECT_NEAR(cutter->CurrentTime(), 1.0, 1e-5);
  EXPECT_TRUE(Control().IsSimulating());
  ASSERT_TRUE(player.StepUntil([this] { return !ended.empty(); }, 300));
  EXPECT_EQ(ended[0].id, "7");
  EXPECT_NEAR(ended[0].at - start, 2.0, 0.06);
  // The video stopped at the same end and went back to the selection start.
  player.Step();
  EXPECT_FALSE(cutter->IsPlaying());
  EXPECT_FALSE(front->IsPlaying());

  // The first servo positions the robot received show the action at 1 s, not at its start.
  const auto frames = FramesSince(start + kSettle);
  ASSERT_FALSE(frames.empty());
  for (const auto& [at, state] : frames) {
    const auto t = static_cast<float>(at - start);
    if (t > 0.5f) break;
    const float newest = 90.0f - TakePitch(1.0f + t);
    const float oldest = 90.0f - TakePitch(1.0f + std::max(0.0f, t - static_cast<float>(kSettle)));
    EXPECT_GE(state.servoAngles[1], std::min(oldest, newest) - kServoSlack) << t;
    EXPECT_LE(state.servoAngles[1], std::max(oldest, newest) + kServoSlack) << t;
    EXPECT_NEAR(state.servoAngles[2], 90.0f - robot_link_tests::kHeldPitch, 4.25f) << t;
  }
  // At the action's own start the arm would stand 30 degrees away from that.
  EXPECT_GT(std::abs(frames.front().second.servoAngles[1] - (90.0f - TakePitch(0.0f))), 20.0f);
}

TEST_F(BindableVideoCutterThreadTest, PausingTheVideoStopsTheRobotAtTheNextFrame) {
  front->Play();
  player.StepSeconds(0.5);
  ASSERT_TRUE(front->IsPlaying());
  ASSERT_TRUE(Control().IsSimulating());
  buttons->PlayMedia();  // the play button pauses the video
  EXPECT_FALSE(cutter->IsPlaying());
  player.Step();
  EXPECT_FALSE(front->IsPlaying());
  EXPECT_FALSE(Control().IsSimulating());
  ASSERT_EQ(ended.size(), 1u);

  front->Play();
  player.StepSeconds(0.3);
  front->PlayStop();
  EXPECT_FALSE(cutter->IsPlaying());
  EXPECT_NEAR(cutter->CurrentTime(), 0.0, 1e-9);
  player.Step();
  EXPECT_FALSE(Control().IsSimulating());
}

// Toggling the mirror choice while playing stops video and robot; the next play swaps the arms.
TEST_F(BindableVideoCutterThreadTest, TogglingMirroredWhilePlayingStopsBothAndTheNextPlayUsesTheNewChoice) {
  ASSERT_FALSE(front->Mirrored());
  front->Play();
  player.StepSeconds(0.5);
  ASSERT_TRUE(Control().IsSimulating());
  front->ToggleMirrored();
  EXPECT_TRUE(front->Mirrored());
  EXPECT_FALSE(cutter->IsPlaying());
  player.Step();
  EXPECT_FALSE(Control().IsSimulating());
  player.StepSeconds(0.5);

  const double start = Now();
  front->Play();
  player.StepSeconds(0.5);
  const auto frames = FramesSince(start + kSettle);
  ASSERT_FALSE(frames.empty());
  // Swapped, the held arm shows on the other shoulder's servo.
  EXPECT_NEAR(frames.back().second.servoAngles[1], 90.0f - robot_link_tests::kHeldPitch, 4.25f);
}

// The play button's robot variant replays the developer panel's action from the video's place in
// the selection to the selection's end; pressed again while playing, it stops video and robot.
TEST_F(BindableVideoCutterThreadTest, ThePlayButtonWithTheRobotReplaysThePanelsActionFromTheVideosPlace) {
  // Until the panel has recorded something, only the video plays.
  buttons->PlayMediaWithQuor();
  EXPECT_TRUE(cutter->IsPlaying());
  EXPECT_FALSE(Control().IsSimulating());
  EXPECT_TRUE(log.HasWarning("no user action to play along with the video"));
  buttons->PlayMedia();
  ASSERT_FALSE(cutter->IsPlaying());

  range->SetValues(0.25f, 0.75f);
  timeSlider->Value(0.5f);  // the user drags the time slider half a second into the selection
  player.Step();
  panel->currentActionId = "7";
  const double start = Now();
  buttons->PlayMediaWithQuor();
  EXPECT_TRUE(cutter->IsPlaying());
  EXPECT_NEAR(cutter->CurrentTime(), 1.5, 1e-5);
  EXPECT_TRUE(Control().IsSimulating());
  ASSERT_TRUE(player.StepUntil([this] { return !ended.empty(); }, 300));
  EXPECT_EQ(ended[0].id, "7");
  EXPECT_NEAR(ended[0].at - start, 1.5, 0.06);  // from 1.5 s of the action to 1 s before its end
  const auto frames = FramesSince(start + kSettle);
  ASSERT_FALSE(frames.empty());
  const float t = static_cast<float>(frames.front().first - start);
  EXPECT_NEAR(frames.front().second.servoAngles[1], 90.0f - TakePitch(1.5f + t), kServoSlack + 4.25f);

  player.StepSeconds(0.5);
  buttons->PlayMediaWithQuor();
  player.StepSeconds(0.3);
  ASSERT_TRUE(Control().IsSimulating());
  buttons->PlayMediaWithQuor();
  EXPECT_FALSE(cutter->IsPlaying());
  EXPECT_FALSE(Control().IsSimulating());
  EXPECT_TRUE(log.HasInfo("Video stopped"));
}

// The bounds to save shift by the offset, which is limited so that the span stays inside the clip.
TEST_F(BindableVideoCutterThreadTest, TheBoundsToSaveShiftByTheOffsetWithinTheClip) {
  struct Case {
    float low, high, offset;
    float start, end;  // seconds
  };
  const float d = static_cast<float>(cutter->Duration());
  const Case cases[] = {
      {0.1f, 0.5f, 0.0f, 0.1f * d, 0.5f * d},
      {0.1f, 0.5f, 0.2f, 0.1f * d + 0.2f, 0.5f * d + 0.2f},
      {0.1f, 0.5f, -1.0f, 0.0f, 0.5f * d - 0.1f * d},          // back at most to 0
      {0.25f, 0.875f, 1.0f, 0.25f * d + (d - 0.875f * d), d},  // on at most to the end
      {0.25f, 0.875f, -0.2f, 0.25f * d - 0.2f, 0.875f * d - 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " " << c.high << " " << c.offset);
    front->ResetVideo();
    range->SetValues(c.low, c.high);
    float start = -1, end = -1;
    front->GetSaveActionParams(start, end, c.offset);
    EXPECT_NEAR(start, c.start, 1e-5);
    EXPECT_NEAR(end, c.end, 1e-5);
  }
}

TEST_F(BindableVideoCutterThreadTest, SavingWritesTheTrimmedBoundsTheNameAndTheMirrorChoiceIntoTheAction) {
  range->SetValues(0.25f, 0.75f);
  front->Mirrored(true);
  front->SaveAction("wave", 0.2f);
  auto stored = Control().GetUserAction("7");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Name(), "wave");
  EXPECT_NEAR(stored->StartTime(), cutter->startTime() + 0.2f, 1e-5);
  EXPECT_NEAR(stored->EndTime(), cutter->endTime() + 0.2f, 1e-5);
  EXPECT_TRUE(stored->Mirrored());

  // The facade's refusals reach the caller and change nothing.
  try {
    front->SaveAction("", 0);
    ADD_FAILURE() << "an empty name was saved";
  } catch (const engine::EngineException& e) {
    EXPECT_STREQ(e.what(), "Name of saved user action can't be null or empty string");
  }
  front->SetQuorAction("");
  EXPECT_THROW(front->SaveAction("other", 0), engine::EngineException);
  EXPECT_EQ(Control().GetUserAction("7")->Name(), "wave");
}

// A clip that cannot be loaded ends the loading with the player's error for the screen to show; the
// next good load clears it.
TEST_F(BindableVideoCutterThreadTest, AClipThatFailsToLoadEndsTheLoadingWithItsError) {
  std::vector<std::string> changed;
  auto connection = front->PropertyChanged.Connect(
      [&](Lumard::Binding::IBindingNotify*, const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
        if (e.PropertyName == "LoadError") changed.push_back(front->LoadError());
      });
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {{(Clips::scratch->Root() / "missing.mp4").string(), "FileNotFound"},
                        {"http://127.0.0.1/take.mp4", "UnsupportedUrl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    front->Load(c.path, "7");
    EXPECT_TRUE(front->IsLoading());
    ASSERT_TRUE(player.RunUntil([this] { return !front->IsLoading(); }, 10.0)) << "the loading never ended";
    EXPECT_EQ(front->LoadError(), c.error);
  }
  EXPECT_EQ(changed, (std::vector<std::string>{"FileNotFound", "", "UnsupportedUrl"}));
  ASSERT_TRUE(LoadThroughFront(Clips::main, "7"));
  EXPECT_EQ(front->LoadError(), "");
}

}  // namespace
}  // namespace videocut_tests
