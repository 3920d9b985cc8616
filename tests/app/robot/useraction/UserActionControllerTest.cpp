/*
 * Exercises a controller for stored user actions through real components: actions are saved to a
 * storage component, then listed, edited, played and stopped through the controller while a
 * simulated robot is connected. The fixture puts storage, player and controller on one robot
 * object and collects the ids of ended plays in a vector. Files live in a temporary data folder,
 * which lets tests delete or spoil a file behind the controller and see whether it reads the disk
 * or its cached action. Playback advances only as a test steps the player, so tests that need an
 * ended play step until its id arrives.
 */
#include "app/robot/useraction/UserActionController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/robot/defaultactions/DefaultActions.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/useraction/UserActionManager.h"
#include "engine/core/Exceptions.h"
#include "platform/files/TemporaryAppFolders.h"
#include "tests/app/robot/link/RobotLinkFixture.h"
#include "tests/app/robot/useraction/UserActionStorageFixture.h"

namespace robot_link_tests {
namespace {

namespace fs = std::filesystem;

// Compares the whole message, not a part of it. A call that doesn't throw is recorded as a
// non-fatal failure, so the test goes on; an exception of another type isn't caught here and ends
// the test.
void ExpectError(const std::function<void()>& call, const char* message) {
  try {
    call();
    ADD_FAILURE() << "expected \"" << message << "\"";
  } catch (const engine::EngineException& e) {
    EXPECT_STREQ(e.what(), message);
  }
}

// The robot object as the scenes build it for user actions: storage, player and controller beside
// the transport, with the forward drive among the built-in moves; the simulated robot connected.
class Controller : public RobotLink {
 protected:
  Controller() : folders(std::make_shared<platform::TemporaryAppFolders>()) {
    // Registered before any component is added, so a component that looks up the folders finds the
    // temporary ones.
    platform::Services::Register<platform::IAppFolders>(folders);
    auto& forward = engine::CreateObject("Moves").AddComponent<quor::HiddenForwardAction>();
    {
      engine::ConstructionScope scope;
      storage = &robotObject->AddComponent<quor::UserActionManager>();
      playerComponent = &robotObject->AddComponent<quor::UserActionPlayer>();
      controller = &robotObject->AddComponent<quor::UserActionController>(
          [&forward](quor::UserActionController& c) { c.fields.DefaultActionsList.emplace_back(forward); });
    }
    endedConnection = controller->OnPlayEnded().Connect([this](const std::string& id) { ended.push_back(id); });
    player.Step();
    ConnectAndWait();
  }

  void Save(const std::string& id, std::optional<std::string> name) {
    auto action = useraction_tests::Recorded(id, std::move(name));
    storage->SaveUserAction(action);
  }

  // Asks the storage directly, because the controller's own list leaves some actions out. The
  // order is kept, as the edit tests check it.
  std::vector<std::string> Listed() {
    std::vector<std::string> ids;
    for (const auto& e : storage->RetrieveUserActions()) ids.push_back(e.Id());
    return ids;
  }

  std::shared_ptr<platform::TemporaryAppFolders> folders;
  quor::UserActionManager* storage = nullptr;
  quor::UserActionPlayer* playerComponent = nullptr;
  quor::UserActionController* controller = nullptr;
  std::vector<std::string> ended;
  // Declared after `ended` and so destroyed before it: the connected handler writes to that
  // vector.
  engine::ScopedConnection endedConnection;
};

TEST_F(Controller, TheListShownToTheUserLeavesOutNamelessBlankAndTemporaryActions) {
  Save("1", std::nullopt);
  Save("2", "wave");
  Save("3", " \t");
  Save("4", "!£$%&__[]__dance");
  Save("5", "");
  Save("6", "bow");
  std::vector<std::string> ids;
  for (const auto& e : controller->GetUserActions()) ids.push_back(e.Id());
  // Of the six saved, "1" has no name, "3" only white space, "5" an empty name and "4" the
  // temporary prefix, which leaves "2" and "6" in the order they were saved.
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "6"}));
  // Being left out of the list doesn't block playing: the id still works.
  EXPECT_TRUE(controller->PlayAction("4"));
}

TEST_F(Controller, EditsReplaceTheActionInPlaceAndMoveItToTheEndOfTheIndex) {
  for (const char* id : {"1", "2", "3"}) Save(id, "n");
  const float end = controller->GetUserAction("2")->EndTime();
  controller->SetUserActionStartTime("2", 0.25f);
  // The edited id leaves its place and goes last, so 1, 2, 3 becomes 1, 3, 2. The later edits of
  // "1", "3" and "1" again give 3, 2, 1, then 2, 1, 3, then the 2, 3, 1 checked below.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"1", "3", "2"}));
  auto edited = controller->GetUserAction("2");
  EXPECT_FLOAT_EQ(edited->StartTime(), 0.25f);
  EXPECT_FLOAT_EQ(edited->Duration(), end - 0.25f);

  controller->SetUserActionEndTime("1", 0.5f);
  EXPECT_FLOAT_EQ(controller->GetUserAction("1")->Duration(), 0.5f);
  controller->SetUserActionName("3", "renamed");
  EXPECT_EQ(controller->GetUserAction("3")->Name(), "renamed");
  // The new values can be read as soon as the call returns, without stepping the player. The
  // duration follows from the bounds: 0.6 - 0.1 = 0.5.
  controller->SetUserActionParametersAsync("1", "both", 0.1f, 0.6f, true);
  auto both = controller->GetUserAction("1");
  EXPECT_EQ(both->Name(), "both");
  EXPECT_FLOAT_EQ(both->Duration(), 0.5f);
  EXPECT_TRUE(both->Mirrored());
  // Leaving out the last argument keeps the stored mirrored flag instead of clearing it.
  controller->SetUserActionParametersAsync("1", "both", 0.1f, 0.6f);
  EXPECT_TRUE(controller->GetUserAction("1")->Mirrored());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"2", "3", "1"}));
  // Single-bound edits may cross the other bound: a later call moves it back.
  controller->SetUserActionStartTime("1", 0.9f);
  EXPECT_FLOAT_EQ(controller->GetUserAction("1")->Duration(), 0.6f - 0.9f);
}

TEST_F(Controller, EditsThatCannotApplyFailAndChangeNothing) {
  Save("1", "n");
  Save("2", "m");
  const auto before = Listed();
  const auto action = controller->GetUserAction("1");
  ExpectError([&] { controller->SetUserActionName("1", ""); },
              "Name of saved user action can't be null or empty string");
  ExpectError([&] { controller->SetUserActionParametersAsync("1", "", 0, 1); },
              "Name of saved user action can't be null or empty string");
  // Setting both bounds in one call requires them to be in order, unlike the single-bound setters.
  EXPECT_THROW(controller->SetUserActionParametersAsync("1", "x", 1.0f, 0.5f), engine::ArgumentException);
  ExpectError([&] { controller->SetUserActionName("9", "x"); }, "UserAction wasn't found");
  ExpectError([&] { controller->SetUserActionEndTime("../1", 1); }, "UserAction wasn't found");
  // With the file gone the edit fails, yet "2" stays listed: a failed edit must not touch the
  // index.
  fs::remove(folders->DataFolder() / "UserActions" / "2.quor");
  ExpectError([&] { controller->SetUserActionStartTime("2", 0.1f); }, "UserAction wasn't found");
  EXPECT_EQ(Listed(), before);
  EXPECT_EQ(controller->GetUserAction("1")->Name(), action->Name());
}

TEST_F(Controller, PlayingTheSameIdAgainUsesTheCachedActionUntilAnEditForgetsIt) {
  Save("1", "first");
  EXPECT_TRUE(controller->PlayAction("1"));
  ASSERT_TRUE(player.StepUntil([this] { return ended.size() == 1; }, 200));
  // The file changes behind the cache's back: the cached action still plays.
  fs::remove(folders->DataFolder() / "UserActions" / "1.quor");
  EXPECT_TRUE(controller->PlayAction("1"));
  ASSERT_TRUE(player.StepUntil([this] { return ended.size() == 2; }, 200));
  EXPECT_EQ(ended, (std::vector<std::string>{"1", "1"}));

  Save("2", "second");
  EXPECT_TRUE(controller->PlayAction("2"));
  // The edit drops the cached copy of "2", so the next play has to go to the file. Without it the
  // play would succeed from the cache, as it did for "1".
  controller->SetUserActionName("2", "renamed");
  fs::remove(folders->DataFolder() / "UserActions" / "2.quor");
  ExpectError([&] { controller->PlayAction("2"); }, "UserAction wasn't found");
  EXPECT_TRUE(playerComponent->Simulating());  // what played goes on
}

TEST_F(Controller, AnIdWithNoStoredActionReachesTheBuiltInMovesAndOtherwiseIsNotFound) {
  EXPECT_TRUE(controller->PlayAction("forward"));
  Run(0.5);
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 3);
  ExpectError([&] { controller->PlayAction("dance"); }, "UserAction wasn't found");
  // The failed lookup leaves the running move alone: the forward drive keeps its speed.
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 3);
  controller->StopCurrentAction();
  // Stopping by hand also reports the id as ended, and does so before the call returns.
  EXPECT_EQ(ended, std::vector<std::string>{"forward"});
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 0);
  ExpectError([&] { controller->StopCurrentAction(); }, "Tried to stop action when no action was playing");
}

TEST_F(Controller, AFileTheReaderRefusesFailsThePlayAndStaysInPlace) {
  Save("1", "n");
  profile_tests::WriteFile(folders->DataFolder() / "UserActions" / "1.quor", "broken");
  // A damaged file surfaces as a format error, not as "UserAction wasn't found", and nothing
  // counts as playing afterwards, so the stop below fails too.
  EXPECT_THROW(controller->PlayAction("1"), engine::FormatException);
  EXPECT_TRUE(fs::exists(folders->DataFolder() / "UserActions" / "1.quor"));
  ExpectError([&] { controller->StopCurrentAction(); }, "Tried to stop action when no action was playing");
}

}  // namespace
}  // namespace robot_link_tests
