/*
 * Checks how a comparison between a bound property and a text constant becomes a true or false
 * status, and when that status is reported. Two table tests call the comparison and the number
 * parser directly. The others drive triggers through a Manager: setting Score or Status raises a
 * change, the trigger evaluates again, and the callback given to Bind records the outcome in a
 * Reports. Combinations join several triggers, and an action component passes their reports on as
 * an engine event. Subscriber counts on PropertyChanged show whether unbinding or destruction let
 * go of the source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "BindingFixtures.h"
#include "app/foundation/binding/BindingTrigger.h"
#include "app/foundation/binding/BindingTriggeredAction.h"
#include "app/foundation/binding/Extensions.h"
#include "app/foundation/binding/MultiBindingTrigger.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

using namespace binding_fixtures;
using Lumard::Binding::BindingTriggeredAction;
using Lumard::Binding::Extensions;
using Lumard::Binding::Data::BindingTarget;
using Lumard::Binding::Data::BindingTrigger;
using Lumard::Binding::Data::MultiBindingTrigger;
using Compare = BindingTrigger::CompareType;

namespace {

engine::Ref<Lumard::Binding::IBindingNotify> RefOf(Manager& m) {
  return engine::Ref<Lumard::Binding::IBindingNotify>(&m);
}

}  // namespace

TEST(BindingTriggerCompare, ComparesEnumerationsNumbersAndTextsByTheirOwnRules) {
  struct Case {
    const char* name;
    engine::Value value;
    const char* constant;
    Compare type;
    bool expected;
  };
  using engine::Value;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The value picks the rule. Numbers compare numerically, so 2 is lower than "10" although it
  // sorts after it as text; other texts ignore case, and none acts as empty text. Enumeration
  // names must match exactly, and a constant or value without a name counts as -1, so two nameless
  // sides are equal. The 0.1 row would fail if one side were rounded to float and the other kept
  // as double.
  const std::vector<Case> cases = {
      {"12 > 10", Value::Of(12), "10", Compare::GreaterThan, true},
      {"10 == 10.0 numerically", Value::Of(10), "10.0", Compare::Equals, true},
      {"10 != 10.0 is false", Value::Of(10), "10.0", Compare::NotEquals, false},
      {"9.5 < 10", Value::Of(9.5f), "10", Compare::LowerThan, true},
      {"10 >= 10", Value::Of(10), " 10 ", Compare::GreaterOrEqualThan, true},
      {"10 <= 1e1", Value::Of(10u), "1e1", Compare::LowerOrEqualThan, true},
      {"-3 < (2)", Value::Of(-3), "(2)", Compare::LowerThan, true},
      {"1000 == 1,000", Value::Of(1000), "1,000", Compare::Equals, true},
      {"0.1 as a double", Value::Of(0.1), "0.1", Compare::Equals, true},
      {"2 vs 10 numerically, not as texts", Value::Of(2), "10", Compare::LowerThan, true},
      {"abc < ABD ignoring case", Value::Of("abc"), "ABD", Compare::LowerThan, true},
      {"abc > ABD is false", Value::Of("abc"), "ABD", Compare::GreaterThan, false},
      {"Abc == abc", Value::Of("Abc"), "abc", Compare::Equals, true},
      {"a text against a number compares as texts", Value::Of("abc"), "10", Compare::GreaterThan, true},
      {"flag true == TRUE", Value::Of(true), "TRUE", Compare::Equals, true},
      {"flag false != true", Value::Of(false), "true", Compare::NotEquals, true},
      {"none == empty", Value(), "", Compare::Equals, true},
      {"none < a", Value(), "a", Compare::LowerThan, true},
      {"enum Connected == Connected", Value::Of(LinkState::Connected), "Connected", Compare::Equals, true},
      {"enum names match case-sensitively", Value::Of(LinkState::Connected), "connected", Compare::Equals, false},
      {"enum Connected > Connecting", Value::Of(LinkState::Connected), "Connecting", Compare::GreaterThan, true},
      {"enum Disconnected <= Connecting", Value::Of(LinkState::Disconnected), "Connecting", Compare::LowerOrEqualThan,
       true},
      {"enum against a non-name sits above -1", Value::Of(LinkState::Disconnected), "Nope", Compare::GreaterThan, true},
      {"enum value without a name is -1", Value::Of(static_cast<LinkState>(7)), "Nope", Compare::Equals, true},
      {"enum without names never holds", Value::Of(Unnamed::First), "First", Compare::Equals, false},
      {"NaN equals nothing", Value::Of(nan), "NaN", Compare::Equals, false},
      {"NaN is not equal", Value::Of(nan), "1", Compare::NotEquals, true},
      {"NaN is not greater", Value::Of(nan), "1", Compare::GreaterThan, false},
      {"infinity equals Infinity", Value::Of(std::numeric_limits<float>::infinity()), "infinity", Compare::Equals,
       true},
  };
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  for (const auto& c : cases) EXPECT_EQ(BindingTrigger::Compare(c.value, c.constant, c.type), c.expected) << c.name;
  // An enumeration without names makes the comparison false and also logs an error that mentions
  // it.
  EXPECT_TRUE(log.HasError("Unnamed"));
}

TEST(BindingTriggerCompare, ParseOrNullReadsEveryCultureIndependentNumberStyle) {
  struct Case {
    const char* text;
    // Empty means the text must be rejected, which keeps a failure apart from a parsed zero.
    std::optional<float> expected;
  };
  // A minus may lead or trail, and parentheses negate. Commas are skipped before the decimal
  // point, even doubled ("1,,2" is 12), but a leading comma or one after the point rejects the
  // text. Overflow gives infinity, not a failure. The split literal keeps the 7 from being read as
  // part of the hex escape before it.
  const std::vector<Case> cases = {
      {"10", 10.0f},
      {"  -2.5  ", -2.5f},
      {"2.5-", -2.5f},
      {"(3)", -3.0f},
      {"+4", 4.0f},
      {"1,234.5", 1234.5f},
      {"1,,2", 12.0f},
      {"1e3", 1000.0f},
      {"1.5E-2", 0.015f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"\xC2\xA4"
       "7",
       7.0f},
      {"1e", std::nullopt},
      {",5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"- 5", std::nullopt},
      {"(3", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1,5.2,0", std::nullopt},
      {"0x10", std::nullopt},
      {"1e400", std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) {
    std::optional<float> got = Extensions::ParseOrNull(c.text);
    // Ends the test on a mismatch, so the dereferences below run only when both sides hold a
    // number.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(*got, *c.expected) << c.text;
    }
  }
  // NaN is unequal even to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(*Extensions::ParseOrNull(" NaN ")));
  EXPECT_EQ(Extensions::ParseOrNull("-Infinity"), -std::numeric_limits<float>::infinity());
  // Unreadable text becomes 0 here, so only ParseOrNull lets a caller tell it from a real zero.
  EXPECT_EQ(Extensions::ParseOrDefault("not a number"), 0.0f);
  EXPECT_EQ(Extensions::ParseOrDefault("0.1"), 0.1f);
}

class Triggers : public ::testing::Test {
 protected:
  Manager& MakeManager() { return engine::CreateObject("manager").AddComponent<Manager>(); }
  // Strictly above: with "10", a score of 11 holds and 10 does not. The trigger comes back
  // unbound.
  BindingTrigger ScoreAbove(Manager& m, const char* constant) {
    return BindingTrigger(BindingTarget(RefOf(m), "Score"), constant, Compare::GreaterThan);
  }

  // Declared first, so it is built before the log and the reports and destroyed after them;
  // triggers local to a test go before all three.
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  Reports reports;
};

TEST_F(Triggers, AStatusIsReportedWhenItChangesOrOnEveryEvaluationWithRetrigger) {
  Manager& m = MakeManager();
  for (bool retrigger : {false, true}) {
    // The second pass would otherwise start from the 12 left by the first and lose its leading
    // false.
    m.Score(0);
    Reports seen;
    BindingTrigger trigger = ScoreAbove(m, "10");
    // The second argument limits reports to true statuses; the third reports every evaluation,
    // changed or not. Bind evaluates at once, which gives the first false.
    trigger.Bind(seen.Callback(), false, retrigger);
    m.Score(11);
    m.Score(12);
    std::vector<bool> expected = retrigger ? std::vector<bool>{false, true, true} : std::vector<bool>{false, true};
    EXPECT_EQ(seen.Statuses(), expected) << "retrigger " << retrigger;
    // A report carries the value that caused it: 11 without retrigger, because 12 left the status
    // true and went unreported.
    EXPECT_EQ(seen.seen.back().data.As<int>(), retrigger ? 12 : 11);
    trigger.Unbind();
  }
}

TEST_F(Triggers, OnlyTrueStatusesAreReportedButAFalseOneIsStillRemembered) {
  Manager& m = MakeManager();
  BindingTrigger trigger = ScoreAbove(m, "10");
  trigger.Bind(reports.Callback(), true, false);
  EXPECT_TRUE(reports.seen.empty());
  // The false found while binding is not reported, yet it counts as a status.
  EXPECT_TRUE(trigger.HasStatus());
  m.Score(11);
  // Not reported but remembered. Had the status stayed true, the 20 below would look like no
  // change and the second report would be missing.
  m.Score(5);
  EXPECT_FALSE(trigger.TriggerStatus());
  m.Score(20);
  EXPECT_EQ(reports.Statuses(), (std::vector<bool>{true, true}));
}

TEST_F(Triggers, ATriggerWithoutAComponentNeverBindsNorReports) {
  Manager& m = MakeManager();
  // The source is a plain value holding the manager, not its notification interface, so nothing is
  // subscribed. A score of 3 is above -1 and would have been reported had it been evaluated.
  BindingTrigger trigger(BindingTarget(engine::Value::Of(engine::Ref<Manager>(&m)), "Score"), "-1",
                         Compare::GreaterThan);
  trigger.Bind(reports.Callback(), false, false);
  m.Score(3);
  EXPECT_TRUE(reports.seen.empty());
  EXPECT_FALSE(trigger.HasStatus());
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 0u);
}

TEST_F(Triggers, UnbindingKeepsTheStatusSoRebindingReportsOnlyADifference) {
  Manager& m = MakeManager();
  m.Score(11);
  BindingTrigger trigger = ScoreAbove(m, "10");
  trigger.Bind(reports.Callback(), false, false);
  trigger.Unbind();
  m.Score(12);
  EXPECT_EQ(reports.seen.size(), 1u);
  // Binding evaluates again, but 12 gives the same true that was remembered from 11, so nothing is
  // added.
  trigger.Bind(reports.Callback(), false, false);
  EXPECT_EQ(reports.seen.size(), 1u);
  trigger.Unbind();
  m.Score(1);
  // The score fell to 1 while nothing was bound, so this evaluation differs from the remembered
  // true and is reported.
  trigger.Bind(reports.Callback(), false, false);
  EXPECT_EQ(reports.Statuses(), (std::vector<bool>{true, false}));
}

TEST_F(Triggers, ATriggerWhoseSourceWasDestroyedStillReleasesThePathBelowIt) {
  Manager& m = MakeManager();
  auto p = std::make_shared<Profile>("Ada");
  m.CurrentProfile(p);
  BindingTrigger trigger(BindingTarget(RefOf(m), "CurrentProfile.Name"), "Ada", Compare::Equals);
  trigger.Bind(reports.Callback(), false, false);
  // A path subscribes to the objects along it, so the profile is watched as well as the manager.
  EXPECT_EQ(p->PropertyChanged.SubscriberCount(), 1u);

  engine::Destroy(m.GetSceneObject());
  p->Name("Bob");  // the path now resolves from a destroyed root: none, which is not "Ada"
  EXPECT_EQ(reports.Statuses(), (std::vector<bool>{true, false}));
  // The profile outlives the manager through p, so its subscription must be released even though
  // the root of the path is gone.
  trigger.Unbind();
  EXPECT_EQ(p->PropertyChanged.SubscriberCount(), 0u);
  p->Name("Ada");
  EXPECT_EQ(reports.seen.size(), 2u);
}

TEST_F(Triggers, ACombinationReportsTheAndOfItsMembers) {
  Manager& m = MakeManager();
  MultiBindingTrigger both(
      {ScoreAbove(m, "10"), BindingTrigger(BindingTarget(RefOf(m), "Status"), "Connected", Compare::Equals)});
  both.Bind(reports.Callback(), false, false);
  EXPECT_EQ(reports.Statuses(), (std::vector<bool>{false}));
  EXPECT_TRUE(reports.seen[0].data.IsNone());

  // The statuses after the first come from the next four changes: Connected completes the pair, 3
  // breaks it, 30 restores it and Connecting breaks it again. This 11 leaves the result false and
  // adds no report.
  m.Score(11);  // one true, one false
  m.Status(LinkState::Connected);
  m.Score(3);
  m.Score(30);
  m.Status(LinkState::Connecting);
  EXPECT_EQ(reports.Statuses(), (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(Triggers, ACombinationOfMembersThatAllHoldPassesThroughFalseWhileItBinds) {
  Manager& m = MakeManager();
  m.Score(11);
  m.Status(LinkState::Connected);
  MultiBindingTrigger both(
      {ScoreAbove(m, "10"), BindingTrigger(BindingTarget(RefOf(m), "Status"), "Connected", Compare::Equals)});
  // Members bind in turn and report as they do. The first already holds while the second has no
  // status yet, so the combination reports false before it reaches true.
  both.Bind(reports.Callback(), false, false);
  EXPECT_EQ(reports.Statuses(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(both.TriggerStatus());
}

TEST_F(Triggers, AnEmptyCombinationOrOneWithAnUnboundMemberNeverHolds) {
  Manager& m = MakeManager();
  m.Score(11);
  MultiBindingTrigger empty;
  // With no members nothing sets off an evaluation, and the status is false, not the true that an
  // AND over nothing would give.
  empty.Bind(reports.Callback(), false, false);
  EXPECT_TRUE(reports.seen.empty());
  EXPECT_FALSE(empty.TriggerStatus());

  // A null source never yields a status. The other member holds at 11 and 12, so this one alone
  // keeps the combination false.
  BindingTrigger orphan(BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(), "Score"), "10",
                        Compare::GreaterThan);
  MultiBindingTrigger withOrphan({ScoreAbove(m, "10"), orphan});
  withOrphan.Bind(reports.Callback(), false, false);
  m.Score(12);
  EXPECT_FALSE(withOrphan.TriggerStatus());
  EXPECT_EQ(reports.Statuses(), (std::vector<bool>{false}));
}

TEST_F(Triggers, BoundCombinationsAndMembersKeepReportingAfterTheirListsGrow) {
  Manager& m = MakeManager();
  std::vector<Reports> seen(5);
  std::vector<MultiBindingTrigger> combos;
  for (auto& s : seen) {
    combos.push_back(MultiBindingTrigger({ScoreAbove(m, "10")}));  // growing moves the bound ones
    combos.back().Bind(s.Callback(), false, false);
  }
  m.Score(11);
  for (auto& s : seen) EXPECT_EQ(s.Statuses(), (std::vector<bool>{false, true}));

  // A member list that grows while bound moves its bound members too.
  Reports grown;
  MultiBindingTrigger combo({ScoreAbove(m, "20")});
  combo.Bind(grown.Callback(), false, true);
  combo.triggers.push_back(ScoreAbove(m, "-100"));  // added unbound: no status, so false
  // 21 satisfies the bound member, but the added one keeps the result false. Retrigger reports
  // that unchanged false, which shows that the moved member still hears the manager.
  m.Score(21);
  EXPECT_EQ(grown.Statuses(), (std::vector<bool>{false, false}));

  // These are destroyed while still bound, so destruction itself must release their subscriptions.
  combos.clear();
  combo.Unbind();
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 0u);
}

class Listener : public engine::Component {
 public:
  std::vector<bool> calls;
  void Triggered(bool value) { calls.push_back(value); }
};

TEST_F(Triggers, ATriggeredActionRaisesItsEventForEachReportOrOnlyForTheFirst) {
  Manager& m = MakeManager();
  Listener& listener = engine::CreateObject("listener").AddComponent<Listener>();
  // Settings are filled in by the callback handed to AddComponent, so they are in place before
  // start-up binds the trigger.
  auto make = [&](bool onlyOnTrue, bool onlyOnce) -> BindingTriggeredAction& {
    return engine::CreateObject("action").AddComponent<BindingTriggeredAction>([&](BindingTriggeredAction& a) {
      a.fields.bindingTrigger = MultiBindingTrigger({ScoreAbove(m, "10")});
      a.fields.triggerOnlyOnTrue = onlyOnTrue;
      a.fields.triggerOnlyOnce = onlyOnce;
      a.fields.onBindingTriggered.AddPersistentListener(listener, &Listener::Triggered);
    });
  };
  BindingTriggeredAction& once = make(false, true);
  player.Step();  // start-up binds
  EXPECT_EQ(listener.calls, (std::vector<bool>{false}));
  // The false reported at start-up used up the single event, so neither the rise to 11 nor the
  // fall to 1 raises another.
  m.Score(11);
  m.Score(1);
  EXPECT_EQ(listener.calls, (std::vector<bool>{false}));
  engine::Destroy(once.GetSceneObject());

  listener.calls.clear();
  // The score is 1 here, so start-up finds false and stays silent; later only 12 and 13 raise the
  // event.
  BindingTriggeredAction& onTrue = make(true, false);
  player.Step();
  m.Score(12);
  m.Score(2);
  m.Score(13);
  EXPECT_EQ(listener.calls, (std::vector<bool>{true, true}));

  engine::Destroy(onTrue.GetSceneObject());
  // Destroying the object lets go of the manager without waiting for another step, so the later
  // 14, though above 10, adds no call.
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 0u);
  m.Score(1);
  m.Score(14);
  EXPECT_EQ(listener.calls.size(), 2u);
  player.Step();
}
