/*
 * Checks the two components that start an animation sequence, one on start or on request and the
 * other at startup, and which audio source their sounds play on. The journal shows the order and
 * frame of the calls on the processor, and the recording sink shows the name of the source for
 * each sound. A trigger can use a source on its parent, while the startup component looks only at
 * its own object and otherwise falls back to one shared default source. That source is created on
 * demand, survives a scene load and is made again after it has been destroyed.
 */
#include "AnimationFixture.h"
#include "app/foundation/animation/AsyncAnimationTrigger.h"
#include "app/foundation/animation/PlayAnimationOnStartup.h"
#include "engine/scene/SceneManager.h"

using namespace animation_tests;
using Lumard::Binding::AsyncAnimation;
using Lumard::Binding::AsyncAnimationParallel;
using Lumard::Binding::AsyncAnimationSequence;
using Lumard::Binding::AsyncAnimationTrigger;
using Lumard::Binding::PlayAnimationOnStartup;

namespace {

class AnimationTriggerTest : public AnimationTest {
 protected:
  // A one-group sequence of one animation with a clip, so that the source it plays on shows.
  AsyncAnimationSequence Sequence(const std::string& name, float duration = 0) {
    // With the default duration of 0 the sequence is over almost at once. The clip is named after
    // the animation, and its sound is what leaves a source name in the sink.
    AsyncAnimation a = Animation(name, duration);
    a.clipsPool = {engine::AudioClip::Make(name + " clip", 0.1)};
    AsyncAnimationParallel group;
    group.animations.push_back(a);
    AsyncAnimationSequence s;
    s.animations.push_back(group);
    return s;
  }
  // Lists the source names in the order in which the sounds were played.
  std::vector<std::string> Sources() const {
    std::vector<std::string> out;
    for (const auto& e : sink->Played()) out.push_back(e.voice.sourceName);
    return out;
  }
};

TEST_F(AnimationTriggerTest, ATriggerPlaysOnStartWithTheAudioSourceOfItsParent) {
  auto& parent = engine::CreateObject("panel");
  parent.AddComponent<engine::AudioSource>();
  auto& child = engine::CreateObject("button", &parent.GetTransform());
  // The fields are filled in by the set-up callback, so they are in place when the component
  // starts in the next frame.
  child.AddComponent<AsyncAnimationTrigger>([this](AsyncAnimationTrigger& t) {
    t.fields.triggerOnStart = true;
    t.fields.animationSequence = Sequence("pop", 0.25f);
  });
  player.Step();
  // The duration equals one frame of 0.25 s, so the first step already reaches progress 1; the end
  // event follows one frame later.
  EXPECT_EQ(journal.lines, (Lines{"pop prepare@2", "pop start@2", "pop set 1 run 1 t 1@2"}));
  ASSERT_TRUE(player.StepUntil([&] { return !journal.lines.empty() && journal.lines.back() == "pop end@3"; }, 5));
  EXPECT_EQ(Sources(), (std::vector<std::string>{"panel"}));
}

TEST_F(AnimationTriggerTest, ATriggerOnAnInactiveObjectDoesNothingEitherWay) {
  auto& holder = engine::CreateObject("holder");
  auto& trigger = holder.AddComponent<AsyncAnimationTrigger>(
      [this](AsyncAnimationTrigger& t) { t.fields.animationSequence = Sequence("pop"); });
  holder.SetActive(false);
  // Both ways of triggering are tried, and the frames after them show that neither call is merely
  // put off. Activating the object does not make up for them either, as the journal then holds
  // only the new call.
  trigger.TriggerAnimation();
  trigger.TriggerAnimationImmediate();
  player.Step(2);
  EXPECT_TRUE(journal.lines.empty());
  holder.SetActive(true);
  trigger.TriggerAnimationImmediate();
  // The immediate way prepares and sets the end state within the call, with no start or end event
  // and no time passed.
  EXPECT_EQ(journal.lines, (Lines{"pop prepare@3", "pop set 1 run 1 t 0@3"}));
  journal.lines.clear();
  // A second trigger while the first run goes on does not stop it: both runs reach their end.
  trigger.fields.animationSequence.animations[0].animations[0].duration = 0.5f;
  // At 0.5 s a run needs two frames, so the second trigger one frame later falls into the first
  // run.
  trigger.TriggerAnimation();
  player.Step();
  trigger.TriggerAnimation();
  ASSERT_TRUE(player.StepUntil(
      [&] {
        return std::count_if(journal.lines.begin(), journal.lines.end(),
                             [](const std::string& l) { return l.rfind("pop end", 0) == 0; }) == 2;
      },
      10));
  // One sound for each of the two timed runs; the immediate one before them played none, although
  // its animation has a clip.
  EXPECT_EQ(sink->Played().size(), 2u);
}

TEST_F(AnimationTriggerTest, PlayOnStartupTakesOnlyItsOwnObjectsSourceElseTheSharedOne) {
  auto& parent = engine::CreateObject("panel");
  parent.AddComponent<engine::AudioSource>();
  auto& orphan = engine::CreateObject("orphan", &parent.GetTransform());
  // The parent has a source that a trigger would use. This component passes it over, so the sound
  // comes from the shared source.
  orphan.AddComponent<PlayAnimationOnStartup>(
      [this](PlayAnimationOnStartup& p) { p.fields.animationToPlay = Sequence("a"); });
  auto& owned = engine::CreateObject("owned");
  owned.AddComponent<engine::AudioSource>();
  owned.AddComponent<PlayAnimationOnStartup>(
      [this](PlayAnimationOnStartup& p) { p.fields.animationToPlay = Sequence("b"); });
  player.Step();
  EXPECT_EQ(Sources(), (std::vector<std::string>{"AnimationsDefaultAudioSource", "owned"}));
  auto shared = AsyncAnimation::DefaultAudioSource();
  ASSERT_TRUE(shared);
  EXPECT_FALSE(shared->PlayOnAwake());
  EXPECT_FLOAT_EQ(shared->Volume(), 1);
  EXPECT_FLOAT_EQ(shared->SpatialBlend(), 0);
  EXPECT_TRUE(shared->GetSceneObject().Persistent());
}

// Uses its own player instead of the fixture, because the scenes have to be handed over when it
// boots.
TEST(AnimationDefaultSourceTest, RunsWithoutASourceInTwoScenesShareOneSourceThatSurvivesTheLoad) {
  engine::TestPlayer player(0.25);
  auto& sink = engine::RecordingAudioSink::Install();
  auto build = [](const engine::Scene&) {
    auto& o = engine::CreateObject("view");
    o.AddComponent<PlayAnimationOnStartup>([](PlayAnimationOnStartup& p) {
      AsyncAnimation a;
      a.toAnimate = &p.GetSceneObject();
      a.duration = 0;
      // Static, so that it outlives this callback: the processor built on it is used later, when
      // the component starts. Nothing reads its lines.
      static Journal unread;
      a.animationProcessor = std::make_shared<JournalProcessor>(unread, "p");
      a.clipsPool = {engine::AudioClip::Make("chime", 0.1)};
      AsyncAnimationParallel group;
      group.animations.push_back(a);
      p.fields.animationToPlay.animations.push_back(group);
    });
  };
  engine::SceneList scenes;
  scenes.Add("one", build);
  scenes.Add("two", build);
  player.Boot(std::move(scenes));
  player.Step();
  auto first = AsyncAnimation::DefaultAudioSource();
  ASSERT_TRUE(first);
  // Index 1 is the scene "two", in the order of adding. Its view starts a run of its own, which
  // has to find the source made in the first scene.
  engine::SceneManager::LoadScene(1);
  player.Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "two");
  auto second = AsyncAnimation::DefaultAudioSource();
  // The same object and not just one of the same name, so the load neither destroyed nor
  // duplicated it.
  EXPECT_EQ(first.Get(), second.Get());
  ASSERT_EQ(sink.Played().size(), 2u);
  for (const auto& e : sink.Played()) EXPECT_EQ(e.voice.sourceName, "AnimationsDefaultAudioSource");
  // Once destroyed, the next run that needs it makes a new one.
  engine::Destroy(second->GetSceneObject());
  // The handle reads as empty as soon as its object is destroyed, which is how the next request
  // can tell that a new source is needed.
  EXPECT_FALSE(second);
  auto third = AsyncAnimation::DefaultAudioSource();
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->GetSceneObject().Persistent());
}

}  // namespace
