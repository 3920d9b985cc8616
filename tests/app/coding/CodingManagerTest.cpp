/*
 * Checks the coding screen's manager against a simulated robot: stopping an action, and going home
 * while a program and an action are both under way. Each test reads the log of robot calls, and
 * the last one also reads the wheel speeds while it steps time on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/coding/screen/CodingManager.h"
#include "tests/app/coding/RunnerFixture.h"

namespace coding_tests {
namespace {

class CodingManagerTest : public Runner {
 protected:
  CodingManagerTest() {
    manager = &engine::CreateObject("Coding").AddComponent<quor::CodingManager>();
    // Lets the component start before a test acts on it.
    player.Step();
  }
  bool Called(const std::string& call) const {
    auto calls = control->Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  quor::CodingManager* manager = nullptr;
};

TEST_F(CodingManagerTest, TheScreenIsOnOnceStarted) { EXPECT_TRUE(manager->IsCodingON()); }

TEST_F(CodingManagerTest, StoppingAnActionWhenNoneRunsDoesNothing) {
  manager->StopAction();
  EXPECT_TRUE(control->calls.empty());
}

TEST_F(CodingManagerTest, StoppingAnActionEndsItAndRestsTheRobot) {
  control->PlayAction("LeftHook");
  manager->StopAction();
  // The whole list is compared, so the order counts: the action ends before the robot is sent to
  // rest.
  EXPECT_EQ(control->Calls(), (std::vector<std::string>{"Play LeftHook", "Ended LeftHook", "Rest"}));
}

TEST_F(CodingManagerTest, GoingHomeStopsTheProgramAndTheActionAndRestsTheRobotBeforeLeaving) {
  // The LED column is there as a tell-tale: had the program gone on after the drive, "Led 1" would
  // be among the calls.
  auto columns = std::vector<std::shared_ptr<quor::ColumnData>>{
      StartColumn(), Column({Move(quor::MovementType::FORWARD, 1.0f)}), Column({Block(quor::BlockType::LED)})};
  columns[2]->blocks[0]->LedStatus(quor::LedStatus::On);
  run = runner->PlayProgramAsync(columns, false);
  ASSERT_TRUE(player.StepUntil([&] { return sim->State().leftWheel != 0; }, 100)) << "the program never drove";
  control->PlayAction("RightHook");
  control->calls.clear();
  manager->GoHome();
  EXPECT_FALSE(manager->IsCodingON());
  EXPECT_TRUE(Called("Ended RightHook"));
  EXPECT_TRUE(Called("Rest"));
  player.StepSeconds(kSettle);
  EXPECT_EQ(sim->State().leftWheel, 0) << "the robot stops as the screen is left";
  EXPECT_EQ(sim->State().rightWheel, 0);
  // The LED check comes after the run has completed, when the program can no longer reach that
  // column.
  ASSERT_TRUE(player.StepUntil([&] { return run.IsCompleted(); }, 200)) << "the program was not stopped";
  EXPECT_FALSE(Called("Led 1")) << "the program's next column never started";
  EXPECT_EQ(sim->State().leftWheel, 0);
}

}  // namespace
}  // namespace coding_tests
