/*
 * Drives the skeletal animation processor through runs on a test character and reads the outcome
 * from the character's tracks, its colour and the event journal. A run puts the named animation on
 * track 0, and the colour tells the stage: red is the look given at creation, transparent white is
 * hidden and opaque white is shown. A single play keeps its run going until the track entry
 * completes, while a loop ends its run soon and plays on. The remaining cases cover a character
 * destroyed during the run, an unknown animation, an object without a character, and immediate
 * application with its single retry.
 */
#include "AnimationFixture.h"
#include "app/foundation/animation/AnimationProcessorSkeletal.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/animation/SkeletonTestData.h"

using namespace animation_tests;
using Lumard::Binding::AsyncAnimation;

namespace {

// Frames of 0.25 s (the animation fixture's) and characters to play: "wave" turns an arm over 0.5 s,
// "idle" lasts 1 s.
class SkeletalProcessorTest : public AnimationTest {
 protected:
  // The object is deactivated before the component is added, so an inactive character has never
  // been active with its graphic. Red serves as a marker: neither the hidden nor the shown state
  // uses it, so a test can tell an untouched colour from one the run has set.
  engine::SkeletonGraphic& Character(const std::string& name, bool active = true) {
    auto& object = engine::CurrentWorld().CreateObject<engine::RectTransform>(name);
    if (!active) object.SetActive(false);
    return object.AddComponent<engine::SkeletonGraphic>([](engine::SkeletonGraphic& g) {
      g.SkeletonDataAsset(engine::SkeletonData::Parse(skeleton_test::kCharacter, "character"));
      g.Color(engine::Color::Red());
    });
  }
  // A run of the named animation on the character, its events in the journal.
  AsyncAnimation Play(engine::SkeletonGraphic& character, const std::string& name, bool loop, float direction) {
    // The generic target fields carry the skeletal settings: the string is the animation name, the
    // bool is the loop flag, and the float is the direction, -1 for backward and 1 for forward.
    // The listeners add "wave start" or "wave end" to the journal, which appends the frame number.
    AsyncAnimation a;
    a.toAnimate = &character.GetSceneObject();
    a.targetStringValue = name;
    a.targetBoolValue = loop;
    a.targetFloatValue = direction;
    a.animationProcessor = std::make_shared<quor::AnimationProcessorSkeletal>();
    a.onAnimationStart.AddPersistentListener(*listener, &JournalListener::Note, name + " start");
    a.onAnimationEnd.AddPersistentListener(*listener, &JournalListener::Note, name + " end");
    return a;
  }
  // An empty track gives "(none)" instead of a null entry, so the tests can compare plain strings.
  static std::string Current(engine::SkeletonGraphic& character, int track = 0) {
    auto entry = character.AnimationState().GetCurrent(track);
    return entry ? entry->AnimationName() : "(none)";
  }
};

TEST_F(SkeletalProcessorTest, ABackwardSinglePlayClearsTheCharacterShowsItAFrameLaterAndEndsWhenItCompletes) {
  auto& character = Character("hero");
  // A loop on a second track would never end by itself, so its end below can only come from the
  // clearing.
  auto other = character.AnimationState().SetAnimation(1, "idle", true);
  AsyncAnimation a = Play(character, "wave", false, -1);
  auto run = host->StartRoutine(a.AnimateAsync(host));
  EXPECT_TRUE(other->IsEnded()) << "every track is cleared first";
  EXPECT_EQ(Current(character, 1), "(none)");
  // The start of the routine runs at once up to its first wait, so the character is already hidden
  // before any frame has passed.
  EXPECT_EQ(character.Color(), engine::Color(1, 1, 1, 0));
  auto wave = character.AnimationState().GetCurrent(0);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->AnimationName(), "wave");
  EXPECT_FALSE(wave->Loop());
  player.Step();
  EXPECT_EQ(character.Color(), engine::Color::White());
  // The run lasts until the entry reports its completion: the wait sees it in the next frame.
  std::int64_t completedAt = -1;
  ASSERT_TRUE(player.StepUntil(
      [&] {
        if (completedAt < 0 && wave->IsComplete()) completedAt = engine::Time::FrameCount();
        return !run.IsRunning();
      },
      20));
  // The animation lasts 0.5 s, two frames of 0.25 s, and shows from frame 2, so a completion in
  // frame 2 or earlier would mean that it was cut short.
  EXPECT_GT(completedAt, 2);
  // The run let go of the entry as often as it took it: the track still holds it (with this test).
  EXPECT_EQ(character.AnimationState().GetCurrent(0), wave);
  // One reference is the track's and the other is the local variable; a third would mean that the
  // finished run still holds the entry.
  EXPECT_EQ(wave.use_count(), 2);
  EXPECT_EQ(journal.lines, (Lines{"wave start@1", "wave end@" + std::to_string(completedAt + 1)}));
}

TEST_F(SkeletalProcessorTest, AForwardLoopKeepsTheCharactersLookUntilShownAndEndsTheRunWhileItPlaysOn) {
  auto& character = Character("hero");
  AsyncAnimation a = Play(character, "idle", true, 1);
  auto run = host->StartRoutine(a.AnimateAsync(host));
  EXPECT_EQ(character.Color(), engine::Color::Red()) << "only a backward run hides the character first";
  ASSERT_TRUE(RunToEnd(run, 3));
  EXPECT_EQ(character.Color(), engine::Color::White());
  EXPECT_EQ(journal.lines, (Lines{"idle start@1", "idle end@2"}));
  // Eight frames are 2 s, twice the length of "idle". The track time passing 1.0 shows that the
  // loop went on after its run had ended and that this time does not wrap at each round.
  player.Step(8);
  auto idle = character.AnimationState().GetCurrent(0);
  ASSERT_TRUE(idle);
  EXPECT_TRUE(idle->Loop());
  EXPECT_FALSE(idle->IsEnded());
  EXPECT_GT(idle->TrackTime(), 1.0);
}

TEST_F(SkeletalProcessorTest, ASinglePlayWhoseCharacterIsDestroyedEndsItsRunInsteadOfWaiting) {
  auto& character = Character("hero");
  AsyncAnimation a = Play(character, "idle", false, 1);
  auto run = host->StartRoutine(a.AnimateAsync(host));
  player.Step();
  ASSERT_TRUE(run.IsRunning());
  // The run is waiting for the entry to complete when its character goes away. It has to notice
  // this within three frames, sooner than the four that "idle" would need to complete.
  engine::Destroy(character.GetSceneObject());
  ASSERT_TRUE(RunToEnd(run, 3));
  EXPECT_EQ(journal.lines.back(), "idle end@" + std::to_string(engine::Time::FrameCount()));
}

TEST_F(SkeletalProcessorTest, AnUnknownAnimationOrAMissingCharacterEndsTheRunWithALogLine) {
  auto& character = Character("hero");
  // The test expects no animation called "dance", which counts as a warning only: the run still
  // makes the character visible and ends.
  AsyncAnimation unknown = Play(character, "dance", false, 1);
  auto run = host->StartRoutine(unknown.AnimateAsync(host));
  ASSERT_TRUE(RunToEnd(run, 3));
  EXPECT_EQ(character.Color(), engine::Color::White()) << "the character still shows";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

  auto& plain = engine::CreateObject("plain");
  AsyncAnimation missing = Play(character, "wave", false, 1);
  // The animation is otherwise valid, so the error can come only from the object that has no
  // skeletal graphic.
  missing.toAnimate = &plain;
  auto second = host->StartRoutine(missing.AnimateAsync(host));
  ASSERT_TRUE(RunToEnd(second, 3));
  EXPECT_TRUE(log.HasError("AnimationProcessorSkeletal: 'plain' has no 2D skeletal character"));
}

TEST_F(SkeletalProcessorTest, AppliedAtOnceALoopStartsNowOrAfterOneRetryAndASinglePlayIsLeftAlone) {
  auto& ready = Character("ready");
  // Both start inactive and so miss the first attempt. This one is activated before the retry, the
  // next one only after it, which separates one retry from repeated ones.
  auto& late = Character("late", false);
  auto& asleep = Character("asleep", false);
  auto& single = Character("single");
  Play(ready, "idle", true, 1).AnimateImmediate();
  Play(late, "idle", true, 1).AnimateImmediate();
  Play(asleep, "idle", true, 1).AnimateImmediate();
  Play(single, "wave", false, 1).AnimateImmediate();
  EXPECT_EQ(Current(ready), "idle");
  EXPECT_EQ(Current(late), "(none)") << "an inactive character waits for the retry";
  late.GetSceneObject().SetActive(true);
  ASSERT_TRUE(player.StepUntil([&] { return Current(late) == "idle"; }, 4)) << "the retry 100 ms later";
  EXPECT_TRUE(late.AnimationState().GetCurrent(0)->Loop());
  asleep.GetSceneObject().SetActive(true);
  // Four frames are 1 s, ten times the retry delay, so a further attempt at that interval would
  // have shown by now.
  player.Step(4);
  EXPECT_EQ(Current(asleep), "(none)") << "one retry, no more";
  EXPECT_EQ(Current(single), "(none)");
}

}  // namespace
