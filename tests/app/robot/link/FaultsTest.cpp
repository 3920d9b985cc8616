#include "tests/app/robot/link/RobotLinkFixture.h"

namespace robot_link_tests {
namespace {

TEST_F(RobotLink, ADropDuringTheSettlingTimeNeverBringsThatLinkUp) {
  robot->Connect();
  ASSERT_TRUE(player.StepUntil([&] { return sim->IsLinked(); }, 300));
  Run(1);  // inside the 2.5 s after the characteristic
  bool cameUp = false;
  auto connection = control->OnConnectedChanged().Connect([&](bool up) { cameUp = cameUp || up; });
  sim->InjectDrop();
  Run(2);  // the old attempt's wait has ended by now
  EXPECT_FALSE(cameUp);
  EXPECT_FALSE(robot->IsConnected());
  // The reconnection is a new attempt, and it does come up.
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 1000));
  EXPECT_EQ(sim->ConnectCount(), 2);
}

TEST_F(RobotLink, StopConnectingDuringTheWaitAfterFindingTheRobotEndsTheAttempt) {
  sim->MutableSettings().advertiseDelay = 1.8;  // found 1.8 s into the scan
  robot->Connect();
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsSearching(); }, 100));
  robot->StopConnecting();  // acts 2 s later, inside the 500 ms after the robot was found
  Run(4);
  EXPECT_EQ(sim->ConnectCount(), 0);
  EXPECT_FALSE(robot->IsConnected());
  EXPECT_FALSE(robot->Connecting());
  EXPECT_FALSE(robot->AboutToConnect());
  EXPECT_EQ(label->Text(), "Research stopped");
}

TEST_F(RobotLink, AWriteWhoseCompletionNeverComesCountsAsDoneAfterOneSecond) {
  ConnectAndWait();
  Run(0.5);
  sim->LoseNextWriteCompletion();
  ASSERT_TRUE(player.StepUntil([&] { return robot->BleSent(); }, 100));
  size_t before = sim->Frames().size();
  Run(1.5);
  EXPECT_TRUE(log.HasWarning("no completion came for a write"));
  EXPECT_GT(sim->Frames().size(), before + 2);  // frames flow again
}

TEST_F(RobotLink, ARobotWithoutTheWriteCharacteristicEndsTheAttemptAfterTenSeconds) {
  sim->OmitWriteCharacteristic(true);
  robot->Connect();
  ASSERT_TRUE(player.StepUntil([&] { return sim->IsLinked(); }, 300));
  Run(9.5);
  EXPECT_TRUE(robot->Connecting());
  Run(1);
  EXPECT_FALSE(robot->Connecting());
  EXPECT_FALSE(robot->AboutToConnect());
  EXPECT_FALSE(robot->IsSearching());
  EXPECT_FALSE(robot->IsConnected());
  EXPECT_FALSE(sim->IsLinked());
  EXPECT_TRUE(log.HasWarning("no write characteristic"));
  EXPECT_TRUE(log.HasInfo("Characteristic: 0000FFF0-0000-1000-8000-00805F9B34FB->0000FFF2"));
  // A later attempt works once the robot offers it again.
  sim->OmitWriteCharacteristic(false);
  robot->Connect();
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
}

TEST_F(RobotLink, AnInitialisationErrorCallsTheErrorCallbackAndEndsTheAttempt) {
  sim->FailInitialization("adapter off");
  int errors = 0;
  robot->Connect([&] { ++errors; });
  Run(1);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(robot->Connecting());
  EXPECT_FALSE(robot->IsSearching());
  EXPECT_TRUE(log.HasError("adapter off"));
  sim->FailInitialization("");
  robot->Connect();
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
}

TEST_F(RobotLink, AnotherDeviceOfTheSameNameThatIsNotTheRobotIsGivenUp) {
  sim->AdvertiseSecondDevice(true);  // reported first, offers no robot service
  robot->Connect();
  Run(12);
  EXPECT_FALSE(robot->IsConnected());
  EXPECT_FALSE(robot->Connecting());
  EXPECT_TRUE(log.HasWarning("no write characteristic"));
}

}  // namespace
}  // namespace robot_link_tests
