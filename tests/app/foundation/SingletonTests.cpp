/*
 * Runs singleton components in small scenes of a test player and checks which object the
 * class-wide Instance() names: the first to awake, the one kept over a scene load, or none. The
 * components write their callbacks through Note into a journal owned by the fixture, which
 * connects it before each test and disconnects it afterwards. Most tests compare the whole
 * journal, so an unexpected callback fails them just as a missing or misplaced one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/foundation/binding/Singleton.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/values/PropertyTable.h"

namespace singleton_tests {

// Components are made inside scene builders and have no handle on the fixture, so they reach its
// notes through this global. While it is null, Note drops the line.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& line) {
  if (journal) journal->push_back(line);
}

class Manager : public Lumard::Binding::BindableSingleton<Manager> {
 public:
  int state = 0;

 protected:
  void SuccessfulAwake() override {
    BindableSingleton::SuccessfulAwake();
    Note("awake " + GetSceneObject().Name());
  }
};

// Records whether an instance is visible at the moment of its own creation, which makes the order
// of creation show up in the journal.
class Neighbour : public engine::Component {
 protected:
  void OnCreate() override {
    Note("neighbour " + GetSceneObject().Name() + (Manager::Instance() ? " sees" : " sees none"));
  }
};

class Plain : public Lumard::Binding::Singleton<Plain> {};

}  // namespace singleton_tests

using namespace singleton_tests;

class Singletons : public ::testing::Test {
 protected:
  void SetUp() override { journal = &notes; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> notes;
};

TEST_F(Singletons, ADuplicateDestroysItsWholeObjectAndNeverAwakes) {
  engine::TestPlayer player;
  engine::SceneObject* second = nullptr;
  Manager* first = nullptr;
  engine::SceneList scenes;
  scenes.Add("one", [&](const engine::Scene&) {
    first = &engine::CreateObject("first").AddComponent<Manager>();
    second = &engine::CreateObject("second");
    second->AddComponent<Manager>();
    // Added after the duplicate Manager, so this component would leave a "neighbour second" line
    // if creation of the object carried on.
    second->AddComponent<Neighbour>();
  });
  player.Boot(std::move(scenes));
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_FALSE(second->IsAlive());
  // The duplicate never awoke and its neighbour's creation never ran.
  EXPECT_EQ(notes, (std::vector<std::string>{"awake first"}));
  // The instance is reachable by name through the class's table.
  auto instance = Manager::StaticProperties().TryGetStatic("Instance");
  ASSERT_TRUE(instance.has_value());
  EXPECT_EQ(instance->AsObject<Manager>(), first);
}

TEST_F(Singletons, APersistentInstanceIsKeptAcrossALoadAndTheNextScenesCopyDestroysItself) {
  engine::TestPlayer player;
  engine::SceneList scenes;
  scenes.Add("one", [](const engine::Scene&) {
    engine::CreateObject("kept").AddComponent<Manager>([](Manager& m) { m.persistent = true; });
  });
  scenes.Add("two", [](const engine::Scene&) {
    // Both scenes ask for persistence, so the copy gives way because an instance already exists
    // and not because its flag differs.
    engine::CreateObject("copy").AddComponent<Manager>([](Manager& m) { m.persistent = true; });
  });
  player.Boot(std::move(scenes));
  Manager* kept = Manager::Instance();
  ASSERT_NE(kept, nullptr);
  // A new Manager starts at 0, so reading 42 after the load shows that the old object's data
  // survived too.
  kept->state = 42;

  engine::SceneManager::LoadScene(1);
  player.Step();
  ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(Manager::Instance(), kept);
  EXPECT_EQ(Manager::Instance()->state, 42);
  EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(engine::CurrentWorld().FindObject("copy"), nullptr);
  EXPECT_EQ(notes, (std::vector<std::string>{"awake kept"}));
}

TEST_F(Singletons, AnInstanceLeftBehindByALoadIsNoneUntilTheNextSceneRegistersItsOwn) {
  engine::TestPlayer player;
  engine::SceneList scenes;
  scenes.Add("one", [](const engine::Scene&) { engine::CreateObject("old").AddComponent<Manager>(); });
  scenes.Add("two", [](const engine::Scene&) {
    // Created before the new Manager, so its OnCreate runs in the gap where the old instance is
    // gone and no other has registered.
    engine::CreateObject("early").AddComponent<Neighbour>();
    engine::CreateObject("new").AddComponent<Manager>();
  });
  player.Boot(std::move(scenes));
  Manager* old = Manager::Instance();
  engine::SceneManager::LoadScene(1);
  player.Step();
  ASSERT_NE(Manager::Instance(), nullptr);
  // The old pointer is only compared here; its object belonged to the scene that was left.
  EXPECT_NE(Manager::Instance(), old);
  EXPECT_EQ(notes, (std::vector<std::string>{"awake old", "neighbour early sees none", "awake new"}));
}

TEST_F(Singletons, AFreshContextStartsWithNoInstance) {
  {
    // The inner scope ends this player before the next one is made. A registration that outlived
    // its player would show up below as a dangling Instance().
    engine::TestPlayer player;
    auto& a = engine::CreateObject("a").AddComponent<Plain>();
    auto& b = engine::CreateObject("b").AddComponent<Plain>();
    EXPECT_EQ(Plain::Instance(), &a);
    EXPECT_FALSE(b.IsAlive());
  }
  engine::TestPlayer fresh;
  EXPECT_EQ(Plain::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance(), nullptr);
}
