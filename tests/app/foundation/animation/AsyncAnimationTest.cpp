/*
 * Runs AsyncAnimation routines frame by frame on the fixture's host and compares a journal of text
 * lines with the exact lines expected. A line starts with the animation's name and ends with @ and
 * the number of the frame it was written in. A set line also holds the applied curve value, a run
 * number that rises with each prepare, and t, the elapsed share of the duration. The tests start
 * in frame 1 and a frame lasts 0.25 s, so StartRoutine already writes the first lines and RunToEnd
 * steps through the rest.
 */
#include "AnimationFixture.h"

using namespace animation_tests;
using Lumard::Binding::AsyncAnimation;

namespace {

TEST_F(AnimationTest, ARunStepsTheCurveOncePerFrameThenAppliesTheExactEndWithTheEndEvent) {
  AsyncAnimation a = Animation("a", 1);  // the default ease-in-out curve
  auto run = host->StartRoutine(a.AnimateAsync(host));
  ASSERT_TRUE(RunToEnd(run));
  // The default curve gives 3t² - 2t³: at t 0.25 that is 0.1875 - 0.03125 = 0.15625. The step at t
  // 1 falls in frame 4, but the end state is applied again in frame 5, together with the end
  // event.
  EXPECT_EQ(journal.lines,
            (Lines{"a prepare@1", "a start@1", "a set 0.15625 run 1 t 0.25@1", "a set 0.5 run 1 t 0.5@2",
                   "a set 0.84375 run 1 t 0.75@3", "a set 1 run 1 t 1@4", "a set 1 run 1 t 1@5", "a end@5"}));
  EXPECT_FLOAT_EQ(a.v, 1);
}

TEST_F(AnimationTest, AFrameLongerThanTheRunGivesOneStepBeyondOneThenTheEndState) {
  AsyncAnimation a = Animation("a", 0.2f);
  // A curve that goes on rising past 1 shows the step really read it beyond the end.
  a.animationCurve = engine::AnimationCurve::Linear(0, 0, 2, 2);
  auto run = host->StartRoutine(a.AnimateAsync(host));
  ASSERT_TRUE(RunToEnd(run));
  // One frame of 0.25 s over a run of 0.2 s gives t 1.25, which is not clamped. The end state uses
  // 1 instead of the curve's value at t, though t itself keeps its 1.25.
  EXPECT_EQ(journal.lines,
            (Lines{"a prepare@1", "a start@1", "a set 1.25 run 1 t 1.25@1", "a set 1 run 1 t 1.25@2", "a end@2"}));
}

TEST_F(AnimationTest, AZeroDurationRaisesBothEventsInOneFrameAndAppliesOnlyTheEnd) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    journal.lines.clear();
    AsyncAnimation a = Animation("a", duration);
    auto run = host->StartRoutine(a.AnimateAsync(host));
    // The routine finishes inside StartRoutine, before any frame is stepped, for a negative
    // duration as well as for zero. No step runs, so t is still 0 in the set line.
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(journal.lines, (Lines{"a prepare@1", "a start@1", "a set 1 run 1 t 0@1", "a end@1"}));
  }
}

TEST_F(AnimationTest, TheDelayWaitsScaledTimeAfterTheStartEventAndTheClipPlaysWhenTheStepsBegin) {
  AsyncAnimation a = Animation("a", 0.25f, 0.5f);
  a.clipsPool = {engine::AudioClip::Make("whoosh", 0.3)};
  auto& source = engine::CreateObject("speaker").AddComponent<engine::AudioSource>();
  auto run = host->StartRoutine(a.AnimateAsync(host, &source));
  EXPECT_TRUE(sink->Played().empty());
  ASSERT_TRUE(RunToEnd(run));
  // The routine starts at 0.25 s and waits 0.5 s, so the first step comes at 0.75 s in frame 3.
  // One frame fills the whole run of 0.25 s, hence t 1 at once.
  EXPECT_EQ(journal.lines,
            (Lines{"a prepare@1", "a start@1", "a set 1 run 1 t 1@3", "a set 1 run 1 t 1@4", "a end@4"}));
  ASSERT_EQ(sink->Played().size(), 1u);
  const auto& voice = sink->Played()[0].voice;
  EXPECT_EQ(voice.sourceName, "speaker");
  EXPECT_TRUE(voice.oneShot);
  EXPECT_FLOAT_EQ(voice.volume, 1);
  EXPECT_DOUBLE_EQ(voice.startTime, 0.75);  // frame 3 began at 0.75 s
}

TEST_F(AnimationTest, ClipsArePickedAtRandomFromThePoolOnePerRun) {
  AsyncAnimation a = Animation("a", 0);
  a.clipsPool = {engine::AudioClip::Make("one", 0.1), engine::AudioClip::Make("two", 0.1),
                 engine::AudioClip::Make("three", 0.1)};
  auto& source = engine::CreateObject("speaker").AddComponent<engine::AudioSource>();
  // A duration of 0 ends each run within its own call. With even picks among three clips, the
  // chance that one is missing after 60 runs is about 3 x (2/3)^60, below one in a billion.
  for (int i = 0; i < 60; ++i) host->StartRoutine(a.AnimateAsync(host, &source));
  auto names = sink->ClipNames();
  ASSERT_EQ(names.size(), 60u);
  for (const char* name : {"one", "two", "three"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(AnimationTest, AMissingProcessorOrObjectEndsTheRunAtOnceWithoutAnything) {
  AsyncAnimation noProcessor = Animation("a", 1);
  noProcessor.animationProcessor.reset();
  noProcessor.clipsPool = {engine::AudioClip::Make("whoosh", 0.3)};
  AsyncAnimation deadObject = Animation("b", 1);
  auto& doomed = engine::CreateObject("doomed");
  deadObject.toAnimate = &doomed;
  engine::Destroy(doomed);
  EXPECT_FALSE(deadObject.HasAnimation());
  for (AsyncAnimation* a : {&noProcessor, &deadObject}) {
    auto run = host->StartRoutine(a->AnimateAsync(host));
    EXPECT_FALSE(run.IsRunning());
    a->AnimateImmediate(true, true);
  }
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(sink->Played().empty());
}

TEST_F(AnimationTest, AnOverridingProcessorRunsItsOwnRoutineAfterTheDelayWithoutStepsOrSound) {
  AsyncAnimation a = Animation("a", 1, 0.25f, 2);
  a.clipsPool = {engine::AudioClip::Make("whoosh", 0.3)};
  auto run = host->StartRoutine(a.AnimateAsync(host));
  ASSERT_TRUE(RunToEnd(run));
  EXPECT_EQ(journal.lines,
            (Lines{"a prepare@1", "a start@1", "a own routine with status@2", "a own routine done@4", "a end@4"}));
  EXPECT_TRUE(sink->Played().empty());
}

TEST_F(AnimationTest, ImmediateApplicationRaisesOnlyTheEventsAskedFor) {
  AsyncAnimation a = Animation("a", 1, 5, 3);  // neither the delay nor the own routine applies
  a.clipsPool = {engine::AudioClip::Make("whoosh", 0.3)};
  a.AnimateImmediate(false, false);
  EXPECT_EQ(journal.lines, (Lines{"a prepare@1", "a set 1 run 1 t 0@1"}));
  journal.lines.clear();
  a.AnimateImmediate(true, true);
  // Here the start event comes before prepare, the reverse of the order in a routine.
  EXPECT_EQ(journal.lines, (Lines{"a start@1", "a prepare@1", "a set 1 run 2 t 0@1", "a end@1"}));
  EXPECT_TRUE(sink->Played().empty());
}

TEST_F(AnimationTest, AStoppedRunRaisesNoEndAndARestartCapturesTheStartAgainForTheFullDuration) {
  AsyncAnimation a = Animation("a", 1);
  a.animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  auto run = host->StartRoutine(a.AnimateAsync(host));
  player.Step();
  host->StopAllRoutines();
  player.Step(3);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(journal.lines, (Lines{"a prepare@1", "a start@1", "a set 0.25 run 1 t 0.25@1", "a set 0.5 run 1 t 0.5@2"}));
  // The owner snaps the object to its end so that listeners of the end event see the run finish.
  journal.lines.clear();
  a.AnimateImmediate(false, true);
  // t stays at the 0.5 the stopped run had reached, because an immediate application sets the end
  // value without stepping.
  EXPECT_EQ(journal.lines, (Lines{"a prepare@5", "a set 1 run 2 t 0.5@5", "a end@5"}));
  journal.lines.clear();
  run = host->StartRoutine(a.AnimateAsync(host));
  ASSERT_TRUE(RunToEnd(run));
  EXPECT_EQ(journal.lines.size(), 8u);  // prepare, start, four steps, the end state, the end event
  EXPECT_EQ(journal.lines.front(), "a prepare@5");
  EXPECT_EQ(journal.lines.back(), "a end@9");
}

TEST_F(AnimationTest, ARunOwnedByADestroyedComponentEndsAtItsNextWait) {
  AsyncAnimation a = Animation("a", 1);
  auto run = host->StartRoutine(a.AnimateAsync(host));
  engine::Destroy(host->GetSceneObject());
  player.Step(6);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(journal.lines.size(), 3u);  // prepare, start and the first step only
}

}  // namespace
