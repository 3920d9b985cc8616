/*
 * Follows a single bound view from creation to destruction and compares its journal of shown
 * values, each marked with its frame. A view takes its root from its own target or, when that has
 * none, from the nearest ancestor that offers a context, and it binds at start-up. From then on a
 * change is shown inside the setter, unless a before-change animation holds it back until it has
 * ended. Replacing, resetting or destroying any link of that chain must leave one subscription at
 * most and no late entry.
 */
#include <memory>
#include <string>

#include "BoundBehaviourFixtures.h"

using namespace bound_fixtures;
using binding_fixtures::Manager;
using binding_fixtures::Profile;
using Lumard::Binding::BindingBehaviours::BindingContextBase;
using Lumard::Binding::Data::BindingTarget;

namespace {

// Wraps a plain profile object as a root, where the component roots go through NotifyRef.
engine::Value Of(const std::shared_ptr<Profile>& p) { return engine::Value::Of(p); }

}  // namespace

// ---- Binding to its own root ----

TEST_F(BoundTest, AViewWithoutAnimationsShowsTheValueAtStartUpAndEachChangeBeforeTheSetterReturns) {
  // Set before the view exists, so this value can only arrive with the start-up delivery.
  manager->Score(3);
  JournalView& view = MakeView(
      "view", nullptr, [&](JournalView& v) { v.binding.bindingTarget = BindingTarget(NotifyRef(*manager), "Score"); });
  EXPECT_TRUE(journal.lines.empty()) << "nothing is bound before start-up";
  player.Step();
  // No step follows, so the second entry carries the same frame number and proves that the setter
  // itself delivered it.
  manager->Score(4);
  EXPECT_EQ(journal.lines, (Lines{"show 3@2", "show 4@2"}));
  EXPECT_TRUE(view.IsBindingStarted());
  EXPECT_FALSE(view.IsInheriting());
  EXPECT_EQ(Text(view.BindingContext()), "manager");
}

TEST_F(BoundTest, AViewWithNoComponentRootOrAncestorContextStaysUnbound) {
  engine::SceneObject& parent = engine::CreateObject("plain parent");
  // The target has a path but no root, so the view depends on finding a context above it: this one
  // has no parent, and the next has a parent without a context.
  JournalView& orphan =
      MakeView("orphan", nullptr, [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Score"; });
  JournalView& child = MakeView("child", &parent.GetTransform(),
                                [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Score"; });
  player.Step(2);
  manager->Score(9);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(orphan.IsInheriting());
  EXPECT_FALSE(child.IsInheriting());
  // Start-up counts as done even when it found nothing to bind to.
  EXPECT_TRUE(orphan.IsBindingStarted());
}

TEST_F(BoundTest, SettingTheContextOfABoundViewRebindsTheSamePathOnTheNewRoot) {
  auto ann = std::make_shared<Profile>("Ann");
  auto bob = std::make_shared<Profile>("Bob");
  JournalView& view = MakeView("view", nullptr, [&](JournalView& v) {
    // Makes the journal write the old value in front of the new one.
    v.withOld = true;
    v.binding.bindingTarget = BindingTarget(Of(ann), "Name");
  });
  player.Step();
  // The path stays Name and only the root changes. The delivery reads none to Bob, not Ann to Bob,
  // since a name from another root is no earlier value of this one.
  view.BindingContext(Of(bob));
  ann->Name("Ann 2");
  bob->Name("Bob 2");
  EXPECT_EQ(journal.lines, (Lines{"show <none>->Ann@2", "show <none>->Bob@2", "show Bob->Bob 2@2"}))
      << "a new target starts from nothing delivered, and the old root is no longer watched";
  // The old context is the profile object itself and not a picture of it, so it shows the name
  // given after the switch.
  EXPECT_EQ(Text(view.OldContext()), "profile Ann 2");
  EXPECT_EQ(Text(view.BindingContext()), "profile Bob 2");
}

TEST_F(BoundTest, AViewBoundByCodeBeforeItsStartUpIsNotBoundASecondTimeWhenItStarts) {
  auto ann = std::make_shared<Profile>("Ann");
  JournalView& view =
      MakeView("view", nullptr, [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Name"; });
  // Setting a root binds at once, in frame 1. Start-up in frame 2 has to notice this, or the name
  // would be shown twice.
  view.BindingContext(Of(ann));
  player.Step(2);
  EXPECT_EQ(journal.lines, (Lines{"show Ann@1"}));
}

// ---- Inherited contexts ----

TEST_F(BoundTest, AViewInheritsTheContextOfItsNearestAncestorAndFollowsItsChanges) {
  auto ann = std::make_shared<Profile>("Ann");
  auto bob = std::make_shared<Profile>("Bob");
  auto cid = std::make_shared<Profile>("Cid");
  BindingContextBase& far = MakeContext("far");
  far.BindingContext(Of(ann));
  BindingContextBase& near = MakeContext("near", &far.GetTransform());
  near.BindingContext(Of(bob));
  // An object without a context between the view and its ancestor, which the search must pass
  // over.
  engine::SceneObject& middle = engine::CreateObject("middle", &near.GetTransform());
  JournalView& view =
      MakeView("view", &middle.GetTransform(), [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Name"; });
  player.Step();
  EXPECT_TRUE(view.IsInheriting());
  EXPECT_EQ(journal.lines, (Lines{"show Bob@2"}));

  // The view moves from Bob to Cid at once. Bob's new name is then unheard, while Cid's is shown.
  near.BindingContext(Of(cid));
  bob->Name("Bob 2");
  cid->Name("Cid 2");
  near.BindingContext(Of(cid));  // the same object again changes nothing
  far.BindingContext(Of(bob));   // the farther context is not followed
  EXPECT_EQ(journal.lines, (Lines{"show Bob@2", "show Cid@2", "show Cid 2@2"}));
}

TEST_F(BoundTest, AContextHolderWithAnEditorComponentHandsThatComponentToTheViewsBelow) {
  manager->Score(5);
  engine::SceneObject& holder = engine::CreateObject("holder");
  // The context is set through the field that holds a component instead of by a call, and is in
  // place before the holder's creation callbacks.
  holder.AddComponent<BindingContextBase>(
      [&](BindingContextBase& c) { c.fields.bindableComponentContext = NotifyRef(*manager); });
  MakeView("view", &holder.GetTransform(), [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Score"; });
  player.Step();
  manager->Score(6);
  EXPECT_EQ(journal.lines, (Lines{"show 5@2", "show 6@2"}));
}

TEST_F(BoundTest, AViewBelowABoundViewFollowsThatViewsRootAndItsReplacement) {
  auto ann = std::make_shared<Profile>("Ann");
  auto bob = std::make_shared<Profile>("Bob");
  ann->Level(1);
  bob->Level(2);
  // The outer view has a root of its own and also serves as the context for what lies below it,
  // with no separate holder needed.
  JournalView& outer =
      MakeView("outer", nullptr, [&](JournalView& v) { v.binding.bindingTarget = BindingTarget(Of(ann), "Name"); });
  JournalView& inner = MakeView("inner", &outer.GetTransform(),
                                [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Level"; });
  player.Step();
  EXPECT_TRUE(inner.IsInheriting());
  // Replacing the root reaches both views: the outer one shows Bob's name, then the inner one his
  // level 2. The level 3 set next concerns only the inner path.
  outer.BindingContext(Of(bob));
  bob->Level(3);
  EXPECT_EQ(journal.lines, (Lines{"show Ann@2", "show 1@2", "show Bob@2", "show 2@2", "show 3@2"}));
}

TEST_F(BoundTest, AnInheritingViewWithoutAPathIsToldOnlyOfANewRoot) {
  auto ann = std::make_shared<Profile>("Ann");
  auto bob = std::make_shared<Profile>("Bob");
  BindingContextBase& holder = MakeContext("holder");
  holder.BindingContext(Of(ann));
  // With no path set, the value shown is the root itself.
  MakeView("view", &holder.GetTransform());
  player.Step();
  holder.BindingContext(Of(bob));
  // Returning to Ann is a change from Bob, so she is shown again.
  holder.BindingContext(Of(ann));
  EXPECT_EQ(journal.lines, (Lines{"show profile Ann@2", "show profile Bob@2", "show profile Ann@2"}));
}

TEST_F(BoundTest, AnInheritingViewGivenATargetWithoutARootInheritsAfreshWithOneSubscription) {
  auto ann = std::make_shared<Profile>("Ann");
  auto bob = std::make_shared<Profile>("Bob");
  BindingContextBase& holder = MakeContext("holder");
  holder.BindingContext(Of(ann));
  JournalView& view =
      MakeView("view", &holder.GetTransform(), [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Name"; });
  player.Step();
  // The target's root is empty, so the view lets go of the inherited one and searches again. If
  // the first subscription stayed, the holder would count two and the next change would be shown
  // twice.
  view.SetBindingTarget(BindingTarget(engine::Value(), "Name"));
  EXPECT_EQ(holder.OnBindingContextChanged.SubscriberCount(), 1u);
  // Removes whatever the new target delivered, so that only the context change below is counted.
  journal.Clear();
  holder.BindingContext(Of(bob));
  EXPECT_EQ(journal.lines, (Lines{"show Bob@2"})) << "one subscription, one delivery";
}

TEST_F(BoundTest, AViewGivenARootByCodeStopsFollowingItsAncestor) {
  auto ann = std::make_shared<Profile>("Ann");
  auto bob = std::make_shared<Profile>("Bob");
  auto cid = std::make_shared<Profile>("Cid");
  BindingContextBase& holder = MakeContext("holder");
  holder.BindingContext(Of(ann));
  JournalView& view =
      MakeView("view", &holder.GetTransform(), [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Name"; });
  player.Step();
  // A root of its own ends the inheritance and gives up the subscription, which is why Cid is not
  // shown afterwards.
  view.BindingContext(Of(bob));
  holder.BindingContext(Of(cid));
  EXPECT_FALSE(view.IsInheriting());
  EXPECT_EQ(holder.OnBindingContextChanged.SubscriberCount(), 0u);
  EXPECT_EQ(journal.lines, (Lines{"show Ann@2", "show Bob@2"}));
}

TEST_F(BoundTest, ResettingAnInheritingViewDeliversAgainAndKeepsFollowingTheAncestor) {
  auto ann = std::make_shared<Profile>("Ann");
  auto bob = std::make_shared<Profile>("Bob");
  BindingContextBase& holder = MakeContext("holder");
  holder.BindingContext(Of(ann));
  JournalView& view =
      MakeView("view", &holder.GetTransform(), [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Name"; });
  view.ResetBinding();  // before start-up: nothing to reset
  player.Step();
  // The reset binds again to the same root, so Ann is shown a second time without having changed.
  view.ResetBinding();
  holder.BindingContext(Of(bob));
  EXPECT_TRUE(view.IsInheriting());
  // The search during the reset must not add a second subscription to the first.
  EXPECT_EQ(holder.OnBindingContextChanged.SubscriberCount(), 1u);
  EXPECT_EQ(journal.lines, (Lines{"show Ann@2", "show Ann@2", "show Bob@2"}));
}

// ---- Change animations ----

class AnimatedViewTest : public BoundTest {
 protected:
  JournalView& AnimatedView(bool before, bool after) {
    return MakeView("view", nullptr, [&](JournalView& v) {
      v.binding.bindingTarget = BindingTarget(NotifyRef(*manager), "CurrentProfile");
      // Half a second is two frames here, so a full run writes 0.5, then 1, and in the following
      // frame the end state, again 1.
      if (before) v.binding.animateBeforeChange = Sequence(journal, *target, "before", 0.5f);
      if (after) v.binding.animateAfterChange = Sequence(journal, *target, "after", 0.5f);
    });
  }
};

TEST_F(AnimatedViewTest, TheNewValueIsShownOnlyAfterTheBeforeChangeAnimationHasEnded) {
  manager->CurrentProfile(std::make_shared<Profile>("Ann"));
  AnimatedView(true, true);
  player.Step(3);  // frame 2 shows the first value (from none: no before-change animation)
  EXPECT_EQ(journal.lines, (Lines{"show profile Ann@2", "after set 0.5@2", "after set 1@3", "after set 1@4"}));
  journal.Clear();
  manager->CurrentProfile(std::make_shared<Profile>("Bob"));
  EXPECT_EQ(journal.lines, (Lines{"before set 0.5@4"})) << "the first step comes at once, the value waits";
  // The animation starts in frame 4 and ends in frame 6, where the value is shown and the next
  // animation takes its first step. That one ends in frame 8, which makes seven entries.
  ASSERT_TRUE(player.StepUntil([&] { return journal.lines.size() >= 7; }, 20));
  EXPECT_EQ(journal.lines, (Lines{"before set 0.5@4", "before set 1@5", "before set 1@6", "show profile Bob@6",
                                  "after set 0.5@6", "after set 1@7", "after set 1@8"}));
}

TEST_F(AnimatedViewTest, ASecondChangeDuringTheBeforeChangeAnimationAbandonsTheFirst) {
  AnimatedView(true, false);
  manager->CurrentProfile(std::make_shared<Profile>("Ann"));
  player.Step(3);
  journal.Clear();
  manager->CurrentProfile(std::make_shared<Profile>("Bob"));
  player.Step();
  // Bob's animation is at 1 but has not ended, so he has not been shown. The new change starts the
  // animation from the beginning in the same frame.
  manager->CurrentProfile(std::make_shared<Profile>("Cid"));
  ASSERT_TRUE(player.StepUntil([&] { return journal.lines.size() >= 5; }, 20));
  // Extra frames in which an abandoned run would still have shown Bob.
  player.Step(3);
  EXPECT_EQ(journal.lines, (Lines{"before set 0.5@4", "before set 1@5", "before set 0.5@5", "before set 1@6",
                                  "before set 1@7", "show profile Cid@7"}));
}

TEST_F(AnimatedViewTest, OnAnInactiveObjectTheChangeIsShownAtOnceWithTheAnimationsAtTheirEnd) {
  JournalView& view = AnimatedView(true, true);
  player.Step();
  // No animation can play over frames on an inactive object, so each one writes only its end
  // state, and all of it happens inside the setter.
  view.GetSceneObject().SetActive(false);
  journal.Clear();
  manager->CurrentProfile(std::make_shared<Profile>("Ann"));
  EXPECT_EQ(journal.lines, (Lines{"show profile Ann@2", "after set 1@2"})) << "from none, without animateFromNull";
  journal.Clear();
  // Ann was there before, so the before-change animation now counts too and jumps to its end ahead
  // of the value.
  manager->CurrentProfile(std::make_shared<Profile>("Bob"));
  EXPECT_EQ(journal.lines, (Lines{"before set 1@2", "show profile Bob@2", "after set 1@2"}));
}

TEST_F(AnimatedViewTest, ChangesFromAndToNoneSkipTheirAnimationUnlessAskedFor) {
  struct Case {
    const char* name;
    bool fromNull;
    bool toNull;
    bool toNone;
    Lines expected;
  };
  // The two flags govern different animations: animateFromNull decides about the one before a
  // change from none, animateToNull about the one after a change to none. The other animation of
  // the same change runs regardless.
  const std::vector<Case> cases = {
      {"from none, skipped", false, false, false, {"show profile Ann@2", "after set 1@2", "after set 1@3"}},
      {"from none, asked for",
       true,
       false,
       false,
       {"before set 1@2", "before set 1@3", "show profile Ann@3", "after set 1@3", "after set 1@4"}},
      {"to none, skipped", false, false, true, {"before set 1@2", "before set 1@3", "show <none>@3"}},
      {"to none, asked for",
       false,
       true,
       true,
       {"before set 1@2", "before set 1@3", "show <none>@3", "after set 1@3", "after set 1@4"}},
  };
  for (const Case& c : cases) {
    engine::TestPlayer own(0.25);
    Journal lines;
    auto& m = engine::CreateObject("manager").AddComponent<Manager>();
    // Gives the view something to lose; it is delivered at start-up, so the null below is a real
    // change.
    if (c.toNone) m.CurrentProfile(std::make_shared<Profile>("Ann"));
    engine::SceneObject& animated = engine::CreateObject("animated");
    engine::CreateObject("view").AddComponent<JournalView>([&](JournalView& v) {
      v.journal = &lines;
      v.binding.animateFromNull = c.fromNull;
      v.binding.animateToNull = c.toNull;
      v.binding.bindingTarget = BindingTarget(NotifyRef(m), "CurrentProfile");
      // Animations of one frame each: 0.25 s at 0.25 s per frame.
      v.binding.animateBeforeChange = Sequence(lines, animated, "before", 0.25f);
      v.binding.animateAfterChange = Sequence(lines, animated, "after", 0.25f);
    });
    own.Step(2);  // the start-up delivery and its animations
    lines.Clear();
    if (c.toNone) {
      m.CurrentProfile(nullptr);
    } else {
      m.CurrentProfile(std::make_shared<Profile>("Ann"));
    }
    // The longest case ends its first animation in frame 3 and its second in frame 4, so three
    // frames from frame 2 leave one in which nothing more may come.
    own.Step(3);
    // Each animation has one step (already at 1) and then its end state, a frame later.
    EXPECT_EQ(lines.lines, c.expected) << c.name;
  }
}

TEST_F(AnimatedViewTest, DisablingAViewDuringAChangeAnimationShowsTheNewValueOnceAndAtOnce) {
  JournalView& view = AnimatedView(true, false);
  player.Step();
  manager->CurrentProfile(std::make_shared<Profile>("Ann"));
  player.Step();
  journal.Clear();
  manager->CurrentProfile(std::make_shared<Profile>("Bob"));
  // Disabling cuts the animation after its first step, so the end state and the value follow in
  // the same frame.
  view.Enabled(false);
  EXPECT_EQ(journal.lines, (Lines{"before set 0.5@3", "before set 1@3", "show profile Bob@3"}));
  player.Step(4);
  EXPECT_EQ(journal.lines.size(), 3u) << "the stopped animation does not show the change again";
}

TEST_F(AnimatedViewTest, AChangeDeliveredWhileTheViewShowsOneTakesOverWithItsOwnAnimations) {
  JournalView& view = AnimatedView(false, true);
  player.Step();
  auto bob = std::make_shared<Profile>("Bob");
  // Runs while the view is showing a value and sets the next one from inside that delivery. The
  // test for Ann keeps Bob's own delivery from setting it again without end.
  view.during = [&](const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
    if (Text(e.NewValue) == "profile Ann") manager->CurrentProfile(bob);
  };
  journal.Clear();
  manager->CurrentProfile(std::make_shared<Profile>("Ann"));
  player.Step(4);
  // When the inner delivery returns, Ann's change is out of date, so no animation is started for
  // her.
  EXPECT_EQ(journal.lines,
            (Lines{"show profile Ann@2", "show profile Bob@2", "after set 0.5@2", "after set 1@3", "after set 1@4"}))
      << "one after-change run, for the newer change";
}

// ---- Destroyed sources, views and contexts ----

TEST_F(BoundTest, AViewWhoseSourceIsDestroyedSeesNothingMoreAndTearsDownCleanly) {
  JournalView& view = MakeView(
      "view", nullptr, [&](JournalView& v) { v.binding.bindingTarget = BindingTarget(NotifyRef(*manager), "Score"); });
  player.Step();
  engine::Destroy(manager->GetSceneObject());
  player.Step(2);  // the manager's memory is freed
  // The source is gone by now, so taking the view down must not try to unsubscribe from it.
  engine::Destroy(view.GetSceneObject());
  player.Step();
  EXPECT_EQ(journal.lines, (Lines{"show 0@2"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BoundTest, AViewWhoseSourceWasDestroyedBeforeStartUpInheritsInstead) {
  auto ann = std::make_shared<Profile>("Ann");
  BindingContextBase& holder = MakeContext("holder");
  holder.BindingContext(Of(ann));
  JournalView& view = MakeView("view", &holder.GetTransform(), [&](JournalView& v) {
    v.binding.bindingTarget = BindingTarget(NotifyRef(*manager), "Name");
  });
  // The view has not started yet. At start-up it finds its own root dead and treats the target as
  // one without a root, keeping the path and applying it to Ann.
  engine::Destroy(manager->GetSceneObject());
  player.Step();
  EXPECT_TRUE(view.IsInheriting());
  EXPECT_EQ(journal.lines, (Lines{"show Ann@2"}));
}

TEST_F(BoundTest, AViewOutlivingItsDestroyedContextHolderTearsDownCleanly) {
  auto ann = std::make_shared<Profile>("Ann");
  BindingContextBase& holder = MakeContext("holder");
  holder.BindingContext(Of(ann));
  JournalView& view =
      MakeView("view", &holder.GetTransform(), [](JournalView& v) { v.binding.bindingTarget.targetProperty = "Name"; });
  player.Step();
  engine::Destroy(holder);  // the component alone; the view's object stays
  player.Step(2);
  // The view is bound to the profile and not to the holder, so the change still comes through, in
  // frame 4.
  ann->Name("Ann 2");
  view.ResetBinding();  // finds no context now and stays unbound
  engine::Destroy(view.GetSceneObject());
  player.Step();
  EXPECT_EQ(journal.lines, (Lines{"show Ann@2", "show Ann 2@4"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AnimatedViewTest, AViewDestroyedDuringAChangeAnimationShowsNothingMore) {
  JournalView& view = AnimatedView(true, true);
  player.Step();
  manager->CurrentProfile(std::make_shared<Profile>("Ann"));
  // Lets the first change finish its animations, so the next one starts from a view at rest in
  // frame 6.
  player.Step(4);
  journal.Clear();
  manager->CurrentProfile(std::make_shared<Profile>("Bob"));
  // Destroying differs from disabling: the waiting value is dropped and not shown, and the null
  // set later finds no listener.
  engine::Destroy(view.GetSceneObject());
  player.Step(4);
  manager->CurrentProfile(nullptr);
  EXPECT_EQ(journal.lines, (Lines{"before set 0.5@6"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
