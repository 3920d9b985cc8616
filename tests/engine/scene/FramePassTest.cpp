#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "tests/engine/scene/Recorder.h"

// The frame passes keep lists of the components that have each callback and of those waiting for
// their start-up; these tests hold what those lists must not change in the documented frame order.

namespace {

using scene_tests::Journal;
using scene_tests::Recorder;

// A component with no frame callbacks of its own.
class Quiet : public engine::Component {};

// A subclass of a quiet class that updates: the callbacks belong to the class actually added.
class LoudQuiet : public Quiet {
 protected:
  void OnUpdate() override { Journal().push_back("loud.update"); }
};

// A class that keeps its override private still gets its updates.
class PrivateUpdate : public engine::Component {
  void OnUpdate() override { Journal().push_back("private.update"); }
};

// Runs a function from one of its callbacks, once.
class Hook : public engine::Component {
 public:
  std::function<void()> onStart;
  std::function<void()> onUpdate;

 protected:
  void OnStart() override { RunOnce(onStart); }
  void OnUpdate() override { RunOnce(onUpdate); }

 private:
  static void RunOnce(std::function<void()>& fn) {
    if (!fn) return;
    auto run = std::move(fn);
    fn = nullptr;
    run();
  }
};

bool Contains(const std::vector<engine::Component*>& list, const engine::Component* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

class FramePasses : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Recorder& MakeRecorder(const std::string& label) {
    return engine::CreateObject(label).AddComponent<Recorder>([&label](Recorder& r) {
      r.label = label;
      r.logFixed = false;
    });
  }
  engine::TestPlayer player{0.02};
};

TEST_F(FramePasses, OnlyClassesThatOverrideACallbackAreListedForIt) {
  auto& o = engine::CreateObject("o");
  auto& quiet = o.AddComponent<Quiet>();
  auto& loud = o.AddComponent<LoudQuiet>();
  auto& hidden = o.AddComponent<PrivateUpdate>();
  const engine::World& world = player.Context().GetWorld();
  EXPECT_FALSE(Contains(world.Updaters(), &quiet));
  EXPECT_FALSE(Contains(world.FixedSteppers(), &quiet));
  EXPECT_FALSE(Contains(world.LateUpdaters(), &quiet));
  EXPECT_FALSE(Contains(world.Updaters(), &o.GetTransform()));
  EXPECT_TRUE(Contains(world.Updaters(), &loud));
  EXPECT_FALSE(Contains(world.LateUpdaters(), &loud));
  EXPECT_TRUE(Contains(world.Updaters(), &hidden));

  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"loud.update", "private.update"}));
  EXPECT_TRUE(quiet.Started());
}

TEST_F(FramePasses, AComponentAddedAtRunTimeGainsItsCallbacksFromItsFirstFrame) {
  MakeRecorder("a");
  player.Step();
  Journal().clear();
  // Added outside any construction scope, from another component's update.
  auto& spawner = engine::CreateObject("s").AddComponent<Hook>();
  spawner.onUpdate = [] { engine::CreateObject("late").AddComponent<LoudQuiet>(); };
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.update", "a.late"}));
  Journal().clear();
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.update", "loud.update", "a.late"}));
  // A live copy keeps the callbacks of its class.
  engine::SceneObject* late = engine::CurrentWorld().FindObject("late");
  ASSERT_NE(late, nullptr);
  engine::Instantiate(*late);
  Journal().clear();
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.update", "loud.update", "loud.update", "a.late"}));
}

TEST_F(FramePasses, ObjectsDestroyedOrCreatedDuringTheUpdatePassKeepTheFrameOrder) {
  auto& first = engine::CreateObject("first").AddComponent<Hook>();
  MakeRecorder("b");
  Recorder& c = MakeRecorder("c");
  MakeRecorder("d");
  player.Step();
  Journal().clear();

  first.onUpdate = [&c] {
    engine::Destroy(c.GetSceneObject());
    engine::CreateObject("e").AddComponent<Recorder>([](Recorder& r) {
      r.label = "e";
      r.logFixed = false;
    });
  };
  player.Step();
  // c reads absent at once, so this frame's later passes skip it; e waits for its start-up.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.disable", "c.destroy", "e.create", "e.enable", "b.update",
                                                 "d.update", "b.late", "d.late"}));
  Journal().clear();
  player.Step();
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"e.start", "b.update", "d.update", "e.update", "b.late", "d.late", "e.late"}));
}

TEST_F(FramePasses, TheStartUpPassVisitsOnlyWaitingComponentsAndKeepsCreationOrder) {
  // x is created first but enabled only during the pass, from a component later in creation order:
  // it waits for the next pass. z comes later and joins the running pass, as a walk over the
  // creation order would have met it.
  Recorder& x = MakeRecorder("x");
  x.Enabled(false);
  auto& starter = engine::CreateObject("starter").AddComponent<Hook>();
  Recorder& y = MakeRecorder("y");
  Recorder& z = MakeRecorder("z");
  z.Enabled(false);
  starter.onStart = [&] {
    x.Enabled(true);
    z.Enabled(true);
    engine::Destroy(y.GetSceneObject());
  };
  Journal().clear();
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"x.enable", "z.enable", "y.disable", "y.destroy", "z.start",
                                                 "z.update", "z.late"}));
  Journal().clear();
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"x.start", "x.update", "z.update", "x.late", "z.late"}));
}

TEST_F(FramePasses, AComponentDisabledBeforeItsStartUpStartsWhenEnabledAgain) {
  Recorder& r = MakeRecorder("r");
  r.Enabled(false);
  player.Step();
  EXPECT_FALSE(r.Started());
  Journal().clear();
  r.Enabled(true);
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

}  // namespace
