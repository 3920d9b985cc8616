/*
 * Records the states a multi-state view enters as the manager's Score moves, and in which frame.
 * The fixture gives the view three nested conditions; the index of the last one that holds is the
 * state, and -1 means that none does. On an active, enabled view a report only marks a check as
 * pending, and the end of the frame settles it once on the statuses of that moment. Disabling
 * flushes a pending check, destroying drops it, and an inactive view checks inside the setter.
 */
#include <string>
#include <vector>

#include "BoundBehaviourFixtures.h"
#include "app/foundation/binding/BindingTrigger.h"

using namespace bound_fixtures;
using binding_fixtures::Manager;
using Lumard::Binding::Data::BindingTarget;
using Lumard::Binding::Data::BindingTrigger;
using Lumard::Binding::Data::MultiBindingTrigger;
using Compare = BindingTrigger::CompareType;

namespace {

// A combination of one trigger on the manager's Score.
MultiBindingTrigger ScoreIs(Manager& m, Compare compare, const std::string& constant) {
  // The list is filled first and then moved into the combination, which here holds whenever its
  // single member does.
  std::vector<BindingTrigger> members;
  members.emplace_back(BindingTarget(NotifyRef(m), "Score"), constant, compare);
  return MultiBindingTrigger(std::move(members));
}

class StatesTest : public BoundTest {
 protected:
  // States: 0 while Score > 0, 1 while Score > 10, 2 while Score > 20.
  JournalStates& MakeStates(bool retrigger = false) {
    return engine::CreateObject("states").AddComponent<JournalStates>([&](JournalStates& s) {
      // The view writes to the fixture's journal through this pointer, so its first entries are
      // recorded as well.
      s.journal = &journal;
      s.multiState.retrigger = retrigger;
      // The order of these three calls matters. Their position is the state number, and with the
      // narrowest condition last a higher score gives a higher state.
      s.multiState.triggers.push_back(ScoreIs(*manager, Compare::GreaterThan, "0"));
      s.multiState.triggers.push_back(ScoreIs(*manager, Compare::GreaterThan, "10"));
      s.multiState.triggers.push_back(ScoreIs(*manager, Compare::GreaterThan, "20"));
    });
  }
};

}  // namespace

TEST_F(StatesTest, TheFirstCheckComesAtTheEndOfTheFirstFrameAndEntersTheDefaultStateWhenNothingHolds) {
  JournalStates& states = MakeStates();
  script->lateUpdate = [&] { journal.Add("late update"); };
  player.Step();
  // The default hook runs at start-up, ahead of the late update, while the state itself is settled
  // after it. The number behind the sign is the frame; the first step in a test is frame 2.
  EXPECT_EQ(journal.lines, (Lines{"default@2", "late update@2", "state -1@2"}));
  EXPECT_EQ(states.LastState(), -1);
}

TEST_F(StatesTest, TheLastCombinationThatHoldsGivesTheState) {
  JournalStates& states = MakeStates();
  manager->Score(15);
  player.Step();
  manager->Score(25);
  player.Step();
  manager->Score(5);
  player.Step();
  // The score was 15 before the first check, so the default state is not entered first.
  EXPECT_EQ(states.states, (std::vector<int>{1, 2, 0})) << "at 25 combinations 0, 1 and 2 all hold";
}

TEST_F(StatesTest, ReportsWithinOneFrameAreSettledOnceOnTheStatusesAtTheEndOfTheFrame) {
  struct Case {
    const char* name;
    bool retrigger;
    std::vector<int> scores;
    Lines expected;
  };
  // The scores 15, 25 and 0 would pass through states 1 and 2 and end at -1, where the view
  // already was. Only retrigger turns that into a call. The last row ends at 12, which is above 10
  // but not above 20, so state 1 is entered and state 2 is skipped.
  const std::vector<Case> cases = {
      {"back to where it was: no call", false, {15, 25, 0}, {}},
      {"back to where it was, retrigger: one call", true, {15, 25, 0}, {"state -1@3"}},
      {"a new state: one call", false, {15, 25, 12}, {"state 1@3"}},
  };
  for (const Case& c : cases) {
    // Each case runs in its own player, so the frame count starts afresh and the expected frame is
    // 3 in both rows that expect a call.
    engine::TestPlayer own(0.25);
    Journal lines;
    auto& m = engine::CreateObject("manager").AddComponent<Manager>();
    auto& s = engine::CreateObject("script").AddComponent<FrameScript>();
    engine::CreateObject("states").AddComponent<JournalStates>([&](JournalStates& v) {
      v.journal = &lines;
      v.multiState.retrigger = c.retrigger;
      v.multiState.triggers.push_back(ScoreIs(m, Compare::GreaterThan, "0"));
      v.multiState.triggers.push_back(ScoreIs(m, Compare::GreaterThan, "10"));
      v.multiState.triggers.push_back(ScoreIs(m, Compare::GreaterThan, "20"));
    });
    own.Step(2);
    // Drops the entries of the start-up and the first check, leaving only what the scores cause.
    lines.Clear();
    s.update = [&] {
      for (int score : c.scores) m.Score(score);
    };
    s.lateUpdate = [&] { EXPECT_TRUE(lines.lines.empty()) << c.name << ": nothing before the end of the frame"; };
    own.Step(2);
    EXPECT_EQ(lines.lines, c.expected) << c.name;
  }
}

TEST_F(StatesTest, AViewDisabledWithACheckPendingEntersTheNewStateAtOnceAndOnlyOnce) {
  JournalStates& states = MakeStates();
  player.Step();
  journal.Clear();
  manager->Score(15);
  // The view is active, so the report has been noted but no state has been entered yet.
  EXPECT_TRUE(states.HasPendingCheck());
  // No later frame would settle the check once the view is off, so disabling does it on the spot,
  // still in frame 2.
  states.Enabled(false);
  EXPECT_EQ(journal.lines, (Lines{"state 1@2"}));
  EXPECT_FALSE(states.HasPendingCheck());
  player.Step(2);
  EXPECT_EQ(journal.lines, (Lines{"state 1@2"})) << "the flushed check does not run again at the end of the frame";
}

TEST_F(StatesTest, AViewThatIsNotActiveAndEnabledChecksAtEveryReport) {
  JournalStates& states = MakeStates();
  player.Step();
  states.GetSceneObject().SetActive(false);
  journal.Clear();
  manager->Score(15);
  // Going from 15 to 25 changes only the third condition, so this adds a single entry.
  manager->Score(25);
  // Each member's report is checked on its own, while the members after it still hold their old
  // statuses: 15 passes through state 0.
  EXPECT_EQ(journal.lines, (Lines{"state 0@2", "state 1@2", "state 2@2"}));
}

TEST_F(StatesTest, CombinationsAddedOnceBoundAreBoundAtOnceAndRemovedOnesAreUnbound) {
  JournalStates& states = MakeStates();
  player.Step();
  // Inserting at the front shifts the others up by one: at 7 both the new condition and the one
  // above 0 hold, and the later of them is now state 1.
  states.AddTrigger(ScoreIs(*manager, Compare::Equals, "7"), 0);  // now: ==7, >0, >10, >20
  manager->Score(7);
  player.Step();
  // After the removal the conditions are numbered afresh, so above 10 is state 1. State 0 is not
  // recorded in between, because the score moves to 8 before the next frame ends.
  ASSERT_TRUE(states.RemoveTrigger(states.multiState.triggers[1]));  // now: ==7, >10, >20
  // A combination that is not in the list is refused and leaves the list as it was.
  EXPECT_FALSE(states.RemoveTrigger(MultiBindingTrigger()));
  manager->Score(8);
  player.Step();
  manager->Score(12);
  player.Step();
  EXPECT_EQ(states.states, (std::vector<int>{-1, 1, -1, 1}));
  EXPECT_TRUE(states.HasTriggers());
}

TEST_F(StatesTest, TryGoToStateFollowsTheRuleOfACheck) {
  JournalStates& states = MakeStates();
  player.Step();
  // The first check has already entered -1, so this request is dropped, whereas 2 is new and goes
  // through.
  states.TryGoToState(-1);
  states.TryGoToState(2);
  states.multiState.retrigger = true;
  // Asking for the current state again counts only because retrigger is on by now.
  states.TryGoToState(2);
  EXPECT_EQ(states.states, (std::vector<int>{-1, 2, 2}));
}

TEST_F(StatesTest, ACombinationWithoutAComponentNeverHolds) {
  JournalStates& states = engine::CreateObject("states").AddComponent<JournalStates>([&](JournalStates& s) {
    s.journal = &journal;
    std::vector<BindingTrigger> members;
    // The missing source must not be read as a score of 0, although the comparison is with 0. If
    // it were, the first check would still give state 1, but the combination would count as
    // holding.
    members.emplace_back(BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(), "Score"), "0", Compare::Equals);
    s.multiState.triggers.emplace_back(std::move(members));
    s.multiState.triggers.push_back(ScoreIs(*manager, Compare::Equals, "0"));
  });
  player.Step();
  // Binding again finds the same state, so the single entry from the first check remains the only
  // one.
  states.Rebind();
  player.Step();
  EXPECT_EQ(states.states, (std::vector<int>{1}));
}

TEST_F(StatesTest, AViewDestroyedWithACheckPendingEntersNoStateAndHearsNoMore) {
  JournalStates& states = MakeStates();
  player.Step();
  journal.Clear();
  manager->Score(15);
  // Unlike disabling, destroying the view throws the pending check away; entering a state on a
  // dying object would be recorded in the journal.
  engine::Destroy(states.GetSceneObject());
  player.Step(2);
  manager->Score(25);
  player.Step();
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StatesTest, AViewWhoseSourceIsDestroyedKeepsItsStateAndTearsDownCleanly) {
  JournalStates& states = MakeStates();
  manager->Score(15);
  player.Step();
  engine::Destroy(manager->GetSceneObject());
  // Two frames let the destroyed manager go for good before the view, which was bound to it, is
  // torn down.
  player.Step(2);
  EXPECT_EQ(states.states, (std::vector<int>{1}));
  engine::Destroy(states.GetSceneObject());
  player.Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
