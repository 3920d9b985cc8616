/*
 * Boots small scene lists in a TestPlayer, asks SceneManager for another scene and checks what is
 * left and in which order callbacks ran. Recorder components write to one shared journal, so a
 * test must clear it before the part it wants to compare. A requested load takes effect during a
 * later Step, which is why the tests step the player between the request and the checks. The last
 * test uses its own watchers and notes instead of the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"
#include "tests/engine/scene/Recorder.h"

namespace {

using scene_tests::Journal;
using scene_tests::Recorder;

// Two scenes: "First" holds a persistent keeper and a plain object; "Second" holds one object.
engine::SceneList TwoScenes() {
  // The order of the Add calls fixes the build indices: "First" is 0 and "Second" is 1.
  engine::SceneList list;
  list.Add("First", [](const engine::Scene&) {
    auto& keeper = engine::CreateObject("keeper");
    // The label is set in this callback because the create callback already writes it; set
    // afterwards, the line would read "r.create".
    keeper.AddComponent<Recorder>([](Recorder& r) {
      r.label = "keeper";
      r.logFixed = false;
    });
    engine::MarkPersistent(keeper);
    engine::CreateObject("plain").AddComponent<Recorder>([](Recorder& r) {
      r.label = "plain";
      r.logFixed = false;
    });
  });
  list.Add("Second", [](const engine::Scene&) {
    engine::CreateObject("a").AddComponent<Recorder>([](Recorder& r) {
      r.label = "a";
      r.logFixed = false;
    });
    engine::CreateObject("b").AddComponent<Recorder>([](Recorder& r) {
      r.label = "b";
      r.logFixed = false;
    });
  });
  return list;
}

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is static and outlives a test, so lines from an earlier one go first; the second
    // clear drops those of the boot and the first frame.
    Journal().clear();
    player.Boot(TwoScenes());
    player.Step();
    Journal().clear();
  }
  engine::TestPlayer player{0.02};
};

TEST_F(SceneLoad, LoadingRunsAllCreationCallbacksBeforeAnyStartUp) {
  engine::TestPlayer fresh;
  Journal().clear();
  // Boots straight into index 1 and takes no step, so no start line may appear yet.
  fresh.Boot(TwoScenes(), 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
}

TEST_F(SceneLoad, ASynchronousLoadTakesEffectAtTheEndOfTheFrame) {
  class Loader : public engine::Component {
   public:
    bool done = false;
    bool plainStillThere = false;

   protected:
    void OnUpdate() override {
      // Limits the component to a single load request, however many updates it gets.
      if (done) return;
      done = true;
      engine::SceneManager::LoadScene("Second");
      plainStillThere = engine::CurrentWorld().FindObject("plain") != nullptr;
    }
  };
  auto& loader = engine::CreateObject("loader").AddComponent<Loader>();
  player.Step();  // the loader starts, asks for the load in its update; the load comes at the end
  EXPECT_TRUE(loader.plainStillThere);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Second");
  auto late = std::find(Journal().begin(), Journal().end(), "plain.late");
  auto destroyed = std::find(Journal().begin(), Journal().end(), "plain.destroy");
  // Without these asserts a missing "plain.destroy" would give end(), which lies after any found
  // line, and the comparison below would pass.
  ASSERT_NE(late, Journal().end());
  ASSERT_NE(destroyed, Journal().end());
  EXPECT_LT(late, destroyed);  // the old scene ran its whole frame first
  EXPECT_EQ(Journal().back(), "b.enable");
}

TEST_F(SceneLoad, PersistentObjectsSurviveALoadAndOthersAreDestroyed) {
  // Ref is used rather than a plain pointer because it can still be tested after the load has
  // destroyed its component.
  engine::Ref<Recorder> keeper = engine::CurrentWorld().FindObject("keeper")->GetComponent<Recorder>();
  engine::Ref<Recorder> plain = engine::CurrentWorld().FindObject("plain")->GetComponent<Recorder>();
  engine::SceneManager::LoadScene(1);
  player.Step();
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(plain);
  EXPECT_TRUE(keeper->GetSceneObject().Persistent());
  // Loading the first scene again makes a second keeper; the first is untouched.
  engine::SceneManager::LoadScene(0);
  player.Step();
  EXPECT_TRUE(keeper);
  // The three are the first keeper, the second keeper and the new plain; a and b went with the
  // second scene.
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 3u);
}

TEST_F(SceneLoad, AHeldAsynchronousLoadWaitsUntilActivationIsAllowed) {
  auto op = engine::SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(op);
  // Activation is held back before the first step, so the load cannot complete on its own; it
  // stays at 0.9 through 30 steps with the old scene still in place.
  op->AllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  player.Step(30);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "First");
  EXPECT_NE(engine::CurrentWorld().FindObject("plain"), nullptr);
  op->AllowSceneActivation(true);
  player.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Second");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(SceneLoad, AnUnknownSceneIsLoggedAndIgnored) {
  // The watcher is in place before the calls whose errors it has to see.
  testing_support::LogWatcher log;
  engine::SceneManager::LoadScene("Nowhere");
  // The list has indices 0 and 1 only, so 7 gives a null operation, and the message quotes the
  // index where it would quote a name.
  EXPECT_EQ(engine::SceneManager::LoadSceneAsync(7), nullptr);
  player.Step();
  EXPECT_TRUE(log.HasError("'Nowhere' couldn't be loaded"));
  EXPECT_TRUE(log.HasError("'7' couldn't be loaded"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "First");
}

}  // namespace

namespace {

// Notes, when it is disabled and when it is destroyed, whether the component it watches still
// reads alive.
class PeerWatcher : public engine::Component {
 public:
  std::string label;
  engine::Ref<engine::Component> peer;
  // Not owned, and Note uses it unchecked, so it must be set before the component can be disabled.
  std::vector<std::string>* notes = nullptr;

 protected:
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const std::string& when) { notes->push_back(label + " " + when + (peer ? " sees its peer" : " alone")); }
};

TEST(SceneUnload, EveryObjectOfTheUnloadedSceneReadsAbsentBeforeAnyOfItsCallbacksRun) {
  // Two root objects, the second with a child, each watching one created before or after it.
  std::vector<std::string> notes;
  engine::SceneList list;
  list.Add("watchers", [&notes](const engine::Scene&) {
    auto make = [&notes](const char* label, engine::Transform* parent) -> PeerWatcher& {
      return engine::CreateObject(label, parent).AddComponent<PeerWatcher>([&notes, label](PeerWatcher& w) {
        w.label = label;
        w.notes = &notes;
      });
    };
    PeerWatcher& first = make("first", nullptr);
    PeerWatcher& second = make("second", nullptr);
    PeerWatcher& child = make("child", &second.GetTransform());
    // The watches form a ring: first looks at child, created later, while second and child look at
    // objects created earlier. If objects were marked gone one at a time, first would still see
    // child when its own callbacks run.
    first.peer = &child;
    second.peer = &first;
    child.peer = &second;
  });
  list.Add("empty", [](const engine::Scene&) {});
  // Declared after notes and so destroyed before it, which keeps the vector alive for as long as a
  // watcher could write to it.
  engine::TestPlayer player(0.02);
  player.Boot(std::move(list));
  player.Step();
  engine::SceneManager::LoadScene(1);
  player.Step();
  EXPECT_EQ(notes, (std::vector<std::string>{"first disable alone", "first destroy alone", "second disable alone",
                                             "second destroy alone", "child disable alone", "child destroy alone"}));
}

}  // namespace
