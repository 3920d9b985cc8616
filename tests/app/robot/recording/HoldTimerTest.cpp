#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/robot/recording/GestureFixture.h"

namespace recording_tests {
namespace {

// The mirror-only recorder (no video, no user action) on a person who holds the arms forward, so that
// the T-pose is entered and left only where a test says so, in frames of 1/32 s: every frame time
// and every countdown below is exact in binary, so a countdown can end on exactly 0.
class HoldTimer : public GestureScene {
 protected:
  static constexpr float kHold = 0.5f;     // 16 frames
  static constexpr float kLockOut = 1.0f;  // 32 frames

  void OpenMirrorOnly() {
    player.FrameSeconds(1.0 / 32.0);
    Open(
        {ArmsForward(0)},
        [](quor::ManagedGestureRecorder& r) {
          r.fields.disableRecording = true;
          r.fields.startTPoseTime = kHold;
          r.fields.tPoseDisableTime = kLockOut;
        },
        true);
  }

  // The user enters (or leaves) the T-pose, as the facade reports it, and stays for `frames` frames.
  void Hold(bool inTPose, int frames) {
    if (inTPose != gesture->IsInTPose()) {
      if (inTPose)
        control->OnTPoseEnter().Raise();
      else
        control->OnTPoseExit().Raise();
    }
    player.Step(frames);
  }
};

// One stretch of the user's pose: in or out of the T-pose for a number of frames.
struct Stretch {
  bool inTPose;
  int frames;
};

struct HoldCase {
  const char* name;
  std::vector<Stretch> stretches;
  float timer;  // TPoseTimer afterwards
  bool running;
  bool recording;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldTimerCases : public HoldTimer, public testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTimerCases, TheCountdownRunsPausesRestartsAndTogglesAsTheUserHolds) {
  const HoldCase& c = GetParam();
  OpenMirrorOnly();
  for (const Stretch& s : c.stretches) Hold(s.inTPose, s.frames);
  EXPECT_EQ(gesture->TPoseTimer(), c.timer);
  EXPECT_EQ(gesture->IsTPoseTimerRunning(), c.running);
  EXPECT_EQ(gesture->IsRecording(), c.recording);
  EXPECT_EQ(control->IsMirroring(), c.recording);
}

// Each case starts right after creation; 4 frames out of the pose (0.125 s) pass the tolerance of
// 0.1 s and fill the countdown, 3 frames (0.09375 s) do not.
INSTANTIATE_TEST_SUITE_P(
    Stretches, HoldTimerCases,
    testing::Values(
        HoldCase{"a T-pose right after creation finds the countdown at 0 and does not run it",
                 {{true, 40}},
                 0,
                 false,
                 false},
        HoldCase{"a countdown that ends on exactly 0 starts the recording", {{false, 4}, {true, 16}}, 0, false, true},
        HoldCase{"one frame short of the hold it still runs", {{false, 4}, {true, 15}}, 1.0f / 32, true, false},
        HoldCase{"a T-pose lost within the tolerance only pauses the countdown",
                 {{false, 4}, {true, 8}, {false, 3}, {true, 8}},
                 0,
                 false,
                 true},
        HoldCase{"a T-pose lost beyond the tolerance restarts it at the full hold",
                 {{false, 4}, {true, 8}, {false, 4}, {true, 8}},
                 0.25f,
                 true,
                 false},
        HoldCase{"during the lock-out after a start a hold is not counted",
                 {{false, 4}, {true, 16}, {true, 31}},
                 0.5f,
                 false,
                 true},
        HoldCase{"after the lock-out a full hold ends the recording",
                 {{false, 4}, {true, 16}, {true, 32}, {true, 16}},
                 0,
                 false,
                 false},
        HoldCase{"during the 1 s lock-out after an end a hold is not counted",
                 {{false, 4}, {true, 16}, {true, 32}, {true, 16}, {true, 31}},
                 0.5f,
                 false,
                 false},
        HoldCase{"after the lock-out of an end the next full hold starts again",
                 {{false, 4}, {true, 16}, {true, 32}, {true, 16}, {true, 32}, {true, 16}},
                 0,
                 false,
                 true}));

TEST_F(HoldTimer, TheCountdownShowsItsWholeSecondsRoundedUp) {
  OpenMirrorOnly();
  gesture->fields.startTPoseTime = 3.0f;
  Hold(false, 4);
  EXPECT_EQ(gesture->TPoseTimerInt(), 3);
  Hold(true, 1);
  EXPECT_EQ(gesture->TPoseTimerInt(), 3);
  Hold(true, 31);
  EXPECT_EQ(gesture->TPoseTimer(), 2.0f);
  EXPECT_EQ(gesture->TPoseTimerInt(), 2);
  Hold(true, 63);
  EXPECT_EQ(gesture->TPoseTimerInt(), 1);
}

TEST_F(HoldTimer, AMirrorOnlyRecordingMirrorsWithoutVideoOrUserActionAndEndsAtRest) {
  OpenMirrorOnly();
  Hold(false, 4);
  Hold(true, 16);
  ASSERT_TRUE(gesture->IsRecording());
  EXPECT_TRUE(control->IsMirroring());
  EXPECT_FALSE(control->IsRecording());
  EXPECT_FALSE(videos->IsRecording());
  const double startedAt = Now();
  Hold(true, 16);
  EXPECT_EQ(gesture->RecordingTime(), 0.5f);
  // The robot follows the arms held forward.
  const auto mirrored = FramesSince(startedAt);
  ASSERT_FALSE(mirrored.empty());
  EXPECT_NE(mirrored.back().state.servoAngles, (std::array<float, 4>{}));
  Hold(true, 32);
  ASSERT_FALSE(gesture->IsRecording());
  EXPECT_FALSE(control->IsMirroring());
  const double endedAt = Now();
  player.Step(30);
  // The robot went to rest and stays there.
  const auto frames = FramesSince(endedAt);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().state.servoAngles, (std::array<float, 4>{}));
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(discarded, 0);
  EXPECT_TRUE(Videos().empty());
  EXPECT_TRUE(storage->RetrieveUserActions().empty());
}

TEST_F(HoldTimer, EndingOrDiscardingWhileNothingRecordsChangesNothing) {
  OpenMirrorOnly();
  Hold(false, 4);
  gesture->EndRecording();
  gesture->DiscardRecording();
  EXPECT_EQ(discarded, 0);
  // No lock-out was set: the next hold counts at once.
  Hold(true, 1);
  EXPECT_TRUE(gesture->IsTPoseTimerRunning());
}

TEST_F(HoldTimer, MirroringTheArmsFlipsTheFlagAndTheFacadesMirrorMovement) {
  OpenMirrorOnly();
  const bool before = control->MirrorMovement();
  gesture->MirrorRobotArms();
  EXPECT_TRUE(gesture->IsMirroringArms());
  EXPECT_EQ(control->MirrorMovement(), !before);
  gesture->MirrorRobotArms();
  EXPECT_FALSE(gesture->IsMirroringArms());
  EXPECT_EQ(control->MirrorMovement(), before);
}

// The progress counters: the scene is loaded by its name in the app's scene list.
struct CounterCase {
  const char* scene;
  std::optional<std::string> counter;  // the key that counts an ended recording there
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.scene; }

class ProgressCounters : public HoldTimer, public testing::WithParamInterface<CounterCase> {
 protected:
  void LoadScene(const char* name) {
    const engine::SceneList app = quor::BuildSceneList();
    engine::SceneList names;
    for (int i = 0; i < app.Count(); ++i) names.Add(app.NameAt(i), [](const engine::Scene&) {});
    player.Context().Scenes().SetSceneList(names);
    const std::optional<int> index = names.IndexOf(name);
    ASSERT_TRUE(index) << name;
    player.Context().Scenes().LoadNow(*index);
    auto& counters = engine::CreateObject("Counters").AddComponent<quor::AchievementStringsManager>();
    counters.LoadAchievementStrings("1700000000");
  }
  static std::uint32_t Count(const std::string& key) {
    return quor::AchievementStringsManager::Instance()->Table().Find(key).value_or(0);
  }
  static std::size_t Counted() { return quor::AchievementStringsManager::Instance()->Table().Entries().size(); }
};

TEST_P(ProgressCounters, AnEndedRecordingCountsInItsSceneAndADiscardNowhere) {
  const CounterCase& c = GetParam();
  LoadScene(c.scene);
  OpenMirrorOnly();
  Hold(false, 4);
  Hold(true, 16);
  ASSERT_TRUE(gesture->IsRecording());
  gesture->DiscardRecording();
  EXPECT_EQ(Counted(), 0u);
  Hold(false, 40);
  Hold(true, 16);
  ASSERT_TRUE(gesture->IsRecording());
  gesture->EndRecording();
  if (c.counter) {
    EXPECT_EQ(Count(*c.counter), 1u);
    EXPECT_EQ(Counted(), 1u);
  } else {
    EXPECT_EQ(Counted(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ProgressCounters,
                         testing::Values(CounterCase{"RealTime", "RealTime_Recorded"},
                                         CounterCase{"Dance", "Dance_Recorded"}, CounterCase{"Mirroring", std::nullopt},
                                         CounterCase{"Gestures", std::nullopt}));

TEST(SceneCatalogForCounters, TheCountingScenesSitAtTheirBuildIndexes) {
  const engine::SceneList app = quor::BuildSceneList();
  EXPECT_EQ(app.IndexOf("Dance"), 2);
  EXPECT_EQ(app.IndexOf("RealTime"), 5);
}

}  // namespace
}  // namespace recording_tests
