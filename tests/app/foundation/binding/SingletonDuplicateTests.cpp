#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoundBehaviourFixtures.h"
#include "app/foundation/binding/BindingTrigger.h"
#include "engine/scene/SceneManager.h"

using namespace bound_fixtures;
using binding_fixtures::Manager;
using Lumard::Binding::BindingBehaviours::BindingContextBase;
using Lumard::Binding::Data::BindingTarget;
using Lumard::Binding::Data::BindingTrigger;
using Lumard::Binding::Data::MultiBindingTrigger;

namespace {

// Scene "home" holds the persistent manager. Scene "page" holds its own copy of the manager, which
// destroys itself at creation, and is configured with that copy everywhere: a context holder made
// before the copy (so the copy was still alive at the holder's creation), a view of the copy's
// Score, a view below the holder that inherits its context, and a multi-state view with a trigger
// on the copy's Score.
class PersistentManagerCopy : public ::testing::Test {
 protected:
  PersistentManagerCopy() : player(0.25) {
    engine::SceneList scenes;
    scenes.Add("home", [this](const engine::Scene&) {
      home = &engine::CreateObject("home manager").AddComponent<Manager>([](Manager& m) { m.persistent = true; });
    });
    scenes.Add("page", [this](const engine::Scene&) {
      engine::SceneObject& holderObject = engine::CreateObject("holder");
      auto& holder = holderObject.AddComponent<BindingContextBase>();
      Manager& copy = engine::CreateObject("page manager").AddComponent<Manager>();
      holder.fields.bindableComponentContext = NotifyRef(copy);
      View("label", nullptr, labelJournal).binding.bindingTarget = BindingTarget(NotifyRef(copy), "Score");
      View("inherited", &holderObject.GetTransform(), inheritedJournal).binding.bindingTarget.targetProperty = "Score";
      states = &engine::CreateObject("states").AddComponent<JournalStates>([&](JournalStates& s) {
        s.journal = &statesJournal;
        std::vector<BindingTrigger> members;
        members.emplace_back(BindingTarget(NotifyRef(copy), "Score"), "5", BindingTrigger::CompareType::GreaterThan);
        s.multiState.triggers.emplace_back(std::move(members));
      });
    });
    player.Boot(std::move(scenes));
    home->Score(7);
    engine::SceneManager::LoadScene(1);
    player.Step(3);
  }

  JournalView& View(const std::string& name, engine::Transform* parent, Journal& into) {
    return engine::CreateObject(name, parent).AddComponent<JournalView>([&](JournalView& v) { v.journal = &into; });
  }

  engine::TestPlayer player;
  Manager* home = nullptr;
  JournalStates* states = nullptr;
  Journal labelJournal, inheritedJournal, statesJournal;
};

}  // namespace

TEST_F(PersistentManagerCopy, ViewsTriggersAndContextsConfiguredWithTheCopyFollowTheRegisteredInstance) {
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "page");
  ASSERT_EQ(Manager::Instance(), home);
  ASSERT_FALSE(labelJournal.lines.empty());
  EXPECT_EQ(labelJournal.lines.back().substr(0, 6), "show 7");
  ASSERT_FALSE(inheritedJournal.lines.empty());
  EXPECT_EQ(inheritedJournal.lines.back().substr(0, 6), "show 7");
  EXPECT_EQ(states->states, (std::vector<int>{0}));

  home->Score(2);
  player.Step();
  EXPECT_EQ(labelJournal.lines.back().substr(0, 6), "show 2");
  EXPECT_EQ(inheritedJournal.lines.back().substr(0, 6), "show 2");
  EXPECT_EQ(states->states, (std::vector<int>{0, -1}));
}
