/*
 * Checks how rectangle views move between layouts when a bound score crosses a threshold.
 * Placeholders supply the goal layouts, probes journal the start and end events, and the tests
 * step the player and compare the panel with the expected blend. A frame lasts 0.25 s, so a
 * one-second move takes four steps and raises its end event in the fifth frame. A test first lets
 * the view settle in its default state, since that first move would otherwise mix with the one
 * under test. Active views check their state at the end of a frame, inactive ones within the
 * score's setter.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BoundBehaviourFixtures.h"
#include "app/foundation/binding/BindingTrigger.h"
#include "app/foundation/binding/BoundRectMultipartTransformMovement.h"
#include "app/foundation/binding/BoundRectTransformMovement.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"

using namespace bound_fixtures;
using binding_fixtures::Manager;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Lumard::Binding::BindingBehaviours::BoundRectMultipartTransformMovement;
using Lumard::Binding::BindingBehaviours::BoundRectTransformMovement;
using Lumard::Binding::BindingBehaviours::RectTransformMovementData;
using Lumard::Binding::BindingBehaviours::RectTransformMultipleMovementData;
using Lumard::Binding::BindingBehaviours::RectTransformSingleMovementData;
using Lumard::Binding::Data::BindingTarget;
using Lumard::Binding::Data::BindingTrigger;
using Lumard::Binding::Data::MultiBindingTrigger;
using Compare = BindingTrigger::CompareType;

namespace {

// Receives the movement events wired in the editor and journals them as "<label> start" and
// "<label> end"; `onStart` runs inside the start event.
class MoveProbe : public engine::Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  std::function<void()> onStart;
  std::function<void()> onEnd;
  void Started() {
    // The line is written before the callback runs, so the start is on record even when the
    // callback destroys the view or enters another state.
    journal->Add(label + " start");
    if (onStart) onStart();
  }
  void Ended() {
    journal->Add(label + " end");
    if (onEnd) onEnd();
  }
};

// The comparison is strict: a score of 10 does not meet the constant "10". At 15 the triggers for
// "0" and "10" both hold, and the tests expect state 1, so the later one wins.
MultiBindingTrigger ScoreAbove(Manager& m, const std::string& constant) {
  std::vector<BindingTrigger> members;
  members.emplace_back(BindingTarget(NotifyRef(m), "Score"), constant, Compare::GreaterThan);
  return MultiBindingTrigger(std::move(members));
}

// The cast to a reference throws when the object has a plain transform, so it must have been
// created with a RectTransform.
RectTransform& RectOf(engine::SceneObject& o) { return dynamic_cast<RectTransform&>(o.GetTransform()); }

class MovementTest : public BoundTest {
 protected:
  // A placeholder rectangle at `position` with the given size, pivot (0, 1), stretched anchors and
  // scale 2 (the view starts at the default layout: centred pivot and anchors, 100 x 100, scale 1).
  RectTransform& Placeholder(const std::string& name, Vector2 position, Vector2 size = {200, 50}) {
    RectTransform& r = RectOf(engine::CurrentWorld().CreateObject<RectTransform>(name));
    r.Pivot({0, 1});
    r.AnchorMin({0, 0});
    r.AnchorMax({1, 1});
    r.AnchoredPosition(position);
    r.SizeDelta(size);
    r.LocalScale({2, 2, 2});
    return r;
  }
  MoveProbe& Probe(const std::string& label) {
    return engine::CreateObject("probe " + label).AddComponent<MoveProbe>([&](MoveProbe& p) {
      p.journal = &journal;
      p.label = label;
    });
  }
  // A state that moves to `goal`, wired to a probe of its own.
  RectTransformMovementData State(RectTransform& goal, const std::string& label, bool disable = false) {
    RectTransformMovementData d;
    d.transform = &goal;
    d.disableAfterTransition = disable;
    MoveProbe& p = Probe(label);
    d.onMovementStart.AddPersistentListener(p, &MoveProbe::Started);
    d.onMovementEnd.AddPersistentListener(p, &MoveProbe::Ended);
    return d;
  }
  // A single-goal view under `parent`: state 0 while Score > 0, state 1 (when given) while
  // Score > 10, and a default state without a rectangle of its own (the start-up layout, no events).
  BoundRectTransformMovement& MakeMovement(std::vector<RectTransformMovementData> states,
                                           engine::Transform* parent = nullptr, float transitionTime = 1) {
    // Replaces `panel` on each call, so the helpers and checks refer to the view made last.
    panel = &engine::CurrentWorld().CreateObject<RectTransform>("panel", parent);
    return panel->AddComponent<BoundRectTransformMovement>([&](BoundRectTransformMovement& m) {
      m.fields.transitionTime = transitionTime;
      m.multiState.triggers.push_back(ScoreAbove(*manager, "0"));
      // Trigger i belongs to entry i of stateTransforms. The size has to be read before the vector
      // is moved away in the next statement.
      if (states.size() > 1) m.multiState.triggers.push_back(ScoreAbove(*manager, "10"));
      m.fields.stateTransforms = std::move(states);
    });
  }
  // Starts the view and lets the first move (to the default state) end, then clears the journal.
  void Settle() {
    player.Step(6);
    journal.Clear();
  }
  RectTransform& PanelRect() { return RectOf(*panel); }

  engine::SceneObject* panel = nullptr;
};

// The blend factors of the default ease-in-out curve at 0.25, 0.5, 0.75 and 1.
constexpr float kEase[] = {0.15625f, 0.5f, 0.84375f, 1.0f};

}  // namespace

TEST_F(MovementTest, AMoveBlendsEveryLayoutValueAlongTheCurveFrameByFrameAndEndsInTheFrameAfterItsLastStep) {
  RectTransform& goal = Placeholder("target", {100, -40});
  MakeMovement({State(goal, "shown")});
  Settle();
  manager->Score(5);

  struct Row {
    const char* when;
    float factor;
  };
  const Row rows[] = {{"before the move", 0},
                      {"first frame", kEase[0]},
                      {"middle", kEase[1]},
                      {"third frame", kEase[2]},
                      {"end", kEase[3]}};
  for (const Row& row : rows) {
    // The first row takes no step: setting the score alone must leave the layout as it was.
    if (row.factor > 0) player.Step();
    SCOPED_TRACE(row.when);
    const RectTransform& r = PanelRect();
    const float v = row.factor;
    // Each expectation is start + (goal - start) * v. At v = 0.5 the position is (50, -20), the
    // size (150, 75) and the scale 1.5.
    EXPECT_NEAR(r.Pivot().x, 0.5f - 0.5f * v, 1e-5f);
    EXPECT_NEAR(r.Pivot().y, 0.5f + 0.5f * v, 1e-5f);
    EXPECT_NEAR(r.AnchorMin().x, 0.5f - 0.5f * v, 1e-5f);
    EXPECT_NEAR(r.AnchorMax().y, 0.5f + 0.5f * v, 1e-5f);
    EXPECT_NEAR(r.AnchoredPosition().x, 100 * v, 1e-3f);
    EXPECT_NEAR(r.AnchoredPosition().y, -40 * v, 1e-3f);
    EXPECT_NEAR(r.SizeDelta().x, 100 + 100 * v, 1e-3f);
    EXPECT_NEAR(r.SizeDelta().y, 100 - 50 * v, 1e-3f);
    EXPECT_NEAR(r.LocalScale().x, 1 + v, 1e-5f);
  }
  // Four steps were taken and the move began in the first of them, hence three frames back.
  const int64_t begun = engine::Time::FrameCount() - 3;
  EXPECT_EQ(journal.lines, (Lines{"shown start@" + std::to_string(begun)}))
      << "the start event comes as the move begins, the end event not yet";
  player.Step();
  EXPECT_EQ(journal.lines.back(), "shown end@" + std::to_string(engine::Time::FrameCount()));
}

TEST_F(MovementTest, ANewStateStopsTheMoveWhereItStandsAndStartsFromThereWithoutTheFirstStatesEndOrDeactivation) {
  RectTransform& shown = Placeholder("shown", {100, 0});
  RectTransform& big = Placeholder("big", {-100, 0});
  MakeMovement({State(shown, "shown", /*disable=*/true), State(big, "big")});
  Settle();
  manager->Score(5);
  // Two steps of 0.25 s reach the middle of the curve, so x is 50.
  player.Step(2);
  ASSERT_NEAR(PanelRect().AnchoredPosition().x, 50, 1e-3f);

  // The new state is entered at the end of the frame, after the first move's third step.
  manager->Score(15);
  player.Step();
  const float third = 100 * kEase[2];
  // One frame holds the third step of the old move and the first of the new: 84.375 + (-184.375) *
  // 0.15625 is about 55.57. A restart from the default layout would give -15.625 instead.
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, third + (-100 - third) * kEase[0], 1e-3f)
      << "the new move starts where the first one stood";
  ASSERT_TRUE(player.StepUntil([&] { return journal.lines.size() == 3; }, 20));
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, -100, 1e-3f);
  EXPECT_TRUE(panel->ActiveSelf()) << "the interrupted state's deactivation never came";
  ASSERT_EQ(journal.lines.size(), 3u);
  // Tests for a prefix, which leaves the frame number after the "@" out of the comparison.
  EXPECT_EQ(journal.lines[0].rfind("shown start", 0), 0u);
  EXPECT_EQ(journal.lines[1].rfind("big start", 0), 0u);
  EXPECT_EQ(journal.lines[2].rfind("big end", 0), 0u);
  // Runs well past the time at which the interrupted move would have ended, so a late event or
  // deactivation would show.
  player.Step(10);
  EXPECT_EQ(journal.lines.size(), 3u) << "the stopped move raises nothing later";
}

TEST_F(MovementTest, AStateThatDisablesDeactivatesBeforeItsEndEventAndTheNextStateActivatesAgain) {
  RectTransform& hidden = Placeholder("hidden", {0, -300});
  RectTransformMovementData state = State(hidden, "hidden", /*disable=*/true);
  BoundRectTransformMovement& view = MakeMovement({std::move(state)});
  Settle();
  // Starts as true so that the check below also fails if the end event never comes.
  bool activeAtEnd = true;
  // State creates its probe internally, so the test finds it by label to hang a callback on it.
  for (MoveProbe* p : engine::FindObjectsOfType<MoveProbe>())
    if (p->label == "hidden") p->onEnd = [&] { activeAtEnd = panel->ActiveSelf(); };
  manager->Score(5);
  ASSERT_TRUE(player.StepUntil([&] { return journal.lines.size() == 2; }, 20));
  EXPECT_FALSE(activeAtEnd);
  EXPECT_FALSE(panel->ActiveSelf());

  manager->Score(0);  // the inactive view changes state at once
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(view.IsMoving());
  // The move back is awaited through IsMoving, because the default state writes no journal line to
  // wait for.
  ASSERT_TRUE(player.StepUntil([&] { return !view.IsMoving(); }, 20));
  EXPECT_EQ(journal.lines.size(), 2u) << "a default state without a rectangle of its own carries no events";
  EXPECT_NEAR(PanelRect().AnchoredPosition().y, 0, 1e-3f) << "the default state is the start-up layout";
  EXPECT_NEAR(PanelRect().SizeDelta().x, 100, 1e-3f);
  EXPECT_NEAR(PanelRect().LocalScale().x, 1, 1e-5f);
}

TEST_F(MovementTest, AStateChangeUnderAnInactiveParentJumpsToTheLayoutAndAppliesItsDeactivationWithoutEvents) {
  engine::SceneObject& parent = engine::CurrentWorld().CreateObject<RectTransform>("parent");
  RectTransform& hidden = Placeholder("hidden", {0, -300});
  MakeMovement({State(hidden, "hidden", /*disable=*/true)}, &parent.GetTransform());
  Settle();
  parent.SetActive(false);
  // Under an inactive parent the view cannot play a move, so the checks below expect the whole
  // result directly after this call, before any step.
  manager->Score(5);
  EXPECT_NEAR(PanelRect().AnchoredPosition().y, -300, 1e-3f);
  EXPECT_NEAR(PanelRect().LocalScale().x, 2, 1e-5f);
  // ActiveSelf is the panel's own flag. It is false because of the state's setting and not because
  // the parent is inactive.
  EXPECT_FALSE(panel->ActiveSelf());
  player.Step(6);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(MovementTest, ADurationOfZeroOrLessOrNotANumberMakesTheMoveOneStep) {
  // NaN has a case of its own because it compares false with any number, so a plain test for "zero
  // or less" would let it through.
  const float durations[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
  for (float duration : durations) {
    SCOPED_TRACE(duration);
    RectTransform& goal = Placeholder("target", {100, 0});
    BoundRectTransformMovement& view = MakeMovement({State(goal, "shown")}, nullptr, duration);
    Settle();
    manager->Score(5);
    player.Step();
    EXPECT_NEAR(PanelRect().AnchoredPosition().x, 100, 1e-3f) << "the whole move in its first frame";
    player.Step();
    // Even a move of one step keeps the usual order, with the end event one frame after the last
    // step.
    EXPECT_EQ(journal.lines.size(), 2u) << "start, then the end event in the next frame";
    EXPECT_FALSE(view.IsMoving());
    // The score returns to 0 so that the next view again starts in its default state, and the
    // clear drops what this one journaled.
    manager->Score(0);
    engine::Destroy(*panel);
    player.Step();
    journal.Clear();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MovementTest, ADestroyedViewStopsItsMoveAndRaisesNothingMore) {
  // The sound source sits on an object of its own, so it survives the panel and can show whether
  // the move still starts a clip after the view is gone.
  engine::SceneObject& speaker = engine::CreateObject("speaker");
  engine::AudioSource& sound =
      speaker.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
  struct Case {
    const char* name;
    bool inStartEvent;  // destroyed by a listener of the start event, else two frames into the move
  };
  for (const Case& c : {Case{"mid-move", false}, Case{"in the start event", true}}) {
    SCOPED_TRACE(c.name);
    RectTransform& goal = Placeholder("target", {100, 0});
    RectTransformMovementData state = State(goal, "shown");
    state.clipsPool.push_back(engine::AudioClip::Make("whoosh", 5));
    BoundRectTransformMovement& view = MakeMovement({std::move(state)});
    view.fields.source = &sound;
    Settle();
    // In the second case the first case's probe is still in the scene under the same label and
    // gets the callback too. That does no harm, since its view is gone and raises no event.
    for (MoveProbe* p : engine::FindObjectsOfType<MoveProbe>())
      if (p->label == "shown")
        p->onStart = c.inStartEvent ? std::function<void()>([&] { engine::Destroy(*panel); }) : nullptr;
    manager->Score(5);
    if (!c.inStartEvent) {
      player.Step(2);
      ASSERT_TRUE(sound.IsPlaying());
      // Stopped by hand while the view still lives, so that silence at the end proves that no
      // further clip was started.
      sound.Stop();
      engine::Destroy(*panel);
    }
    player.Step(8);
    EXPECT_EQ(journal.lines.size(), 1u) << "the start event only";
    EXPECT_FALSE(sound.IsPlaying()) << "a move whose view was destroyed plays no clip";
    manager->Score(0);
    // Crosses the threshold in both directions, which would start a move in a view that was still
    // subscribed.
    manager->Score(5);  // the dead view hears nothing
    player.Step(2);
    EXPECT_EQ(journal.lines.size(), 1u);
    manager->Score(0);
    journal.Clear();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MovementTest, AMoveReachesTheLayoutCopiedAtStartUpWhenThePlaceholderIsDestroyedLater) {
  RectTransform& goal = Placeholder("target", {100, -40});
  BoundRectTransformMovement& view = MakeMovement({State(goal, "shown")});
  Settle();
  // The goal is destroyed after start-up but before its state is first entered, so the move must
  // work from the copied layout and not through the pointer.
  engine::Destroy(goal.GetSceneObject());
  manager->Score(5);
  ASSERT_TRUE(player.StepUntil([&] { return journal.lines.size() == 2; }, 20));
  EXPECT_FALSE(view.IsMoving());
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, 100, 1e-3f);
  EXPECT_NEAR(PanelRect().AnchoredPosition().y, -40, 1e-3f);
}

TEST_F(MovementTest, AStateBeyondTheStateDataIsReportedAndChangesNothing) {
  RectTransform& goal = Placeholder("target", {100, 0});
  BoundRectTransformMovement& view = MakeMovement({State(goal, "shown")});
  view.multiState.triggers.push_back(ScoreAbove(*manager, "10"));  // a second combination without state data
  Settle();
  // 15 also satisfies the trigger of state 0, yet x stays at 0 below: the view does not fall back
  // to a lower state when the chosen one has no data.
  manager->Score(15);
  player.Step(6);
  EXPECT_TRUE(log.HasError("has no state 1"));
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, 0, 1e-3f);
}

namespace {

class MultipartTest : public MovementTest {
 protected:
  // Wires the end event alone, so the journal of a multipart move has one line for each part that
  // finished.
  RectTransformSingleMovementData Part(RectTransform& goal, const std::string& label, float time) {
    RectTransformSingleMovementData d;
    d.transform = &goal;
    d.transitionTime = time;
    d.onMovementEnd.AddPersistentListener(Probe(label), &MoveProbe::Ended);
    return d;
  }
  // Gives the view a single state; tests that need a second one add its trigger and data, in the
  // same order, before the view settles.
  BoundRectMultipartTransformMovement& MakeMultipart(RectTransformMultipleMovementData state,
                                                     engine::Transform* parent = nullptr) {
    panel = &engine::CurrentWorld().CreateObject<RectTransform>("panel", parent);
    return panel->AddComponent<BoundRectMultipartTransformMovement>([&](BoundRectMultipartTransformMovement& m) {
      m.multiState.triggers.push_back(ScoreAbove(*manager, "0"));
      m.fields.stateTransforms.push_back(std::move(state));
    });
  }
};

}  // namespace

TEST_F(MultipartTest, PartsRunInOrderEachWithItsOwnTimeAndTheObjectIsDeactivatedAfterTheLast) {
  RectTransformMultipleMovementData state;
  state.disableAfterTransition = true;
  state.movementData.push_back(Part(Placeholder("a", {100, 0}), "a", 0.5f));
  state.movementData.push_back(Part(Placeholder("b", {100, 100}), "b", 0));
  state.movementData.push_back(Part(Placeholder("c", {0, 100}), "c", 0.25f));
  MakeMultipart(std::move(state));
  Settle();
  manager->Score(5);
  // The frame in which the first part takes its first step, as the score change is picked up by
  // the next player step.
  const int64_t f = engine::Time::FrameCount() + 1;

  struct Row {
    float x, y;
  };
  // a: 0.5 s in two frames (curve at 0.5, then 1); b: one step; c: one frame of 0.25 s.
  const Row rows[] = {{50, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (const Row& row : rows) {
    player.Step();
    SCOPED_TRACE(engine::Time::FrameCount() - f);
    EXPECT_NEAR(PanelRect().AnchoredPosition().x, row.x, 1e-3f);
    EXPECT_NEAR(PanelRect().AnchoredPosition().y, row.y, 1e-3f);
    EXPECT_TRUE(panel->ActiveSelf());
  }
  // A fifth step is needed for c to end and for the deactivation that follows it. The loop above
  // expects the object to be active after each of its four steps.
  player.Step();
  auto at = [](const char* what, int64_t frame) { return std::string(what) + "@" + std::to_string(frame); };
  // a steps in f and f + 1 and ends in f + 2, where b takes its one step. b ends in f + 3, where c
  // steps, and c ends in f + 4.
  EXPECT_EQ(journal.lines, (Lines{at("a end", f + 2), at("b end", f + 3), at("c end", f + 4)}))
      << "each part ends in the frame after its last step, and the next begins in that frame";
  EXPECT_FALSE(panel->ActiveSelf());
  // The goals have scale 2, so a multipart view that blended the scale would have left 1.
  EXPECT_NEAR(PanelRect().LocalScale().x, 1, 1e-5f) << "the multipart view leaves the scale alone";
}

TEST_F(MultipartTest, ANotANumberPartTimeIsOneStepAndAStateWithoutPartsOnlyAppliesItsFlag) {
  RectTransformMultipleMovementData state;
  state.movementData.push_back(Part(Placeholder("a", {100, 0}), "a", std::numeric_limits<float>::quiet_NaN()));
  BoundRectMultipartTransformMovement& view = MakeMultipart(std::move(state));
  RectTransformMultipleMovementData empty;
  empty.disableAfterTransition = true;
  // Trigger and data are added as a pair at index 1. The data has no parts, so entering the state
  // leaves its deactivation flag as the one thing to apply.
  view.multiState.triggers.push_back(ScoreAbove(*manager, "10"));
  view.fields.stateTransforms.push_back(empty);
  Settle();
  manager->Score(5);
  ASSERT_TRUE(player.StepUntil([&] { return journal.lines.size() == 1; }, 5));
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, 100, 1e-3f);
  manager->Score(15);
  ASSERT_TRUE(player.StepUntil([&] { return !panel->ActiveSelf(); }, 5));
  // The panel stays where state 0 left it; a state without parts does not lead back to the default
  // layout.
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, 100, 1e-3f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MovementTest, AStateEnteredFromTheStartEventTakesOverAndTheFirstMoveTouchesNothingMore) {
  RectTransform& shown = Placeholder("shown", {100, 0});
  RectTransform& big = Placeholder("big", {-100, 0});
  BoundRectTransformMovement& view = MakeMovement({State(shown, "shown"), State(big, "big")});
  Settle();
  for (MoveProbe* p : engine::FindObjectsOfType<MoveProbe>())
    if (p->label == "shown") p->onStart = [&] { view.TryGoToState(1); };
  manager->Score(5);
  player.Step();
  // The new move takes its first step from x = 0 in the same frame, giving -15.625. A step of the
  // first move before or after it would shift this value.
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, -100 * kEase[0], 1e-3f);
  ASSERT_TRUE(player.StepUntil([&] { return !view.IsMoving(); }, 20));
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, -100, 1e-3f);
  // The three lines are the start of "shown", the start of "big" and the end of "big"; the first
  // move was announced but never ends.
  ASSERT_EQ(journal.lines.size(), 3u);
  EXPECT_EQ(journal.lines[2].rfind("big end", 0), 0u) << "only the move that took over ends";
}

TEST_F(MovementTest, TheStartEventComesBeforeTheDelayAndTheMoveBeginsAfterIt) {
  RectTransform& goal = Placeholder("target", {100, 0});
  RectTransformMovementData state = State(goal, "shown");
  state.delay = 0.5f;
  BoundRectTransformMovement& view = MakeMovement({std::move(state)});
  Settle();
  manager->Score(5);
  player.Step();
  const int64_t started = engine::Time::FrameCount();
  EXPECT_EQ(journal.lines, (Lines{"shown start@" + std::to_string(started)}));
  player.Step();
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, 0, 1e-3f) << "still waiting";
  // Waits for the first visible step, so the frame count that follows measures the delay itself.
  ASSERT_TRUE(player.StepUntil([&] { return PanelRect().AnchoredPosition().x > 0; }, 10));
  EXPECT_EQ(engine::Time::FrameCount(), started + 2) << "0.5 s of 0.25 s frames";
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, 100 * kEase[0], 1e-3f);
  ASSERT_TRUE(player.StepUntil([&] { return !view.IsMoving(); }, 20));
  // The four steps fall in frames started + 2 to started + 5, and the end event comes one frame
  // later.
  EXPECT_EQ(journal.lines.back(), "shown end@" + std::to_string(started + 6));
}

TEST_F(MultipartTest, AnInterruptedStateRaisesNoFurtherPartEventsAndDoesNotDeactivate) {
  RectTransformMultipleMovementData state;
  state.disableAfterTransition = true;
  state.movementData.push_back(Part(Placeholder("a", {100, 0}), "a", 0.25f));
  state.movementData.push_back(Part(Placeholder("b", {100, 100}), "b", 1));
  MakeMultipart(std::move(state));
  Settle();
  manager->Score(5);
  player.Step(3);  // a ends in the second frame, b has taken one step
  // The one line is the end of a. The part b is still moving when the state changes.
  ASSERT_EQ(journal.lines.size(), 1u);
  manager->Score(0);
  // Waits for x to return to 0, since the default state has no event to wait for.
  ASSERT_TRUE(player.StepUntil([&] { return PanelRect().AnchoredPosition().x < 1e-3f; }, 20));
  player.Step(5);
  EXPECT_EQ(journal.lines.size(), 1u) << "b never ends";
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_NEAR(PanelRect().AnchoredPosition().y, 0, 1e-3f) << "back at the start-up layout";
}

// Covers a state change that arrives in the very frame in which a move ends. Deactivating the view
// flushes the pending check, which enters state 1 while the end of state 0 is still being handled.
TEST_F(MovementTest, AStateCheckFlushedByTheEndOfAMoveDeactivatingTheViewTakesOver) {
  RectTransform& hidden = Placeholder("hidden", {0, -300});
  RectTransform& big = Placeholder("big", {-100, 0});
  BoundRectTransformMovement& view = MakeMovement({State(hidden, "hidden", /*disable=*/true), State(big, "big")});
  Settle();
  manager->Score(5);
  player.Step(4);  // the last step; the move ends in the next frame, after the updates
  // Updates run before the move ends in this frame, so the check is already scheduled when the
  // deactivation comes.
  script->update = [&] { manager->Score(15); };
  player.Step();
  EXPECT_TRUE(panel->ActiveSelf()) << "the flushed check entered state 1, which activated the view again";
  ASSERT_TRUE(player.StepUntil([&] { return !view.IsMoving(); }, 20));
  EXPECT_NEAR(PanelRect().AnchoredPosition().x, -100, 1e-3f);
  EXPECT_NEAR(PanelRect().AnchoredPosition().y, 0, 1e-3f);
  // The expected lines are the start of "hidden", then the start and end of "big". Deactivation
  // comes before the end event, so the takeover in between suppresses the end of "hidden".
  ASSERT_EQ(journal.lines.size(), 3u) << ::testing::PrintToString(journal.lines);
  EXPECT_EQ(journal.lines[1].rfind("big start", 0), 0u) << "the hidden state's end event gave way to the new state";
  EXPECT_EQ(journal.lines[2].rfind("big end", 0), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MultipartTest, AStateCheckFlushedByTheParentsDeactivationAppliesTheStatesDeactivationInBothViews) {
  for (bool multipart : {false, true}) {
    SCOPED_TRACE(multipart ? "multipart view" : "single-target view");
    engine::SceneObject& parent = engine::CurrentWorld().CreateObject<RectTransform>("parent");
    RectTransform& hidden = Placeholder("hidden", {0, -300});
    if (multipart) {
      RectTransformMultipleMovementData state;
      state.disableAfterTransition = true;
      state.movementData.push_back(Part(hidden, "hidden", 1));
      MakeMultipart(std::move(state), &parent.GetTransform());
    } else {
      MakeMovement({State(hidden, "hidden", /*disable=*/true)}, &parent.GetTransform());
    }
    Settle();
    // The report schedules a state check for the end of the frame; the deactivation flushes it.
    script->update = [&] {
      // The order matters: the score has to schedule its check first, so that switching off the
      // parent finds one to flush.
      manager->Score(5);
      parent.SetActive(false);
    };
    player.Step();
    EXPECT_NEAR(PanelRect().AnchoredPosition().y, -300, 1e-3f);
    // With the parent active again, a panel whose own flag had not been cleared would reappear.
    parent.SetActive(true);
    EXPECT_FALSE(panel->ActiveSelf()) << "the folded panel stays folded when its parent returns";
    player.Step(6);
    EXPECT_TRUE(journal.lines.empty());
    // The panel is inactive here, so it changes state inside this call and is active again without
    // a step.
    manager->Score(0);
    EXPECT_TRUE(panel->ActiveSelf()) << "the next state activates it again";
    engine::Destroy(parent);
    player.Step();
    journal.Clear();
  }
}
