/*
 * Binds targets to a manager and checks what they deliver to a recording view and whom they watch.
 * A bound target subscribes to the observable objects along its dotted path; a notification with a
 * matching name makes it read the path again from the root, move its subscriptions and deliver the
 * old and new value. Subscriber counts reveal a subscription that is left over or doubled. Since
 * Bind itself can deliver, tests count from that first delivery or note the count before the step
 * they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BindingFixtures.h"
#include "support/LogWatcher.h"
#include "app/foundation/binding/BindingTarget.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

using namespace binding_fixtures;
using Lumard::Binding::Data::BindingTarget;
using Lumard::Binding::Data::BindingTargetBase;

namespace {

engine::Value RootOf(Manager& m) { return engine::Value::Of(engine::Ref<Manager>(&m)); }

}  // namespace

class BindingTargets : public ::testing::Test {
 protected:
  // The class is a singleton, and a second active manager would be removed as a duplicate, so a
  // test keeps one active manager at a time.
  Manager& MakeManager(const char* name = "manager") { return engine::CreateObject(name).AddComponent<Manager>(); }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  Deliveries view;
};

TEST_F(BindingTargets, BindingDeliversTheCurrentValueOnceWithTheRootAsSenderAndTheWholePathAsName) {
  Manager& m = MakeManager();
  m.CurrentProfile(std::make_shared<Profile>("Ada"));
  BindingTarget target(engine::Ref<Lumard::Binding::IBindingNotify>(&m), "CurrentProfile.Name");

  target.Bind(view.Callback());

  ASSERT_EQ(view.seen.size(), 1u);
  EXPECT_EQ(view.seen[0].sender.AsObject<Manager>(), &m);
  EXPECT_EQ(view.seen[0].path, "CurrentProfile.Name");
  // Nothing was delivered before, so there is no old value to report.
  EXPECT_TRUE(view.seen[0].oldValue.IsNone());
  EXPECT_EQ(view.LastText(), "Ada");
}

TEST_F(BindingTargets, ReplacingAnIntermediateObjectMovesTheWatchToTheNewOne) {
  Manager& m = MakeManager();
  auto oldProfile = std::make_shared<Profile>("Ada");
  auto newProfile = std::make_shared<Profile>("Grace");
  m.CurrentProfile(oldProfile);
  BindingTarget target(RootOf(m), "CurrentProfile.Name");
  target.Bind(view.Callback());
  EXPECT_EQ(oldProfile->PropertyChanged.SubscriberCount(), 1u);

  m.CurrentProfile(newProfile);
  EXPECT_EQ(view.LastText(), "Grace");
  EXPECT_EQ(view.seen.back().oldValue.As<std::string>(), "Ada");
  EXPECT_EQ(oldProfile->PropertyChanged.SubscriberCount(), 0u);
  EXPECT_EQ(newProfile->PropertyChanged.SubscriberCount(), 1u);

  // The count is noted first because the following check is about the absence of a delivery: the
  // old profile still exists and still announces.
  size_t before = view.seen.size();
  oldProfile->Name("Ignored");
  EXPECT_EQ(view.seen.size(), before);
  newProfile->Name("Hopper");
  EXPECT_EQ(view.LastText(), "Hopper");
}

TEST_F(BindingTargets, AnIntermediateLevelThatBecomesNoneDeliversNoneAndRebindsWhenItIsSetAgain) {
  Manager& m = MakeManager();
  m.CurrentProfile(std::make_shared<Profile>("Ada"));
  BindingTarget target(RootOf(m), "CurrentProfile.Name");
  target.Bind(view.Callback());

  m.CurrentProfile(nullptr);
  EXPECT_EQ(view.LastText(), "<none>");
  EXPECT_EQ(target.OrderedBinds().size(), 2u);  // the root and the none below it

  auto next = std::make_shared<Profile>("Lin");
  m.CurrentProfile(next);
  EXPECT_EQ(view.LastText(), "Lin");
  // A second change shows that the new profile is watched, not just read once when it was set.
  next->Name("Lin Two");
  EXPECT_EQ(view.LastText(), "Lin Two");
}

TEST_F(BindingTargets, AChangeTwoLevelsUpRebindsEveryLevelBelowIt) {
  Manager& m = MakeManager();
  auto a = std::make_shared<Profile>("A");
  auto aFriend = std::make_shared<Profile>("A's friend");
  a->Friend(aFriend);
  m.CurrentProfile(a);
  BindingTarget target(RootOf(m), "CurrentProfile.Friend.Name");
  target.Bind(view.Callback());
  EXPECT_EQ(view.LastText(), "A's friend");

  auto b = std::make_shared<Profile>("B");
  auto bFriend = std::make_shared<Profile>("B's friend");
  b->Friend(bFriend);
  m.CurrentProfile(b);
  EXPECT_EQ(view.LastText(), "B's friend");
  // Both old levels have to be released: the replaced profile and the friend below it.
  EXPECT_EQ(a->PropertyChanged.SubscriberCount(), 0u);
  EXPECT_EQ(aFriend->PropertyChanged.SubscriberCount(), 0u);

  size_t before = view.seen.size();
  aFriend->Name("stale");
  a->Friend(std::make_shared<Profile>("stale too"));
  EXPECT_EQ(view.seen.size(), before);

  // A change in the middle: the manager and b stay watched, and only the friend below is
  // exchanged.
  b->Friend(std::make_shared<Profile>("B's new friend"));
  EXPECT_EQ(view.LastText(), "B's new friend");
  EXPECT_EQ(bFriend->PropertyChanged.SubscriberCount(), 0u);
}

TEST_F(BindingTargets, NotificationsOfOtherNamesOrOtherCaseAreIgnored) {
  Manager& m = MakeManager();
  auto p = std::make_shared<Profile>("Ada");
  m.CurrentProfile(p);
  BindingTarget target(RootOf(m), "CurrentProfile.Name");
  target.Bind(view.Callback());

  p->Level(3);
  m.Score(5);
  // Raised by hand with a lower-case n, since no setter announces such a name.
  p->PropertyChanged.Raise(p.get(), Lumard::Binding::PropertyChangedExtendedEventArgs("name", {}, {}));
  EXPECT_EQ(view.seen.size(), 1u);
}

TEST_F(BindingTargets, APathReadsThroughAnObjectThatIsNotObservableWithoutNoticingItsChanges) {
  Manager& m = MakeManager();
  auto box = std::make_shared<Box>();
  box->inner = std::make_shared<Profile>("inside");
  m.Boxed(box);
  BindingTarget target(RootOf(m), "Boxed.Inner.Name");
  target.Bind(view.Callback());
  EXPECT_EQ(view.LastText(), "inside");

  auto oldInner = box->inner;
  box->inner = std::make_shared<Profile>("unnoticed");
  // Box has no event, so the target cannot know yet that its inner profile was swapped.
  EXPECT_EQ(view.seen.size(), 1u);
  // The old inner profile is still the watched level; its change re-reads the path through the box.
  oldInner->Name("renamed");
  EXPECT_EQ(view.LastText(), "unnoticed");
}

TEST_F(BindingTargets, APathThroughAPlainNotifierFollowsItsNameOnlyNotifications) {
  Manager& m = MakeManager();
  auto runner = std::make_shared<Runner>();
  m.CurrentRunner(runner);
  BindingTarget target(RootOf(m), "CurrentRunner.Step");
  target.Bind(view.Callback());
  EXPECT_EQ(view.seen.back().newValue.As<int>(), 0);

  runner->Step(4);
  // The notification carries only the name, so the 4 has to come from the getter.
  EXPECT_EQ(view.seen.back().newValue.As<int>(), 4);
  target.Unbind();
  EXPECT_EQ(runner->PropertyChanged.SubscriberCount(), 0u);
}

TEST_F(BindingTargets, ATargetWithoutAPathDeliversItsRootOnlyWhenTheRootIsNew) {
  auto first = std::make_shared<Profile>("first");
  BindingTargetBase target(engine::Value::Of(first), "");
  target.Bind(view.Callback());
  ASSERT_EQ(view.seen.size(), 1u);
  first->Name("changed");  // the root itself is not watched for anything
  EXPECT_EQ(view.seen.size(), 1u);

  target.Unbind();
  target.Bind(view.Callback());
  // The target remembers its last delivered root across Unbind, and the same root is not delivered
  // twice in a row.
  EXPECT_EQ(view.seen.size(), 1u);

  target.Unbind();
  auto second = std::make_shared<Profile>("second");
  // The root is exchanged while the target is unbound, and the next Bind picks it up.
  target.targetObject = engine::Value::Of(second);
  target.Bind(view.Callback());
  ASSERT_EQ(view.seen.size(), 2u);
  EXPECT_EQ(view.seen[1].oldValue.As<std::shared_ptr<Profile>>(), first);
  EXPECT_EQ(view.seen[1].newValue.As<std::shared_ptr<Profile>>(), second);
}

TEST_F(BindingTargets, ATargetWithAPathDeliversOnEveryNotificationAndAgainWhenBoundAgain) {
  Manager& m = MakeManager();
  m.CurrentProfile(std::make_shared<Profile>("Same"));
  BindingTarget target(RootOf(m), "CurrentProfile.Name");
  target.Bind(view.Callback());
  // Another object with an equal name: with a path, equal values are delivered too, unlike a bare
  // root.
  m.CurrentProfile(std::make_shared<Profile>("Same"));
  EXPECT_EQ(view.seen.size(), 2u);
  EXPECT_EQ(view.seen[1].oldValue.As<std::string>(), "Same");

  target.Unbind();
  target.Bind(view.Callback());
  EXPECT_EQ(view.seen.size(), 3u);
}

TEST_F(BindingTargets, ARootOfNoneDeliversNoneOnceUntilSomethingElseWasDelivered) {
  BindingTargetBase target;
  target.Bind(view.Callback());
  // The first none is delivered although nothing preceded it, so "not yet delivered" and
  // "delivered none" count as different states.
  ASSERT_EQ(view.seen.size(), 1u);
  EXPECT_TRUE(view.seen[0].oldValue.IsNone());
  EXPECT_TRUE(view.seen[0].newValue.IsNone());
  target.Unbind();
  target.Bind(view.Callback());
  EXPECT_EQ(view.seen.size(), 1u);
}

TEST_F(BindingTargets, AComponentOfASingletonClassBindsTheRegisteredInstance) {
  Manager& registered = MakeManager("registered");
  registered.Score(7);
  // A manager on an object that was never active has not registered (nor been destroyed as a duplicate).
  auto& holder = engine::CreateObject("template");
  // Has to come before the component is added, or the new manager would take itself for a
  // duplicate and be removed.
  holder.SetActive(false);
  Manager& idle = holder.AddComponent<Manager>();
  idle.Score(1);
  BindingTarget target(engine::Ref<Lumard::Binding::IBindingNotify>(&idle), "Score");

  target.Bind(view.Callback());

  EXPECT_EQ(view.seen.back().newValue.As<int>(), 7);
  // Bind replaces the root itself, so later changes are followed on the registered manager and not
  // on the idle one, whose score is 1.
  EXPECT_EQ(target.targetObject.AsObject<Manager>(), &registered);
  registered.Score(8);
  EXPECT_EQ(view.seen.back().newValue.As<int>(), 8);
}

TEST_F(BindingTargets, APathCanGoThroughTheClassWideInstanceProperty) {
  Manager& registered = MakeManager("registered");
  registered.CurrentProfile(std::make_shared<Profile>("via instance"));
  // Any manager value reaches the registered one through Instance, read like any other property.
  BindingTargetBase target(RootOf(registered), "Instance.CurrentProfile.Name");
  target.Bind(view.Callback());
  EXPECT_EQ(view.LastText(), "via instance");
  // The manager sits at two levels of the path (as itself and as its Instance); it is watched once
  // and each change is delivered once.
  EXPECT_EQ(registered.PropertyChanged.SubscriberCount(), 1u);
  registered.CurrentProfile(std::make_shared<Profile>("next"));
  EXPECT_EQ(view.LastText(), "next");
  EXPECT_EQ(view.seen.size(), 2u);
}

TEST_F(BindingTargets, SplitTargetKeepsEmptyNamesAndTreatsBlankPathsAsNone) {
  struct Case {
    const char* path;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"   \t", {}},
      {"Score", {"Score"}},
      {"CurrentProfile.Name", {"CurrentProfile", "Name"}},
      {"CurrentProfile..Name", {"CurrentProfile", "", "Name"}},
      {".Score", {"", "Score"}},
  };
  for (const auto& c : cases) {
    // Splitting needs only the path text, so the root can be none.
    BindingTargetBase target(engine::Value(), c.path);
    EXPECT_EQ(target.SplitTarget(), c.names) << c.path;
  }

  Manager& m = MakeManager();
  m.CurrentProfile(std::make_shared<Profile>("Ada"));
  BindingTargetBase gap(RootOf(m), "CurrentProfile..Name");
  gap.Bind(view.Callback());
  // The empty name in the middle matches no property, so it reads as none and so does Name below
  // it.
  EXPECT_EQ(view.LastText(), "<none>");
}

TEST_F(BindingTargets, AMissingPropertyResolvesToNoneWithoutAnyReport) {
  Manager& m = MakeManager();
  BindingTargetBase target(RootOf(m), "NoSuchThing.Name");
  target.Bind(view.Callback());
  // The missing first name gives none, and reading Name from none gives none again instead of an
  // error.
  EXPECT_EQ(view.LastText(), "<none>");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BindingTargets, ADestroyedRootReadsAsNoneAndUnbindingStillReleasesTheObjectsBelowIt) {
  Manager& m = MakeManager();
  auto p = std::make_shared<Profile>("Ada");
  m.CurrentProfile(p);
  BindingTarget target(engine::Ref<Lumard::Binding::IBindingNotify>(&m), "CurrentProfile.Name");
  target.Bind(view.Callback());

  engine::Destroy(m.GetSceneObject());
  // The profile is still watched, so its change makes the target read the path again, this time
  // from a destroyed root.
  p->Name("after");
  EXPECT_EQ(view.LastText(), "<none>");

  target.Unbind();
  EXPECT_EQ(p->PropertyChanged.SubscriberCount(), 0u);
  target.Bind(view.Callback());
  EXPECT_EQ(view.LastText(), "<none>");
  player.Step();  // frees the destroyed manager
}

TEST_F(BindingTargets, ATargetThatGoesAwayWithoutUnbindingLeavesNoSubscription) {
  Manager& m = MakeManager();
  auto p = std::make_shared<Profile>("Ada");
  m.CurrentProfile(p);
  {
    BindingTargetBase target(RootOf(m), "CurrentProfile.Name");
    target.Bind(view.Callback());
    EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 1u);
  }
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 0u);
  EXPECT_EQ(p->PropertyChanged.SubscriberCount(), 0u);
  // A subscription left behind would call into the destroyed target here.
  p->Name("no one listens");
}

TEST_F(BindingTargets, BindingTwiceWithoutUnbindingWatchesEachObjectOnce) {
  Manager& m = MakeManager();
  auto p = std::make_shared<Profile>("Ada");
  m.CurrentProfile(p);
  BindingTargetBase target(RootOf(m), "CurrentProfile.Name");
  target.Bind(view.Callback());
  target.Bind(view.Callback());
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 1u);
  EXPECT_EQ(p->PropertyChanged.SubscriberCount(), 1u);
  EXPECT_EQ(target.OrderedBinds().size(), 2u);
  // Taken after the second Bind, which delivers once more by itself.
  size_t before = view.seen.size();
  p->Name("once");
  EXPECT_EQ(view.seen.size(), before + 1);
}

TEST_F(BindingTargets, BoundTargetsKeepTheirBindingWhenTheirListGrowsAndCopiesStartUnbound) {
  Manager& m = MakeManager();
  // Sized once and declared before the targets: the callbacks hold the addresses of these
  // elements, which must not move and must outlive the bindings.
  std::vector<Deliveries> views(6);
  std::vector<BindingTargetBase> targets;
  for (size_t i = 0; i < views.size(); ++i) {
    targets.emplace_back(RootOf(m), "Score");  // growing moves the bound targets
    targets.back().Bind(views[i].Callback());
  }
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), views.size());
  BindingTargetBase copy = targets[0];
  // A bound copy would need a subscription of its own; the target that was copied keeps its
  // binding.
  EXPECT_FALSE(copy.IsBound());

  m.Score(9);
  for (const auto& v : views) EXPECT_EQ(v.seen.back().newValue.As<int>(), 9);
  targets.clear();
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 0u);
}

TEST_F(BindingTargets, AFailingGetterIsLoggedAfterANotificationAndDoesNotReachTheSetter) {
  Manager& m = MakeManager();
  m.CurrentProfile(std::make_shared<Profile>("Ada"));
  BindingTargetBase target(RootOf(m), "Fragile.Name");
  target.Bind(view.Callback());
  EXPECT_EQ(view.LastText(), "Ada");

  m.failing = true;
  // The exception stops at the notification and is logged there, so code that sets a property does
  // not have to deal with a listener's failing read.
  EXPECT_NO_THROW(m.AnnounceFragile());
  EXPECT_TRUE(log.HasError("Fragile is not readable now"));
  EXPECT_EQ(view.seen.size(), 1u);

  m.failing = false;
  m.AnnounceFragile();
  EXPECT_EQ(view.LastText(), "Ada");
  // The failure did not cost the target its subscription, so the next notification was followed as
  // usual.
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 1u);
}

TEST_F(BindingTargets, AFailingGetterAtBindingIsLoggedAndThrownToTheCaller) {
  Manager& m = MakeManager();
  m.failing = true;
  BindingTargetBase target(RootOf(m), "Fragile.Name");
  // Here the caller asked for the read, so it gets the exception as well as the log entry.
  EXPECT_THROW(target.Bind(view.Callback()), std::runtime_error);
  EXPECT_TRUE(log.HasError("Fragile is not readable now"));
  EXPECT_TRUE(view.seen.empty());
}

TEST_F(BindingTargets, ACallbackThatChangesTheWatchedValueSeesTheValuesInOrder) {
  Manager& m = MakeManager();
  BindingTargetBase target(RootOf(m), "Score");
  view.during = [&m](const Deliveries::Delivery& d) {
    if (d.newValue.As<int>() == 1) m.Score(2);  // a view that corrects the value it was shown
  };
  target.Bind(view.Callback());
  m.Score(1);
  // Bind delivers 0 and Score(1) delivers 1; within that delivery Score(2) delivers 2. The old
  // value there is 1, so the target records a value before it calls the view.
  ASSERT_EQ(view.seen.size(), 3u);
  EXPECT_EQ(view.seen[2].oldValue.As<int>(), 1);
  EXPECT_EQ(view.seen[2].newValue.As<int>(), 2);
  // The outer delivery finished last but did not put its older value back.
  m.CurrentProfile(nullptr);
  m.Score(3);
  EXPECT_EQ(view.seen.back().oldValue.As<int>(), 2);
}

TEST_F(BindingTargets, ACallbackThatUnbindsItsTargetStopsFurtherDeliveries) {
  Manager& m = MakeManager();
  BindingTargetBase target(RootOf(m), "Score");
  view.during = [&target](const Deliveries::Delivery& d) {
    if (d.newValue.As<int>() == 1) target.Unbind();
  };
  target.Bind(view.Callback());
  m.Score(1);
  m.Score(2);
  // The 0 from Bind and the 1 that triggered Unbind; the 2 finds no subscriber.
  EXPECT_EQ(view.seen.size(), 2u);
  EXPECT_EQ(m.PropertyChanged.SubscriberCount(), 0u);
}

TEST_F(BindingTargets, ASenderFreedByAnEarlierSubscriberOfItsOwnRaiseIsNotReadByTheLaterOnes) {
  // Each case: the path, a way to make the object below the manager announce a change through a
  // raw pointer (the manager holds the only reference), and a way to drop that object. The objects
  // are allocated on their own, so that freeing one overwrites its first bytes in any build.
  struct Case {
    const char* path;
    std::function<void(Manager&)> give;
    std::function<void(Manager&)> change;
    std::function<void(Manager&)> drop;
  };
  const Case cases[] = {
      {"CurrentProfile.Name", [](Manager& m) { m.CurrentProfile(std::shared_ptr<Profile>(new Profile("Ada"))); },
       [](Manager& m) {
         // The temporary shared pointer ends with this statement, so the manager holds the only
         // reference while Name announces the change.
         Profile* profile = m.CurrentProfile().get();
         profile->Name("Bye");
       },
       [](Manager& m) { m.CurrentProfile(nullptr); }},
      {"CurrentRunner.Step", [](Manager& m) { m.CurrentRunner(std::shared_ptr<Runner>(new Runner)); },
       [](Manager& m) {
         Runner* runner = m.CurrentRunner().get();
         runner->Step(7);
       },
       [](Manager& m) { m.CurrentRunner(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Manager& m = MakeManager();
    c.give(m);
    Deliveries first, second;
    first.during = [&](const Deliveries::Delivery& d) {
      // The second delivery is the change itself, after the one from Bind. The drop makes the
      // manager announce, which gives both targets a none before the outer notification goes on to
      // the later target.
      if (!d.newValue.IsNone() && first.seen.size() == 2) c.drop(m);
    };
    BindingTarget a(RootOf(m), c.path);
    BindingTarget b(RootOf(m), c.path);
    // The order matters: the first to bind hears the change first and drops the object before the
    // second is called.
    a.Bind(first.Callback());
    b.Bind(second.Callback());
    c.change(m);
    EXPECT_TRUE(first.seen.back().newValue.IsNone());
    EXPECT_TRUE(second.seen.back().newValue.IsNone()) << "the later target followed the drop, not the freed sender";
    // One delivery from Bind and the none from the drop; the rest of the interrupted notification
    // adds nothing.
    EXPECT_EQ(second.seen.size(), 2u);
    // Makes room for the next round's manager, which would otherwise be the duplicate; the step
    // then frees this one.
    engine::Destroy(m.GetSceneObject());
    player.Step();
  }
}
