/*
 * Checks a view that plays one animation per state as a bound score crosses its thresholds. The
 * animations journal each value they set, probes add the start and end events, and the tests
 * compare these lines with their frame numbers. A played state leaves a start, several values and
 * an end, while a state applied at once leaves the final value and the end. The frame count begins
 * at 1, so a settled view stands in frame 7 and its next animation begins in frame 8.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "StateViewFixtures.h"
#include "app/foundation/binding/BoundStatusAnimation.h"

using namespace bound_fixtures;
using binding_fixtures::Manager;
using Lumard::Binding::BindingBehaviours::AsyncAnimationSequenceData;
using Lumard::Binding::BindingBehaviours::BoundStatusAnimation;

namespace {

// Receives an animation's editor-wired events and journals them as "<label> start" and "<label> end".
class AnimationProbe : public engine::Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  void Started() { journal->Add(label + " start"); }
  void Ended() { journal->Add(label + " end"); }
};

// Status views over the fixture's animated object: the default state "idle", state 0 "busy" while
// Score > 0 and state 1 "done" while Score > 10; "done" deactivates the view's object. Every
// animation lasts one second, four frames of 0.25 s.
class StatusTest : public BoundTest {
 protected:
  AsyncAnimationSequenceData State(const std::string& name, bool disable = false) {
    AsyncAnimationSequenceData d;
    d.animation = Sequence(journal, *target, name, 1);
    d.disableAfterTransition = disable;
    auto& probe = engine::CreateObject("probe " + name).AddComponent<AnimationProbe>([&](AnimationProbe& p) {
      p.journal = &journal;
      p.label = name;
    });
    // Both events hang on the first animation of the first group, so the sequence must hold at
    // least one. They are wired before the data is copied into a view.
    Lumard::Binding::AsyncAnimation& animation = d.animation.animations.front().animations.front();
    animation.onAnimationStart.AddPersistentListener(probe, &AnimationProbe::Started);
    animation.onAnimationEnd.AddPersistentListener(probe, &AnimationProbe::Ended);
    return d;
  }
  BoundStatusAnimation& MakeStatus(bool canSkipDefaultState = false,
                                   const std::function<void(BoundStatusAnimation&)>& init = {}) {
    return engine::CreateObject("status").AddComponent<BoundStatusAnimation>([&](BoundStatusAnimation& s) {
      s.multiState.triggers.push_back(ScoreAbove(*manager, "0"));
      s.multiState.triggers.push_back(ScoreAbove(*manager, "10"));
      s.fields.canSkipDefaultState = canSkipDefaultState;
      s.fields.defaultData = State("idle");
      // The order of stateData follows the triggers: index 0 belongs to "0" and index 1 to "10".
      // The default state has data but no trigger.
      s.fields.stateData.push_back(State("busy"));
      s.fields.stateData.push_back(State("done", true));
      // Runs last, so a test can change or remove what was set up above.
      if (init) init(s);
    });
  }
  // Starts the view in the default state and lets its first check's animation end.
  BoundStatusAnimation& Settled() {
    BoundStatusAnimation& view = MakeStatus();
    player.Step(6);
    journal.Clear();
    return view;
  }
  // The journal lines of a full played run of `name` that begins in frame `frame`.
  Lines PlayedRun(const std::string& name, int frame) {
    return {name + " start@" + std::to_string(frame),       name + " set 0.15625@" + std::to_string(frame),
            name + " set 0.5@" + std::to_string(frame + 1), name + " set 0.84375@" + std::to_string(frame + 2),
            name + " set 1@" + std::to_string(frame + 3),   name + " set 1@" + std::to_string(frame + 4),
            name + " end@" + std::to_string(frame + 4)};
  }
};

}  // namespace

TEST_F(StatusTest, TheDefaultStateIsAppliedAtStartUpWithItsEndEventAndTheFirstCheckPlaysTheStateFound) {
  manager->Score(5);
  BoundStatusAnimation& view = MakeStatus();
  player.Step(5);
  // The default state is applied without a start event, and "busy" begins in the same frame.
  Lines expected{"idle set 1@2", "idle end@2"};
  for (const std::string& line : PlayedRun("busy", 2)) expected.push_back(line);
  EXPECT_EQ(journal.lines, expected);
  EXPECT_FALSE(view.FirstState());
  EXPECT_FALSE(view.AnimateTarget().has_value());
}

TEST_F(StatusTest, WithTheDefaultStateSkippableTheFirstCheckAppliesItsStateAtOnceWithOnlyItsEndEvent) {
  manager->Score(5);
  BoundStatusAnimation& view = MakeStatus(true);
  EXPECT_TRUE(view.FirstState());
  // The same five steps would have shown a full run of "busy". The default state leaves no line,
  // and the first check does not animate.
  player.Step(5);
  EXPECT_EQ(journal.lines, (Lines{"busy set 1@2", "busy end@2"}));
  EXPECT_FALSE(view.FirstState());
}

TEST_F(StatusTest, DisablingTheViewDuringAnAnimationMakesItJumpToItsEndWithItsEndEvent) {
  struct Case {
    const char* name;
    std::function<void(BoundStatusAnimation&)> disable;
  };
  const Case cases[] = {
      {"component disabled", [](BoundStatusAnimation& v) { v.Enabled(false); }},
      {"object deactivated", [](BoundStatusAnimation& v) { v.GetSceneObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoundStatusAnimation& view = Settled();
    manager->Score(5);
    // Two steps bring the animation to 0.5, so the jump to 1 is a real change.
    player.Step(2);
    journal.Clear();
    c.disable(view);
    const int64_t frame = engine::Time::FrameCount();
    // No step lies between disabling and this check: the final value and the end event come inside
    // the disabling call.
    EXPECT_EQ(journal.lines, (Lines{"busy set 1@" + std::to_string(frame), "busy end@" + std::to_string(frame)}));
    EXPECT_FALSE(view.AnimateTarget().has_value());
    player.Step(5);
    EXPECT_EQ(journal.lines.size(), 2u) << "the settled run does not go on";
    engine::Destroy(view.GetSceneObject());
    // The view is destroyed first, so resetting the score for the next case cannot start another
    // animation.
    manager->Score(0);
    player.Step();
    journal.Clear();
  }
}

TEST_F(StatusTest, EnteringAStateThatDisablesTheObjectWhileItIsInactiveAppliesItAtOnceAndLeavesItInactive) {
  BoundStatusAnimation& view = Settled();
  manager->Score(5);
  player.Step(5);
  view.GetSceneObject().SetActive(false);
  journal.Clear();
  manager->Score(15);
  // Six steps to settle and five more lead from frame 1 to 12. The state carries the deactivation
  // flag, so its end is applied without waking the object.
  EXPECT_EQ(journal.lines, (Lines{"done set 1@12", "done end@12"})) << "an inactive view checks at once";
  EXPECT_FALSE(view.GetSceneObject().ActiveSelf());
  journal.Clear();
  manager->Score(5);
  EXPECT_TRUE(view.GetSceneObject().ActiveSelf()) << "a state without the flag activates the object and plays";
  EXPECT_EQ(journal.lines, (Lines{"busy start@12", "busy set 0.15625@12"}));
}

TEST_F(StatusTest, APlayedStateThatDisablesTheObjectEndsOnceAndTheNextStateActivatesItBeforePlaying) {
  BoundStatusAnimation& view = Settled();
  manager->Score(15);
  player.Step(5);
  // "done" begins in frame 8 and ends in 12, when it deactivates the object. Disabling a view in
  // mid-run adds a final value and an end event, so a second pair here would mean that the
  // finished run was settled again.
  EXPECT_EQ(journal.lines, PlayedRun("done", 8)) << "one end event: the object's deactivation settles nothing";
  EXPECT_FALSE(view.GetSceneObject().ActiveSelf());
  journal.Clear();
  manager->Score(5);
  EXPECT_TRUE(view.GetSceneObject().ActiveSelf());
  player.Step(5);
  // An active view would wait for the next frame and begin in 13; this one was inactive and begins
  // in 12.
  EXPECT_EQ(journal.lines, PlayedRun("busy", 12)) << "it plays at once, the inactive view checking at once";
}

TEST_F(StatusTest, ANewStateStopsTheAnimationInProgressWithoutItsEndEvent) {
  Settled();
  manager->Score(5);
  player.Step(2);
  manager->Score(15);
  player.Step(5);
  // Frame 10 holds the third value of "busy" and the start of "done", because the check comes
  // after that frame's animation step.
  Lines expected{"busy start@8", "busy set 0.15625@8", "busy set 0.5@9", "busy set 0.84375@10"};
  for (const std::string& line : PlayedRun("done", 10)) expected.push_back(line);
  EXPECT_EQ(journal.lines, expected);
}

TEST_F(StatusTest, AStateReportedInTheFrameADisablingStateEndsIsPlayedOnceTheObjectHasBeenDeactivated) {
  BoundStatusAnimation& view = Settled();
  manager->Score(15);
  player.Step(4);
  script->update = [&] { manager->Score(5); };  // the frame in which "done" ends
  player.Step();
  EXPECT_EQ(journal.lines.back(), "busy set 0.15625@12");
  // The end event of "done" is still raised, once, before "busy" takes over in the same frame.
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "done end@12"), 1);
  EXPECT_TRUE(view.GetSceneObject().ActiveSelf());
  // While an animation plays, the target is the index of its state, here 0 for "busy".
  EXPECT_EQ(view.AnimateTarget(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StatusTest, AStateWithoutAnimationDataIsReportedAndChangesNothing) {
  // Removes the data of "done" but keeps its trigger, so a score of 15 selects index 1 where one
  // entry exists.
  BoundStatusAnimation& view = MakeStatus(false, [](BoundStatusAnimation& s) { s.fields.stateData.pop_back(); });
  player.Step(6);
  journal.Clear();
  manager->Score(15);
  player.Step(5);
  EXPECT_TRUE(log.HasError("BoundStatusAnimation on 'status' has no animation for state 1 (it has 1)."));
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(view.GetSceneObject().ActiveSelf());
}

TEST_F(StatusTest, ACopiedViewPlaysItsStatesOnItsOwn) {
  BoundStatusAnimation& view = Settled();
  engine::SceneObject& copy = engine::Instantiate(view.GetSceneObject());
  // The copy runs its own start-up in these six frames, so both views rest in frame 13 when the
  // score changes.
  player.Step(6);
  journal.Clear();
  ASSERT_NE(copy.GetComponent<BoundStatusAnimation>(), nullptr);
  manager->Score(15);
  player.Step(5);
  // Both runs begin in frame 14 and end in 18. The copy's events reach the same probe, so two
  // equal lines mean that each view played for itself.
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "done end@18"), 2);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_FALSE(view.GetSceneObject().ActiveSelf());
}
