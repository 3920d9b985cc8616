/*
 * Plays animations on a skeleton character and checks which events come, in what order and at what
 * engine time. The fixture listens to the animation state's start, complete and end signals and
 * writes each one down as a line of text, which the tests compare with a full expected list.
 * Frames last 0.02 s, so times follow from the steps run: 30 steps are 0.6 s. Other tests read
 * bone and slot values to see the pose those animations leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/LogWatcher.h"
#include "tests/engine/animation/SkeletonTestData.h"

using namespace engine;

namespace {

// A character on a canvas, stepped by the frame, with every event it raises written down with the
// engine time of the frame that raised it.
class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() {
    auto& canvas = CurrentWorld().CreateObject<RectTransform>("canvas");
    canvas.AddComponent<Canvas>();
    auto& o = CurrentWorld().CreateObject<RectTransform>("character");
    o.GetTransform().SetParent(&canvas.GetTransform());
    graphic = &o.AddComponent<SkeletonGraphic>(
        [](SkeletonGraphic& g) { g.SkeletonDataAsset(SkeletonData::Parse(skeleton_test::kCharacter, "character")); });
    state = &graphic->AnimationState();
    // Makes one recorder per signal. It captures the fixture, so it must be disconnected before
    // `events` goes away.
    auto note = [this](const char* what) {
      return
          [this, what](TrackEntry& e) { events.push_back(std::string(what) + " " + e.AnimationName() + " " + Now()); };
    };
    connections.push_back(state->Start.Connect(note("start")));
    connections.push_back(state->Complete.Connect(note("complete")));
    connections.push_back(state->End.Connect(note("end")));
  }

  // Engine time in hundredths, so the lines read "complete wave 0.50".
  static std::string Now() { return fmt::format("{:.2f}", Time::TimeSinceStart()); }

  TestPlayer player{0.02};
  SkeletonGraphic* graphic;
  AnimationState* state;
  std::vector<std::string> events;
  // Declared last, so it is destroyed first and the recorders are disconnected while `events` and
  // the player still exist.
  std::vector<ScopedConnection> connections;
};

TEST_F(AnimationStateTest, ASinglePlayCompletesAtItsEndAndEndsWhenReplaced) {
  auto wave = state->SetAnimation(0, "wave", false);
  player.Step(30);
  state->SetAnimation(0, "idle", true);
  // Completing and ending are separate: the wave is done at 0.50 but stays the current entry until
  // the idle replaces it at 0.60. The old entry ends before the new one starts.
  EXPECT_EQ(events,
            (std::vector<std::string>{"start wave 0.00", "complete wave 0.50", "end wave 0.60", "start idle 0.60"}));
  EXPECT_TRUE(wave->IsComplete());
  EXPECT_TRUE(wave->IsEnded());
  EXPECT_FLOAT_EQ(wave->AnimationTime(), 0.5f) << "a single play holds its last pose";
}

TEST_F(AnimationStateTest, ALoopCompletesEveryLoopAndKeepsPlaying) {
  auto idle = state->SetAnimation(0, "idle", true);
  player.Step(125);
  EXPECT_EQ(events, (std::vector<std::string>{"start idle 0.00", "complete idle 1.00", "complete idle 2.00"}));
  // 125 steps are 2.5 s; with two 1 s loops taken off, the time within the animation is 0.5.
  EXPECT_NEAR(idle->AnimationTime(), 0.5f, 1e-4);
  EXPECT_FALSE(idle->IsEnded());
}

TEST_F(AnimationStateTest, QueuedAnimationsFollowAtTheRightEngineTime) {
  state->SetAnimation(0, "wave", false);
  state->AddAnimation(0, "blink", false, 0);             // when the wave completes
  state->AddAnimation(0, "idle", true, 0.04f);           // 0.04 s into the blink
  auto last = state->AddAnimation(0, "wave", false, 0);  // when the idle's first loop ends
  player.Step(100);
  // A delay of 0 waits for the previous entry to complete, or to finish its loop, while a positive
  // delay counts from that entry's start. The blink starts at 0.50, so the idle cuts in at 0.54
  // and no "complete blink" appears. The idle's first loop then ends at 0.54 + 1 = 1.54.
  EXPECT_EQ(events, (std::vector<std::string>{"start wave 0.00", "complete wave 0.50", "end wave 0.50",
                                              "start blink 0.50", "end blink 0.54", "start idle 0.54",
                                              "complete idle 1.54", "end idle 1.54", "start wave 1.54"}));
  EXPECT_NEAR(last->TrackTime(), 2.0 - 1.54, 1e-6);
}

TEST_F(AnimationStateTest, AQueueAfterALoopWaitsForTheLoopItIsInAndANewSetDropsTheQueue) {
  state->SetAnimation(0, "idle", true);
  player.Step(60);  // 1.2 s: in the second loop
  auto queued = state->AddAnimation(0, "wave", false, 0);
  player.Step(45);
  // Queued at 1.2 s, the wave waits for the running loop to finish at 2.00 rather than starting at
  // once.
  EXPECT_EQ(events.back(), "start wave 2.00");

  // Still waiting when the blink is set, so it gets an end event without ever having had a start.
  auto dropped = state->AddAnimation(0, "idle", true, 0);
  events.clear();
  state->SetAnimation(0, "blink", false);
  EXPECT_EQ(events, (std::vector<std::string>{"end wave 2.10", "end idle 2.10", "start blink 2.10"}))
      << "a queued entry that will never play ends too, so nothing waits on it forever";
  EXPECT_TRUE(dropped->IsEnded());
}

TEST_F(AnimationStateTest, AnAnimationAddedToAnEmptyTrackWaitsOutItsDelay) {
  auto wave = state->AddAnimation(1, "wave", false, 0.1f);
  player.Step(30);
  // The start event comes at once, but the animation itself waits: 0.1 s of delay plus 0.5 s of
  // wave completes at 0.60.
  EXPECT_EQ(events, (std::vector<std::string>{"start wave 0.00", "complete wave 0.60"}));
  EXPECT_EQ(state->GetCurrent(1), wave);
  EXPECT_EQ(state->GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, TimeScalesAndFreezingChangeWhenEventsComeAndFreezingKeepsThePose) {
  auto wave = state->SetAnimation(0, "wave", false);
  // The entry's scale and the graphic's multiply: 2 x 0.5 = 1, so ten steps advance the wave by
  // 0.2 s.
  wave->TimeScale(2);
  graphic->timeScale(0.5f);
  player.Step(10);
  graphic->freeze(true);
  float arm = graphic->Skeleton().Bones()[1].rotation;
  player.Step(50);
  EXPECT_EQ(graphic->Skeleton().Bones()[1].rotation, arm);
  EXPECT_EQ(events, (std::vector<std::string>{"start wave 0.00"}));
  graphic->freeze(false);
  player.Step(15);
  EXPECT_EQ(events.back(), "complete wave 1.50") << "0.2 s before the freeze and 0.3 s after it, at 1 x 2 x 0.5";

  // A third scale, on the whole state. At 0 the new idle becomes current but its track time never
  // moves.
  state->TimeScale(0);
  state->SetAnimation(0, "idle", true);
  player.Step(10);
  EXPECT_EQ(state->GetCurrent(0)->TrackTime(), 0);
}

TEST_F(AnimationStateTest, ClearingTracksEndsEverythingAndTheSkeletonKeepsItsPoseUntilTheSetupPose) {
  state->SetAnimation(0, "wave", false);
  state->AddAnimation(0, "idle", true, 0);
  state->SetAnimation(2, "blink", true);
  player.Step(5);
  events.clear();
  state->ClearTracks();
  // Ends come track by track, the playing entry before its queue, and the idle is included
  // although it never played.
  EXPECT_EQ(events, (std::vector<std::string>{"end wave 0.10", "end idle 0.10", "end blink 0.10"}));
  Skeleton& skeleton = graphic->Skeleton();
  float turned = skeleton.Bones()[1].rotation;
  EXPECT_NEAR(turned, 18, 1e-3);
  player.Step(5);
  // Clearing stops the animations without resetting the bones; the rotation returns to 0 only
  // through the setup pose call below.
  EXPECT_EQ(skeleton.Bones()[1].rotation, turned);
  skeleton.SetToSetupPose();
  EXPECT_EQ(skeleton.Bones()[1].rotation, 0);
}

TEST_F(AnimationStateTest, AHandlerMayPlayTheNextAnimationAndItsEventsFollowInOrder) {
  // As a character does when it appears: on completing, it starts its idle loop.
  auto wave = state->SetAnimation(0, "wave", false);
  // Plays from inside the event being delivered. The end and start this causes must be recorded
  // after that "complete", not before it. The connection is held in a local because a scoped
  // connection disconnects when it is destroyed.
  ScopedConnection chain = wave->Complete.Connect([this](TrackEntry&) { state->SetAnimation(0, "idle", true); });
  player.Step(26);
  EXPECT_EQ(events,
            (std::vector<std::string>{"start wave 0.00", "complete wave 0.50", "end wave 0.50", "start idle 0.50"}));
  // The handler ran on step 25, at 0.50 s, so step 26 gives the idle its first 0.02 s.
  EXPECT_NEAR(state->GetCurrent(0)->TrackTime(), 0.02, 1e-6);
}

TEST_F(AnimationStateTest, TimelinesPoseBonesAndSlotsFromTheSetupPose) {
  state->SetAnimation(0, "idle", true);
  // On a track of its own, so the blink changes the slot while the idle keeps moving the root.
  state->SetAnimation(1, "blink", false);
  player.Step(1);
  Skeleton& skeleton = graphic->Skeleton();
  // The root rises 20 units per second: 0.4 after one step and 1.2 after three, at 0.06 s.
  EXPECT_NEAR(skeleton.Bones()[0].y, 0.4f, 1e-4);
  EXPECT_EQ(skeleton.Slots()[1].attachment, 0);
  player.Step(2);
  EXPECT_EQ(skeleton.Slots()[1].attachment, -1) << "the blink hides the arm after 0.05 s";
  // The arm bone sits 20 units right of the root, so it moved up with it.
  EXPECT_NEAR(skeleton.Bones()[1].worldX, 20, 1e-4);
  EXPECT_NEAR(skeleton.Bones()[1].worldY, 1.2f, 1e-4);
}

TEST_F(AnimationStateTest, ADestroyedCharacterEndsItsEntriesAndAKeptEntryStaysReadable) {
  auto wave = state->SetAnimation(0, "wave", false);
  auto queued = state->AddAnimation(0, "idle", true, 0);
  player.Step(5);
  Destroy(graphic->GetSceneObject());
  // Both entries end during the destroy call itself, before another frame runs.
  EXPECT_TRUE(wave->IsEnded());
  EXPECT_TRUE(queued->IsEnded());
  // Dropped while the state they are connected to still exists; the next two steps free it. From
  // then on `graphic` and `state` must not be used, while the kept entries remain readable.
  connections.clear();
  player.Step(2);  // the character's memory is gone now
  EXPECT_EQ(wave->AnimationName(), "wave");
  EXPECT_FLOAT_EQ(queued->AnimationDuration(), 1);
}

TEST_F(AnimationStateTest, UnknownAnimationsAndTracksAreRefusedWithAWarning) {
  testing_support::LogWatcher log;
  EXPECT_EQ(state->SetAnimation(0, "dance", false), nullptr);
  // Tracks are numbered from 0, so the maximum count, 16, is already one past the last valid
  // track.
  EXPECT_EQ(state->AddAnimation(AnimationState::MaxTracks, "wave", false, 0), nullptr);
  EXPECT_TRUE(log.HasWarning("Skeleton 'character': no animation 'dance'"));
  EXPECT_TRUE(log.HasWarning("Skeleton 'character': track 16 is not one of 0 to 15"));
  EXPECT_EQ(state->GetCurrent(0), nullptr);
}

}  // namespace
