/*
 * Follows objects and components from creation to release: when the creation and enable callbacks
 * run, how active flags pass down the hierarchy and what destruction leaves behind. Recorder
 * writes its callbacks into a shared journal, which the tests clear after setting up and compare
 * with the expected order. A construction scope holds creation callbacks back until it closes;
 * outside one they run during AddComponent if the object is active. A destroyed object reads as
 * absent at once, but its memory lasts until the end of the frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"
#include "tests/engine/scene/Recorder.h"

namespace {

using scene_tests::Journal;
using scene_tests::Recorder;

class Lifetime : public ::testing::Test {
 protected:
  // The journal outlives a single test, so each one starts by emptying it.
  void SetUp() override { Journal().clear(); }
  engine::TestPlayer player{0.02};
};

// Records, at creation, what its init had set.
class Wired : public engine::Component {
 public:
  int setting = 0;
  engine::Ref<Wired> partner;
  // Starts at -1, a value the test does not use as a setting, so that a callback which has not run
  // can be told from one that read the default 0.
  int settingAtCreate = -1;
  bool partnerAtCreate = false;
  int partnerSettingAtCreate = -1;

 protected:
  void OnCreate() override {
    settingAtCreate = setting;
    partnerAtCreate = static_cast<bool>(partner);
    // Reading the partner's setting during creation works for both sides only if each has its
    // fields set before either callback runs.
    if (partner) partnerSettingAtCreate = partner->setting;
  }
};

TEST_F(Lifetime, AConstructionScopeRunsCreationAfterEveryFieldIsSet) {
  // Declared outside the block because the results are read after the scope has closed.
  Wired* a;
  Wired* b;
  {
    engine::ConstructionScope scope;
    auto& oa = engine::CreateObject("a");
    auto& ob = engine::CreateObject("b");
    a = &oa.AddComponent<Wired>([](Wired& w) { w.setting = 1; });
    b = &ob.AddComponent<Wired>([](Wired& w) { w.setting = 2; });
    a->partner = b;  // set after both exist, still before any creation callback
    b->partner = a;
    // Still -1, since the open scope has not run the creation callback although both components
    // exist.
    EXPECT_EQ(a->settingAtCreate, -1);
  }
  EXPECT_EQ(a->settingAtCreate, 1);
  EXPECT_TRUE(a->partnerAtCreate);
  // a was added first, yet it already sees b's setting of 2: the init functions of both ran before
  // the first creation callback.
  EXPECT_EQ(a->partnerSettingAtCreate, 2);
  EXPECT_EQ(b->partnerSettingAtCreate, 1);
}

TEST_F(Lifetime, OutsideAScopeCallbacksRunAtOnceInCreationThenEnableOrder) {
  auto& o = engine::CreateObject("o");
  o.AddComponent<Recorder>([](Recorder& r) { r.label = "x"; });
  EXPECT_EQ(Journal(), (std::vector<std::string>{"x.create", "x.enable"}));
}

// The frame stepped in between shows that time alone does not create the component; only
// activation does. Start-up then waits for the next frame as usual.
TEST_F(Lifetime, AnInactiveObjectWaitsWithCreationUntilItIsActivated) {
  auto& o = engine::CreateObject("o");
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  EXPECT_TRUE(Journal().empty());
  player.Step();
  EXPECT_TRUE(Journal().empty());
  o.SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.create", "r.enable"}));
  EXPECT_FALSE(r.Started());
  player.Step();
  EXPECT_TRUE(r.Started());
}

TEST_F(Lifetime, ActiveFlagsPropagateThroughTheHierarchy) {
  auto& parent = engine::CreateObject("parent");
  auto& child = engine::CreateObject("child", &parent.GetTransform());
  auto& grandChild = engine::CreateObject("grand", &child.GetTransform());
  child.AddComponent<Recorder>([](Recorder& rec) { rec.label = "c"; });
  grandChild.AddComponent<Recorder>([](Recorder& r) { r.label = "g"; });
  // Switched off before the journal is cleared, so that its own disable entry does not mix with
  // the one caused by the parent.
  grandChild.SetActive(false);
  Journal().clear();

  parent.SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.disable"}));  // the grandchild was inactive already
  // The child keeps its own flag while the parent is off, which is how it can come back by itself
  // when the parent returns.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  Journal().clear();
  grandChild.SetActive(true);  // still inactive in the hierarchy: nothing runs
  EXPECT_TRUE(Journal().empty());
  parent.SetActive(true);
  // Both return through the parent's change, the upper one first. The grandchild is included
  // because its own flag was set in the meantime.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.enable", "g.enable"}));
}

TEST_F(Lifetime, DisablingAComponentStopsItsUpdatesOnly) {
  auto& o = engine::CreateObject("o");
  auto& r = o.AddComponent<Recorder>([](Recorder& rec) { rec.logFixed = false; });
  player.Step();
  Journal().clear();
  // The disable entry is written by this call. The step after it must add nothing, neither update
  // nor late update.
  r.Enabled(false);
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.disable"}));
  EXPECT_FALSE(r.IsActiveAndEnabled());
}

TEST_F(Lifetime, DestroyedObjectsAreAbsentAtOnceAndFreedAtTheEndOfTheFrame) {
  auto& parent = engine::CreateObject("parent");
  auto& child = engine::CreateObject("child", &parent.GetTransform());
  auto& r = child.AddComponent<Recorder>([](Recorder& rec) { rec.label = "c"; });
  engine::Ref<Recorder> handle(r);
  // A weak pointer observes the object's lifetime without prolonging it, so its expiry marks the
  // release.
  std::weak_ptr<engine::Liveness> life = child.Life();
  Journal().clear();

  engine::Destroy(child);
  EXPECT_FALSE(handle);
  EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.disable", "c.destroy"}));
  EXPECT_FALSE(life.expired());  // the memory is still there until the end of the frame
  // Runs the end of a frame, where destroyed objects are freed.
  player.Step();
  EXPECT_TRUE(life.expired());
  // A handle whose target is gone throws when it is used, instead of reaching into freed memory.
  EXPECT_THROW(static_cast<void>(handle->label), engine::InvalidOperationException);
}

TEST_F(Lifetime, DestroyingAParentDestroysItsChildrenAndSkipsTheirUpdates) {
  class Killer : public engine::Component {
   public:
    engine::Ref<engine::Component> victim;

   protected:
    void OnUpdate() override {
      // The reference is empty in the first frame and reads as false again once its target is
      // destroyed, so the destruction happens just once.
      if (victim) engine::Destroy(victim->GetSceneObject());
    }
  };
  // Made first, so it updates before the parent and child and can remove them while their updates
  // in the same frame are still to come.
  auto& killer = engine::CreateObject("k").AddComponent<Killer>();
  auto& parent = engine::CreateObject("p");
  parent.AddComponent<Recorder>([](Recorder& r) {
    r.label = "p";
    r.logFixed = false;
  });
  engine::CreateObject("c", &parent.GetTransform()).AddComponent<Recorder>([](Recorder& r) {
    r.label = "c";
    r.logFixed = false;
  });
  player.Step();
  Journal().clear();
  killer.victim = parent.GetComponent<Recorder>();
  player.Step();
  // The parent is disabled and destroyed completely before its child, and neither of them gets an
  // update in that frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.disable", "p.destroy", "c.disable", "c.destroy"}));
  EXPECT_TRUE(engine::CurrentWorld().FindObjectsOfType<Recorder>(true).empty());
}

// An ordinary component can be removed by itself, but the transform belongs to the object: the
// attempt is logged as an error and changes nothing.
TEST_F(Lifetime, DestroyingOneComponentLeavesTheObject) {
  auto& o = engine::CreateObject("o");
  auto& r = o.AddComponent<Recorder>();
  engine::Destroy(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(o.IsAlive());
  testing_support::LogWatcher log;
  engine::Destroy(o.GetTransform());
  EXPECT_TRUE(log.HasError("Can't remove the transform"));
  EXPECT_TRUE(o.GetTransform().IsAlive());
}

TEST_F(Lifetime, AComponentThatDestroysItsObjectAtCreationStopsTheRestOfThatObject) {
  class SelfDestruct : public engine::Component {
   protected:
    void OnCreate() override { engine::Destroy(GetSceneObject()); }
  };
  {
    // The scope lets all three components be added before any creation callback runs. The
    // self-destruction then finds its sibling present but not yet created.
    engine::ConstructionScope scope;
    auto& o = engine::CreateObject("dup");
    o.AddComponent<SelfDestruct>();
    o.AddComponent<Recorder>([](Recorder& r) { r.label = "sibling"; });
    engine::CreateObject("other").AddComponent<Recorder>([](Recorder& r) { r.label = "other"; });
  }
  // The sibling never got its creation callback, so it gets no disable or destroy entry either.
  // The other object in the same scope is not affected.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"other.create", "other.enable"}));
}

}  // namespace
