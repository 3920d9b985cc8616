/*
 * Runs block programs through the runner against the simulated robot and checks which robot calls
 * come out, in what order and at what time. PlayToEnd plays a list of columns and returns the
 * start time; the recorded calls, the log and the robot's received frames are then compared with
 * the expected run. Blocks in one column start together, and the next column waits for them to
 * end. A run that was not thrown away midway closes with a rest pose, seen as "Rest". Tests that
 * must act during a run call PlayProgramAsync themselves and step time by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/coding/RunnerFixture.h"

namespace coding_tests {
namespace {

using quor::BlockType;
using quor::MovementType;
using Calls = std::vector<std::string>;

using ProgramPlayerTest = Runner;

// The third argument of Move is the speed, which gives "Left 2" here; moves made without it show
// up as 3 in the other tests.
TEST_F(ProgramPlayerTest, AMoveOfOneAndAHalfSecondsAtSpeedTwoDrivesForThatLongThenRests) {
  double start = PlayToEnd({StartColumn(), Column({Move(MovementType::FORWARD, 1.5f, 2)})});
  EXPECT_EQ(control->Calls(), (Calls{"Left 2", "Right 2", "Left 0", "Right 0", "Rest"}));
  EXPECT_NEAR(control->TimeOf("Left 0") - control->TimeOf("Left 2"), 1.5, 0.021);
  // The robot received the wheels turning at 2 within a write of the start, and stopped 1.5 s later.
  double driving = FirstFrameWhere(start, [](const auto& s) { return s.leftWheel == 2 && s.rightWheel == 2; });
  // A negative time means that no frame matched, so this has to hold before the time is used
  // below.
  ASSERT_GE(driving, 0);
  EXPECT_LE(driving - start, kSettle);
  // The search begins at the driving frame, because the wheels also stood at 0 before the move and
  // those frames would match too early.
  double stopped = FirstFrameWhere(driving, [](const auto& s) { return s.leftWheel == 0 && s.rightWheel == 0; });
  EXPECT_GE(stopped - start, 1.5);
  EXPECT_LE(stopped - start, 1.5 + kSettle);
  EXPECT_TRUE(log.HasInfo("MoveBlockAction"));
  // The START block produces no robot call; it is passed over with this log line.
  EXPECT_TRUE(log.HasInfo("Can't execute block: START"));
  EXPECT_FALSE(runner->IsPlaying());
}

TEST_F(ProgramPlayerTest, EachDirectionDrivesTheWheelsAsTheTableSays) {
  struct Case {
    MovementType type;
    const char* left;
    const char* right;
  };
  // STOP still writes both wheels, as 0. MEMORY_LEFT and the unknown value 77 drive like FORWARD,
  // so a type outside the table does not leave the robot standing.
  for (const Case& c :
       {Case{MovementType::BACKWARD, "Left -3", "Right -3"}, Case{MovementType::FORWARD, "Left 3", "Right 3"},
        Case{MovementType::LEFT, "Left -3", "Right 3"}, Case{MovementType::RIGHT, "Left 3", "Right -3"},
        Case{MovementType::STOP, "Left 0", "Right 0"}, Case{MovementType::MEMORY_LEFT, "Left 3", "Right 3"},
        Case{static_cast<MovementType>(77), "Left 3", "Right 3"}}) {
    // PlayToEnd adds to the recorded calls, so they are cleared to compare each row alone.
    control->calls.clear();
    PlayToEnd({Column({Move(c.type, 0.1f)})});
    EXPECT_EQ(control->Calls(), (Calls{c.left, c.right, "Left 0", "Right 0", "Rest"})) << static_cast<int>(c.type);
  }
}

TEST_F(ProgramPlayerTest, AnLedBlockSetsTheModeAndHoldsTheColumnForHalfASecond) {
  auto led = Block(BlockType::LED);
  led->LedStatus(quor::LedStatus::Flash);
  double start = PlayToEnd({Column({led}), Column({Move(MovementType::FORWARD, 0.2f)})});
  EXPECT_EQ(control->Calls(), (Calls{"Led 2", "Left 3", "Right 3", "Left 0", "Right 0", "Rest"}));
  // The half second runs from the LED call to the first wheel call of the next column.
  EXPECT_NEAR(control->TimeOf("Left 3") - control->TimeOf("Led 2"), 0.5, 0.021);
  EXPECT_GE(FirstFrameWhere(start, [](const auto& s) { return s.led == 2; }), 0);
  // The rest pose turns the LED off.
  EXPECT_EQ(StateBefore(Now() + 1)->led, 0);
  // Some more time passes to show that nothing turns the LED on again after the rest pose.
  player.StepSeconds(0.3);
  EXPECT_EQ(StateBefore(Now() + 1)->led, 0);
}

TEST_F(ProgramPlayerTest, AnArmsBlockPlaysTheBuiltInMoveAndEndsTwoSecondsAfterIt) {
  double start = PlayToEnd({Column({Arms(BlockType::ARMS, "LeftHook")}), Column({Move(MovementType::FORWARD, 0.1f)})});
  EXPECT_EQ(control->Calls(),
            (Calls{"Play LeftHook", "Ended LeftHook", "Left 3", "Right 3", "Left 0", "Right 0", "Rest"}));
  // The two seconds count from the end of the move, not from its start.
  EXPECT_NEAR(control->TimeOf("Left 3") - control->TimeOf("Ended LeftHook"), 2.0, 0.021);
  // The robot received the hook: the left arm raised to 60 degrees at some point.
  EXPECT_GE(FirstFrameWhere(start, [](const auto& s) { return std::fabs(s.servoAngles[2] - 60) <= 4.25f; }), 0);
  EXPECT_TRUE(log.HasInfo("ArmsBlockAction LeftHook"));
}

TEST_F(ProgramPlayerTest, AUserArmsBlockPlaysTheUserActionThroughTheFacade) {
  // The value is how long the action lasts in seconds. It ends at 1.0, and with the two seconds
  // after it the next column starts at about 3.0.
  control->userActions["1700000000"] = 1.0f;
  double start =
      PlayToEnd({Column({Arms(BlockType::USER_ARMS, "1700000000")}), Column({Move(MovementType::LEFT, 0.1f)})});
  EXPECT_EQ(control->Calls(),
            (Calls{"Play 1700000000", "Ended 1700000000", "Left -3", "Right 3", "Left 0", "Right 0", "Rest"}));
  EXPECT_NEAR(control->TimeOf("Ended 1700000000") - start, 1.0, 0.041);
  EXPECT_NEAR(control->TimeOf("Left -3") - control->TimeOf("Ended 1700000000"), 2.0, 0.021);
  EXPECT_GE(FirstFrameWhere(start, [](const auto& s) { return std::fabs(s.servoAngles[1] - 90) <= 4.25f; }), 0);
}

TEST_F(ProgramPlayerTest, AnActionThatCannotPlayIsLoggedAndTheBlockEndsAfterHalfASecond) {
  PlayToEnd({Column({Arms(BlockType::ARMS, "../../etc/passwd")}), Column({Move(MovementType::FORWARD, 0.1f)})});
  EXPECT_TRUE(log.HasWarning("Cannot play ArmsBlockAction ../../etc/passwd: UserAction wasn't found"));
  // The id reaches the facade unchanged and is refused there. The block then holds its column for
  // 0.5 s instead of the 2 s that follow a played action.
  EXPECT_NEAR(control->TimeOf("Left 3") - control->TimeOf("Play ../../etc/passwd"), 0.5, 0.021);
  EXPECT_EQ(control->Calls().back(), "Rest");
}

TEST_F(ProgramPlayerTest, AnArmsBlockEndsOnlyWithItsOwnActionNotWithTheOneItsNeighbourStopped) {
  // The user action's PlayAction stops the hook, announcing the hook's end inside that call: the
  // user-action block must wait for its own end (1 s) plus 2 s, not for the hook's end plus 2 s.
  control->userActions["1700000000"] = 1.0f;
  double start = PlayToEnd({Column({Arms(BlockType::ARMS, "LeftHook"), Arms(BlockType::USER_ARMS, "1700000000")}),
                            Column({Move(MovementType::FORWARD, 0.1f)})});
  // "Ended LeftHook" comes after "Play 1700000000" because the hook is stopped inside that second
  // call.
  EXPECT_EQ(control->Calls(), (Calls{"Play LeftHook", "Play 1700000000", "Ended LeftHook", "Ended 1700000000", "Left 3",
                                     "Right 3", "Left 0", "Right 0", "Rest"}));
  // 1 s for the user action plus 2 s makes 3.0. A user block that took the hook's end for its own
  // would let the move start at about 2.0.
  EXPECT_NEAR(control->TimeOf("Left 3") - start, 3.0, 0.061);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The passes are the loop count plus one, with a negative count taken as 0.
struct LoopCase {
  const char* name;
  int loopCount;
  int passes;
};

class ProgramPlayerLoopTest : public Runner, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(ProgramPlayerLoopTest, ALoopPlaysItsColumnsLoopCountPlusOneTimes) {
  const LoopCase& c = GetParam();
  double start = PlayToEnd(
      {StartColumn(), Column({Loop(BlockType::LOOP_START, "L", 0)}), Column({Move(MovementType::FORWARD, 1.0f)}),
       Column({Loop(BlockType::LOOP_END, "L", c.loopCount)}), Column({Move(MovementType::BACKWARD, 0.1f)})});
  int forward = 0;
  // Each comparison adds 0 or 1. The BACKWARD move after the loop is recorded as "Left -3" and is
  // not counted.
  for (const auto& call : control->Calls()) forward += call == "Left 3";
  EXPECT_EQ(forward, c.passes);
  // Each pass lasts one second, so a count of 3 puts the backward move at 4.0. The tolerance grows
  // with the passes because a small delay in each adds up: for four passes it is 0.101.
  EXPECT_NEAR(control->TimeOf("Left -3") - start, 1.0 * c.passes, 0.02 * c.passes + 0.021);
  EXPECT_EQ(control->Calls().back(), "Rest");
}

INSTANTIATE_TEST_SUITE_P(Counts, ProgramPlayerLoopTest,
                         ::testing::Values(LoopCase{"none", 0, 1}, LoopCase{"one", 1, 2}, LoopCase{"three", 3, 4},
                                           LoopCase{"negative", -2, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProgramPlayerTest, ANestedLoopCountsAfreshOnEachPassOfItsOuterLoop) {
  PlayToEnd({StartColumn(), Column({Loop(BlockType::LOOP_START, "outer")}),
             Column({Loop(BlockType::LOOP_START, "inner")}), Column({Move(MovementType::FORWARD, 0.1f)}),
             Column({Loop(BlockType::LOOP_END, "inner", 1)}), Column({Loop(BlockType::LOOP_END, "outer", 1)})});
  int forward = 0;
  for (const auto& call : control->Calls()) forward += call == "Left 3";
  // If the inner loop kept its used-up count, the second outer pass would play the move only once
  // and the total would be 3.
  EXPECT_EQ(forward, 4);  // two outer passes of two inner passes
}

TEST_F(ProgramPlayerTest, AProgramBlockPlaysTheStoredProgramWithoutItsUserActionsAndStaysActive) {
  control->userActions["1700000000"] = 1.0f;
  // The stored program holds one block that plays, a user action and a sound block that are
  // refused inside it, and a loop end without a partner.
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program(
      "Sub", {StartColumn(), Column({Move(MovementType::RIGHT, 0.5f), Arms(BlockType::USER_ARMS, "1700000000")}),
              Column({Loop(BlockType::LOOP_END, "none-such", 1)}), Column({Block(BlockType::MEMORY_SOUND)})})));
  auto call = Block(BlockType::PROGRAM);
  call->ProgramName("Sub");
  std::vector<std::vector<std::string>> seen;
  // The types are copied out at each change, since the list of active blocks is different by the
  // time the run is over.
  auto watch = runner->PropertyChanged.Connect([&](auto*, const auto&) {
    std::vector<std::string> types;
    for (const auto& b : runner->ActiveBlocks()) types.push_back(std::to_string(static_cast<int>(b->Type())));
    seen.push_back(types);
  });
  PlayToEnd({Column({call})});
  // The jump of the unmatched loop end goes back to the first column: the move plays twice.
  EXPECT_EQ(control->Calls(),
            (Calls{"Left 3", "Right -3", "Left 0", "Right 0", "Left 3", "Right -3", "Left 0", "Right 0", "Rest"}));
  EXPECT_TRUE(log.HasInfo("Can't execute block: USER_ARMS"));
  EXPECT_TRUE(log.HasInfo("Can't execute block: MEMORY_SOUND"));
  EXPECT_FALSE(log.HasInfo("LoopEndBlockAction"));
  // Just the PROGRAM block, type 9, is published, once when it starts and once when it ends. The
  // blocks of the stored program do not appear, though its move plays twice.
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"9"}, {}}));
}

TEST_F(ProgramPlayerTest, AProgramBlockWhoseProgramIsMissingOrBlankEndsAtOnce) {
  for (const char* name : {"Gone", " "}) {
    // The log and the calls are cleared for each name, so the second run is not judged by what the
    // first one left.
    log.Clear();
    auto call = Block(BlockType::PROGRAM);
    call->ProgramName(std::string(name));
    double start = PlayToEnd({Column({call}), Column({Move(MovementType::FORWARD, 0.1f)})});
    // The next column starts almost at once, without the half second that a refused arm action
    // holds.
    EXPECT_LE(control->TimeOf("Left 3", 0) - start, 0.021) << name;
    control->calls.clear();
  }
  // The log was last cleared for the blank name, so this covers that run: a blank name gives no
  // such warning.
  EXPECT_FALSE(log.HasWarning("ProgramBlockAction: no stored program is called \" \""));
}

TEST_F(ProgramPlayerTest, AStopDuringAMoveLetsItFinishThenRestsAndStartsNothingMore) {
  double start = Now();
  firstFrame = sim->Frames().size();
  // Started directly because the stop has to come in the middle, while PlayToEnd returns after the
  // run.
  run = runner->PlayProgramAsync(
      {Column({Move(MovementType::FORWARD, 5.0f)}), Column({Move(MovementType::LEFT, 1.0f)})}, false);
  player.StepSeconds(1.0);
  // Asked for at 1.0 s. The move still drives until 5.0, and the stop completes only after the
  // rest pose that follows.
  auto stopped = runner->StopProgramAsync();
  ASSERT_TRUE(player.StepUntil([&] { return stopped.IsCompleted(); }, 500));
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(control->Calls(), (Calls{"Left 3", "Right 3", "Left 0", "Right 0", "Rest"}));
  EXPECT_NEAR(control->TimeOf("Left 0") - start, 5.0, 0.021);
  EXPECT_GT(Now() - start, 5.0);
  EXPECT_LE(Now() - start, 5.0 + 0.1 + 0.021);
}

TEST_F(ProgramPlayerTest, ASecondRunAskedWhileOneRunsIsIgnored) {
  auto first = runner->PlayProgramAsync({Column({Move(MovementType::FORWARD, 0.5f)})}, false);
  auto second = runner->PlayProgramAsync({Column({Move(MovementType::BACKWARD, 0.5f)})}, false);
  // The ignored run is already complete when the call returns, so a caller waiting on it does not
  // hang. The calls below contain no "Left -3" from it.
  EXPECT_TRUE(second.IsCompleted());
  ASSERT_TRUE(player.StepUntil([&] { return first.IsCompleted(); }, 200));
  EXPECT_EQ(control->Calls(), (Calls{"Left 3", "Right 3", "Left 0", "Right 0", "Rest"}));
}

TEST_F(ProgramPlayerTest, ActiveBlocksArePublishedPerBlockAndPerColumnAndKeepRepeatingLoopEnds) {
  std::vector<std::vector<std::string>> seen;
  auto watch = runner->PropertyChanged.Connect([&](auto*, const Lumard::Binding::PropertyChangedEventArgs& e) {
    EXPECT_EQ(e.PropertyName, "ActiveBlocks");
    std::vector<std::string> types;
    for (const auto& b : runner->ActiveBlocks()) types.push_back(std::to_string(static_cast<int>(b->Type())));
    seen.push_back(types);
  });
  auto led = Block(BlockType::LED);
  PlayToEnd({Column({Loop(BlockType::LOOP_START, "L")}), Column({Move(MovementType::FORWARD, 0.1f), led}),
             Column({Loop(BlockType::LOOP_END, "L", 1)})});
  using Seen = std::vector<std::vector<std::string>>;
  // The numbers are block types: 7 LOOP_START, 2 MOVE, 5 LED, 8 LOOP_END. A started block is added
  // to the list, and the end of a column removes its blocks in one change. A loop count of 1 gives
  // two passes, and the second has no 7, because the jump goes to the column after LOOP_START. The
  // loop end is added once per pass, hence "8", "8" before the last change empties the list.
  EXPECT_EQ(seen, (Seen{{"7"},
                        {},
                        {"2"},
                        {"2", "5"},
                        {},
                        {"8"},
                        {"8"},  // the loop end stays while it repeats
                        {"8", "2"},
                        {"8", "2", "5"},
                        {"8"},
                        {"8", "8"},
                        {}}));

  // A forced run publishes nothing.
  seen.clear();
  // The second argument makes the run a forced one. IsForcedMove is true as soon as the call
  // returns and false again after the run.
  run = runner->PlayProgramAsync({Column({Move(MovementType::FORWARD, 0.1f)})}, true);
  EXPECT_TRUE(runner->IsForcedMove());
  ASSERT_TRUE(player.StepUntil([&] { return run.IsCompleted(); }, 100));
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(runner->IsForcedMove());
}

TEST_F(ProgramPlayerTest, EveryPlayedBlockCountsItsProgressWordsForTheSignedInProfile) {
  SignInWithProgress("17");
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("Sub", {Column({Move(MovementType::FORWARD, 0.1f)})})));
  auto call = Block(BlockType::PROGRAM);
  call->ProgramName("Sub");
  PlayToEnd({StartColumn(), Column({Loop(BlockType::LOOP_START, "L")}),
             Column({Move(MovementType::FORWARD, 0.1f), Block(BlockType::LED), Arms(BlockType::ARMS, "nope")}),
             Column({Loop(BlockType::LOOP_END, "L", 2)}), Column({call}), Column({Block(BlockType::MEMORY_LED)})});
  // A loop count of 2 gives three passes, and the block inside the stored program counts as well:
  // 3 + 1 = 4.
  EXPECT_EQ(Progress("Coding_Block_Move"), 4u);  // three passes and the called program's move
  // The MEMORY_LED block in the last column does not add to this count.
  EXPECT_EQ(Progress("Coding_Block_Led"), 3u);
  // The action "nope" cannot be played, yet the block is counted on each pass: a block counts when
  // it is started, whatever comes of it.
  EXPECT_EQ(Progress("Coding_Block_UserArms"), 3u);
  EXPECT_EQ(Progress("Coding_Block_Loop"), 3u);
  EXPECT_EQ(Progress("Coding_Block_Program"), 1u);
}

TEST_F(ProgramPlayerTest, AFailingBlockIsLoggedAndEndedAndTheRunGoesOnToTheRestPose) {
  // Makes the LED call fail. The call is still recorded as "Led 0" before the failure, and the
  // error must stay within its own block.
  control->failLed = true;
  PlayToEnd({Column({Block(BlockType::LED)}), Column({Move(MovementType::FORWARD, 0.1f)})});
  EXPECT_TRUE(log.HasError("Block LED failed: the LED is jammed"));
  EXPECT_EQ(control->Calls(), (Calls{"Led 0", "Left 3", "Right 3", "Left 0", "Right 0", "Rest"}));
  EXPECT_FALSE(runner->IsPlaying());
}

TEST_F(ProgramPlayerTest, LeavingTheSceneDuringAMoveStopsTheWheelsAndRestsTheRobot) {
  double start = Now();
  firstFrame = sim->Frames().size();
  run = runner->PlayProgramAsync(
      {Column({Move(MovementType::FORWARD, 5.0f)}), Column({Move(MovementType::LEFT, 1.0f)})}, false);
  player.StepSeconds(1.0);
  // Destroying the object cuts the move off after 1 s of its 5, unlike StopProgramAsync, which
  // lets it finish.
  engine::Destroy(*playerObject);
  player.StepSeconds(0.5);
  // There is no "Left 0" or "Right 0": the rest call alone brings the wheels to a stop, as the
  // received state below shows.
  EXPECT_EQ(control->Calls(), (Calls{"Left 3", "Right 3", "Rest"}));
  EXPECT_LE(control->TimeOf("Rest") - start, 1.021);
  auto state = StateBefore(Now() + 1);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->leftWheel, 0);
  EXPECT_EQ(state->rightWheel, 0);
  // Nothing the dead run left behind drives the robot later.
  player.StepSeconds(5.0);
  EXPECT_EQ(control->Calls().size(), 3u);
}

TEST_F(ProgramPlayerTest, LeavingTheSceneWhileIdleTouchesNothing) {
  // No program was started, so there is nothing to stop and the robot must not even be sent to its
  // rest pose.
  engine::Destroy(*playerObject);
  player.Step();
  EXPECT_TRUE(control->Calls().empty());
}

// The product facade: an arm block whose user action is not stored (and is no built-in move) takes
// its failure path and the run goes on.
class ProgramPlayerRealFacadeTest : public Runner {
 protected:
  // Passing true selects the product facade instead of the one that records calls, so the test
  // reads the log and the robot's frames.
  ProgramPlayerRealFacadeTest() : Runner(true) {}
};

TEST_F(ProgramPlayerRealFacadeTest, AnArmBlockOfAnActionThatIsNotStoredWarnsAndGoesOn) {
  double start =
      PlayToEnd({Column({Arms(BlockType::USER_ARMS, "1700000000")}), Column({Move(MovementType::FORWARD, 1.0f)})});
  EXPECT_TRUE(log.HasWarning("Cannot play ArmsBlockAction 1700000000: UserAction wasn't found"));
  double driving = FirstFrameWhere(start, [](const auto& s) { return s.leftWheel == 3; });
  // The move may start only after the half second of the refused action; the upper limit adds the
  // time a write needs to reach the robot.
  EXPECT_GE(driving - start, 0.5);
  EXPECT_LE(driving - start, 0.5 + kSettle);
  EXPECT_EQ(StateBefore(Now() + 1)->leftWheel, 0);
}

}  // namespace
}  // namespace coding_tests
