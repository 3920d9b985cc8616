/*
 * Checks how an editor event calls the listeners wired to components and the ones added from code:
 * in which order, after removal, with dead targets, after an exception and in a copied object.
 * Component listeners write lines such as "t:4" through a global journal, which the fixture points
 * at its own list for the length of a test, while code listeners push to that list directly. Tests
 * compare the whole list, so a missing, extra or misplaced call fails them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/events/EditorEvent.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

namespace editor_event_tests {

// Listeners are plain component methods with no way to reach the fixture, hence a global. It is
// null outside a test, so a Target may only be called between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

class Target : public engine::Component {
 public:
  // The name is read when the call happens, so an object renamed after wiring logs its new name.
  void Clicked(int v) { journal->push_back(Name() + ":" + std::to_string(v)); }
  void Show(std::string text) { journal->push_back(Name() + ":" + text); }
  void Ping() { journal->push_back(Name() + ":ping"); }
  void Fail() { throw std::runtime_error("listener failed"); }
};

// A component whose editor fields hold an event wired to a sibling.
class Button : public engine::Component {
 public:
  struct Fields {
    engine::EditorEvent<int> onClick;
  } fields;
  ENGINE_COPY_FIELDS(Button, fields)
};

}  // namespace editor_event_tests

using namespace editor_event_tests;

class EditorEvents : public ::testing::Test {
 protected:
  void SetUp() override { journal = &calls; }
  void TearDown() override { journal = nullptr; }
  engine::TestPlayer player;
  std::vector<std::string> calls;
};

TEST_F(EditorEvents, CallPersistentListenersThenRuntimeOnesAndClearOnlyTheRuntimeOnes) {
  auto& target = engine::CreateObject("t").AddComponent<Target>();
  engine::EditorEvent<int> e;
  e.AddPersistentListener(target, &Target::Clicked);
  // The argument is fixed at wiring time: Invoke(4) still hands Show "constant", not 4.
  e.AddPersistentListener(target, &Target::Show, std::string("constant"));
  e.AddListener([&](int v) { calls.push_back("code:" + std::to_string(v)); });
  // Added after the code listener but expected before it: persistent listeners run first, and
  // adding order counts only within each group.
  e.AddPersistentListener(target, &Target::Ping);
  e.Invoke(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"t:4", "t:constant", "t:ping", "code:4"}));

  e.RemoveAllListeners();
  calls.clear();
  e.Invoke(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"t:5", "t:constant", "t:ping"}));
  EXPECT_EQ(e.GetPersistentEventCount(), 3);
}

TEST_F(EditorEvents, CallATargetOnAnInactiveObjectButNotADestroyedOne) {
  auto& inactive = engine::CreateObject("inactive").AddComponent<Target>();
  auto& doomed = engine::CreateObject("doomed").AddComponent<Target>();
  inactive.GetSceneObject().SetActive(false);
  engine::EditorEvent<int> e;
  e.AddPersistentListener(inactive, &Target::Clicked);
  e.AddPersistentListener(doomed, &Target::Clicked);
  // The doomed target is wired both ways, so a call through either list would add a "doomed:1"
  // line.
  e.AddListener(&doomed, &Target::Clicked);
  engine::Destroy(doomed.GetSceneObject());
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"inactive:1"}));
}

TEST_F(EditorEvents, LogAListenersExceptionAndGoOnWithTheNext) {
  testing_support::LogWatcher log;
  auto& target = engine::CreateObject("t").AddComponent<Target>();
  engine::EditorEvent<> e;
  // In each group the throwing listener comes first, so "t:ping" and "code" can appear only if the
  // event carried on past it.
  e.AddPersistentListener(target, &Target::Fail);
  e.AddPersistentListener(target, &Target::Ping);
  e.AddListener([] { throw std::runtime_error("code failed"); });
  e.AddListener([&] { calls.push_back("code"); });
  EXPECT_NO_THROW(e.Invoke());
  EXPECT_EQ(calls, (std::vector<std::string>{"t:ping", "code"}));
  EXPECT_TRUE(log.HasError("listener failed"));
  EXPECT_TRUE(log.HasError("code failed"));
}

TEST_F(EditorEvents, FollowTheCopyWhenALiveObjectIsCopied) {
  auto& root = engine::CreateObject("original");
  auto& target = root.AddComponent<Target>();
  auto& button = root.AddComponent<Button>();
  button.fields.onClick.AddPersistentListener(target, &Target::Clicked);
  button.fields.onClick.AddListener([&](int) { calls.push_back("runtime"); });

  auto& copy = engine::Instantiate(root);
  // Renaming tells the two targets apart: an event still wired to the source object would log
  // "original:2".
  copy.Name("copy");
  copy.GetComponent<Button>()->fields.onClick.Invoke(2);
  // The copy calls its own target, and runtime listeners are not part of the copy.
  EXPECT_EQ(calls, (std::vector<std::string>{"copy:2"}));
}
