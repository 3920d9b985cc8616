/*
 * Plays golf shots in the running game and checks what the ball, the aim arrow, the avatar and the
 * sounds do. A shot takes its direction from the pivot's rotation and its strength from
 * ThrowPower; BallHit starts it, the impulse follows half a second later, and the stroke is
 * counted then. A rolling ball refuses both charging and a new shot, so tests let it settle
 * between shots. Strokes and leftover power also block a shot, and tests reset them where they
 * would hide the condition under test. Times are measured over whole frames, which is why the
 * limits leave a small margin.
 */
#include <gtest/gtest.h>

#include "app/games/golf/ButtonAlphaToggler.h"
#include "app/games/golf/HandlePowerControl.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/games/GolfFixture.h"

namespace {

using golf_tests::GolfRun;

class GolfBall : public ::testing::Test {
 protected:
  // Each test starts with the ball at rest, since a ball still rolling would refuse the first
  // charge or shot.
  GolfBall() { EXPECT_TRUE(g.Settle()); }

  // Must stay above the run, which is built from it: members are initialised in the order of their
  // declaration.
  profile_tests::Device device;
  GolfRun g{device};
};

TEST_F(GolfBall, ThePowerSwingsBetweenItsLimitsStartingDownwardsAndIsNotClamped) {
  // Frames of 1/64 s and a charge of 1 a second make every step an exact 1/64.
  g.run.player.FrameSeconds(1.0 / 64);
  // The upper limit is 32 steps of 1/64. Sixty-fourths are exact in a float, so the powers can be
  // compared with plain equality.
  g.ball->fields.powerMaxThreshold = 0.5f;
  g.ball->Charging(true);
  ASSERT_TRUE(g.ball->Charging());
  // The power starts at 0 heading down, so frame 1 gives -1/64 and turns it. It climbs to 32/64 at
  // frame 34, turns, and is back at 0 at frame 66. There, reaching the limit is enough to turn it,
  // so frame 67 gives 1/64 and not -1/64.
  const struct {
    int frames;  // frames charged so far
    float power;
  } swing[] = {
      {1, -1.0f / 64},  // the first frame falls below the lower limit, then the power turns
      {2, 0},           {3, 1.0f / 64}, {34, 0.5f},  // the upper limit reached turns it down
      {35, 31.0f / 64}, {66, 0},        {67, 1.0f / 64},
  };
  int done = 0;
  for (const auto& s : swing) {
    // The table counts frames from the start of the charge, so only the difference is stepped:
    // from 3 to 34 that is 31 frames.
    g.run.player.Step(s.frames - done);
    done = s.frames;
    EXPECT_EQ(g.ball->ThrowPower(), s.power) << "after " << s.frames << " frames";
  }
  // Let go: the power stays where it was.
  g.ball->Charging(false);
  g.run.player.Step(3);
  EXPECT_EQ(g.ball->ThrowPower(), 1.0f / 64);
}

TEST_F(GolfBall, ChargingIsRefusedWhileTheBallRollsAfterTheSixthStrokeOrWithPowerLeft) {
  g.ball->ThrowPower(0.3f);
  // Setting Charging is only a request; reading it back tells whether the ball accepted it.
  g.ball->Charging(true);
  EXPECT_FALSE(g.ball->Charging()) << "power left from an unfinished shot";
  // The leftover power is removed so that the next refusal can only come from the strokes.
  g.ball->ThrowPower(0);
  g.strokes->Strokes(6);
  g.ball->Charging(true);
  EXPECT_FALSE(g.ball->Charging()) << "after the sixth stroke";
  // With the strokes back at 0 and the ball about to roll, movement is the one reason left to
  // refuse.
  g.strokes->Strokes(0);
  g.Shoot(0.5f);
  g.run.player.Step();
  ASSERT_TRUE(g.ball->IsBallMoving());
  g.ball->Charging(true);
  EXPECT_FALSE(g.ball->Charging()) << "while the ball rolls";
  ASSERT_TRUE(g.Settle());
  // Accepted again with nothing reset by hand: after the shot no power is left over and one stroke
  // still leaves room.
  g.ball->Charging(true);
  EXPECT_TRUE(g.ball->Charging());
}

TEST_F(GolfBall, TheShotGivesAnImpulseOfAimTimesPowerTimesForceHalfASecondAfterTheRelease) {
  for (float power : {0.25f, 0.5f, 1.0f}) {
    SCOPED_TRACE(power);
    // Every round starts from the ninth course's spawn point with no strokes, so earlier shots
    // affect neither the path nor the count.
    g.ball->SpawnBallOnNewCourse(g.courses.spawns[8]->GetTransform());
    ASSERT_TRUE(g.Settle());
    g.strokes->Strokes(0);
    // Aimed at 90 degrees: along +x.
    g.pivot->Rotation(engine::Quaternion::Euler(0, 90, 0));
    g.ball->ThrowPower(power);
    g.ball->BallHit();
    EXPECT_TRUE(g.ball->busyHitting());
    // Stops 0.04 s short of the half second, which leaves room for frame rounding while still
    // catching an early impulse.
    g.run.player.StepSeconds(0.46);
    EXPECT_EQ(g.ball->Speed(), 0.0f) << "not before half a second";
    // The stroke count marks the frame of the impulse; waiting longer would let rolling slow the
    // ball before its velocity is read.
    ASSERT_TRUE(g.run.player.StepUntil([&] { return g.strokes->Strokes() == 1; }, 10));
    const engine::Vector3 v = g.ball->GetComponent<engine::Rigidbody>()->Velocity();
    // Velocity is compared with the impulse directly, with no division by mass. A power of 0.25
    // must give a quarter of appliedForce.
    EXPECT_NEAR(v.x, power * g.ball->fields.appliedForce, 1e-4);
    EXPECT_NEAR(v.z, 0, 1e-4);
    EXPECT_EQ(g.ball->ThrowPower(), 0.0f);
    EXPECT_FALSE(g.ball->busyHitting());
    // A second shot while it rolls does nothing.
    g.ball->ThrowPower(0.5f);
    g.ball->BallHit();
    EXPECT_FALSE(g.ball->busyHitting());
    g.ball->ThrowPower(0);
  }
}

TEST_F(GolfBall, AShotWithNoPowerOrAfterTheSixthStrokeDoesNothing) {
  g.ball->BallHit();
  EXPECT_FALSE(g.ball->busyHitting()) << "no power";
  g.strokes->Strokes(6);
  // Power is given this time, so the refusal can only be due to the strokes.
  g.ball->ThrowPower(0.5f);
  g.ball->BallHit();
  EXPECT_FALSE(g.ball->busyHitting()) << "six strokes used";
}

TEST_F(GolfBall, ABallInTheHoleForMoreThanASecondIsHoledAndPulledOntoTheHole) {
  // Course 1: a straight lane with the hole 5.5 ahead; two shots of the right length hole it.
  g.picker->GetCourseStrokes();
  g.game->CourseSelection(false);
  ASSERT_TRUE(g.Settle());
  quor::HoleTriggerController* hole = g.courses.holes[0].Get();
  ASSERT_NE(hole, nullptr);
  const engine::Vector3 cup = hole->GetTransform().Position();
  g.AimAt(cup.x, cup.z);
  g.Shoot(1);
  ASSERT_TRUE(g.Settle());
  // The full shot ends short of being holed, so the second shot has to be measured from where the
  // ball now lies.
  EXPECT_FALSE(g.ball->BallInHole());
  g.AimAt(cup.x, cup.z);
  // The power is 0.2 for each metre left: 2 m gives 0.4, and from 5 m on it is capped at 1.
  g.Shoot(std::min(1.0f, 0.2f * engine::Vector3::Distance(g.ball->GetTransform().Position(), cup)));
  ASSERT_TRUE(g.run.player.StepUntil([&] { return hole->Timer() > 0; }, 300)) << "the ball reaches the hole";
  // Taken on the first frame that shows the timer running, so up to a frame after the true entry.
  // That is why the wait below is checked against 0.98 and not a full second.
  const double entered = engine::Time::TimeSinceStart();
  ASSERT_TRUE(g.run.player.StepUntil([&] { return g.ball->BallInHole(); }, 100));
  EXPECT_GT(engine::Time::TimeSinceStart() - entered, 0.98);
  EXPECT_EQ(g.ball->GetSceneObject().Layer(), quor::GolfBallManager::kHoleLayer);
  EXPECT_LT(engine::Vector3::Distance(g.ball->GetTransform().Position(), cup), 0.05f) << "drawn onto the hole";
  // Two seconds later the success popup shows the points of two strokes.
  g.run.player.StepSeconds(1.9);
  EXPECT_FALSE(g.popup->IsPopupOpen());
  ASSERT_TRUE(g.run.player.StepUntil([&] { return g.popup->IsPopupOpen(); }, 20));
  EXPECT_EQ(g.popup->GameIndex(), quor::GameIndex::GOLF_SUCCESS);
  EXPECT_EQ(g.popup->Score(), "9<sub>pt</sub>");
  EXPECT_EQ(g.popup->BestScore(), "2");
}

TEST_F(GolfBall, ABallRollingThroughTheHoleLeavesItAndItsTimerIsCleared) {
  // On course 1, 2.5 before the hole: a full shot runs through the hole to the far wall.
  quor::HoleTriggerController* hole = g.courses.holes[0].Get();
  g.ball->GetComponent<engine::Rigidbody>()->Position(g.courses.spawns[0]->GetTransform().Position() +
                                                      engine::Vector3{0, 0, 3});
  ASSERT_TRUE(g.Settle());
  g.pivot->Rotation(engine::Quaternion::Identity());
  g.Shoot(1);
  ASSERT_TRUE(g.run.player.StepUntil([&] { return hole->Timer() > 0; }, 300));
  // The timer falls back to 0 when the ball leaves, so a passing ball does not build up time
  // towards being holed.
  ASSERT_TRUE(g.run.player.StepUntil([&] { return hole->Timer() == 0; }, 100)) << "out again";
  EXPECT_FALSE(g.ball->BallInHole());
  ASSERT_TRUE(g.Settle());
  // Checked again at rest, because the ball could have come back from the far wall and ended in
  // the hole.
  EXPECT_FALSE(g.ball->BallInHole());
  EXPECT_EQ(hole->Timer(), 0);
}

TEST_F(GolfBall, ABallWithoutFloorForMoreThanTwoSecondsReturnsToTheSavedPosition) {
  g.OnTestPad();
  ASSERT_TRUE(g.Settle());
  // The resting place before the shot is the position the ball must return to.
  const engine::Vector3 saved = g.ball->GetTransform().Position();
  // Along +x: over the pad's open edge, where nothing lies below.
  g.pivot->Rotation(engine::Quaternion::Euler(0, 90, 0));
  g.Shoot(0.6f);
  ASSERT_TRUE(g.run.player.StepUntil([&] { return g.ball->FallTimer() > 0; }, 200)) << "off the edge";
  const double fell = engine::Time::TimeSinceStart();
  // The fall timer going back to 0 marks the return, so the time since it started is the length of
  // the fall.
  ASSERT_TRUE(g.run.player.StepUntil([&] { return g.ball->FallTimer() == 0; }, 200));
  EXPECT_GT(engine::Time::TimeSinceStart() - fell, 1.98);
  EXPECT_LT(engine::Vector3::Distance(g.ball->GetTransform().Position(), saved), 0.01f);
  // Let run on after the return: a ball put back with its old speed would roll away from the saved
  // spot.
  ASSERT_TRUE(g.Settle());
  EXPECT_LT(engine::Vector3::Distance(g.ball->GetTransform().Position(), saved), 0.01f) << "it rests there";
}

TEST_F(GolfBall, TheAimArrowReachesTheFirstThingAheadAndKeepsItsLengthOverAnOpenEdge) {
  // On course 1, facing the hole 5.5 ahead: the arrow ends at the hole's trigger.
  g.pivot->Rotation(engine::Quaternion::Identity());
  g.run.player.Step(2);
  EXPECT_NEAR(g.arrow->Length(), 5.5f - 0.18f, 0.02f);
  // The arrow is drawn by stretching it along z, so its scale has to equal the measured length.
  EXPECT_NEAR(g.arrow->GetTransform().LocalScale().z, g.arrow->Length(), 1e-6);
  // Facing back: the wall behind the spawn point.
  g.pivot->Rotation(engine::Quaternion::Euler(0, 180, 0));
  g.run.player.Step(2);
  const float back = g.arrow->Length();
  EXPECT_NEAR(back, 1 - 0.05f, 0.02f);
  // On the bare pad nothing is ahead: the arrow keeps its last length instead of reaching for the
  // world's origin.
  g.OnTestPad();
  ASSERT_TRUE(g.Settle());
  g.run.player.Step(2);
  // Exact equality is meant here: the length of about 0.95 is left untouched, not measured again.
  EXPECT_EQ(g.arrow->Length(), back);
  EXPECT_EQ(g.arrow->GetTransform().LocalScale().z, back);
}

TEST_F(GolfBall, AFrozenBallKeepsItsVelocityOutOfRayCastsAndGoesOnWithIt) {
  g.OnTestPad();
  ASSERT_TRUE(g.Settle());
  g.pivot->Rotation(engine::Quaternion::Identity());
  g.Shoot(0.3f);
  g.run.player.Step(3);
  const engine::Vector3 before = g.ball->GetComponent<engine::Rigidbody>()->Velocity();
  // A ball already at rest would make the comparison after the thaw meaningless.
  ASSERT_GT(before.Magnitude(), 0);
  g.ball->FreezeBallInTime(true);
  EXPECT_EQ(g.ball->GetSceneObject().Layer(), quor::GolfBallManager::kFrozenLayer);
  const engine::Vector3 at = g.ball->GetTransform().Position();
  g.run.player.Step(20);
  // The shot went along +z, so z alone shows whether the frozen ball moved during the twenty
  // frames.
  EXPECT_EQ(g.ball->GetTransform().Position().z, at.z);
  // A frozen ball counts as standing still even though its velocity is kept for later.
  EXPECT_FALSE(g.ball->IsBallMoving());
  g.ball->FreezeBallInTime(false);
  EXPECT_EQ(g.ball->GetSceneObject().Layer(), quor::GolfBallManager::kPlayLayer);
  const engine::Vector3 after = g.ball->GetComponent<engine::Rigidbody>()->Velocity();
  // The stored velocity is put back as it was, so x and z must match exactly and not just closely.
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.z, before.z);
}

TEST_F(GolfBall, ThePowerHandleRisesWithThePowerAndTheTogglersDimUnusableControls) {
  auto& handleObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("Power handle");
  auto& handle = handleObject.AddComponent<quor::HandlePowerControl>([&](quor::HandlePowerControl& h) {
    h.binding.bindingTarget.targetComponent = g.ball;
    h.binding.bindingTarget.targetProperty = "ThrowPower";
  });
  auto& rect = static_cast<engine::RectTransform&>(handle.GetTransform());
  // An offset other than zero is set first, so that its reset by the handle can be seen.
  rect.AnchoredPosition({5, 7});
  g.run.player.Step();
  g.ball->ThrowPower(0.75f);
  // Both vertical anchors take the power itself, which puts the handle at three quarters of its
  // parent's height. No frame runs between the change and the check.
  EXPECT_EQ(rect.AnchorMin().y, 0.75f);
  EXPECT_EQ(rect.AnchorMax().y, 0.75f);
  EXPECT_EQ(rect.AnchoredPosition().x, 0);
  EXPECT_EQ(rect.AnchoredPosition().y, 0);

  auto& control = engine::CurrentWorld().CreateObject<engine::RectTransform>("Shot control");
  auto& image = control.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.2f, 0.4f, 0.6f, 1}); });
  auto& button = control.AddComponent<engine::Button>();
  auto& toggler = control.AddComponent<quor::ButtonAlphaToggler>();
  g.run.player.Step();
  // True means dimmed: half alpha and no input. False restores both.
  toggler.SetAlphaValue(true);
  EXPECT_EQ(image.Color().a, 0.5f);
  EXPECT_EQ(image.Color().g, 0.4f) << "the colour is kept";
  EXPECT_FALSE(button.Interactable());
  toggler.SetAlphaValue(false);
  EXPECT_EQ(image.Color().a, 1.0f);
  EXPECT_TRUE(button.Interactable());
}

TEST_F(GolfBall, TheAvatarStepsBesideTheBallOnlyWhileItStandsStill) {
  quor::GolfRobot* robot = g.game->fields.robot.Get();
  ASSERT_NE(robot, nullptr);
  robot->UpdateRobotPosition(g.pivot);
  EXPECT_EQ(robot->GetTransform().Parent(), g.pivot);
  EXPECT_NEAR(robot->GetTransform().LocalPosition().x, -0.25f, 1e-6);
  EXPECT_NEAR(robot->GetTransform().LocalPosition().z, 0.125f, 1e-6);
  EXPECT_NEAR(robot->GetTransform().LocalEulerAngles().y, 90, 1e-3);
  // While the ball rolls the avatar stays where it was.
  robot->GetTransform().SetParent(nullptr);
  g.pivot->Rotation(engine::Quaternion::Identity());
  g.Shoot(0.5f);
  g.run.player.Step();
  ASSERT_TRUE(g.ball->IsBallMoving());
  robot->UpdateRobotPosition(g.pivot);
  // The parent was cleared before the shot, so finding it still empty shows that the call left the
  // avatar alone.
  EXPECT_EQ(robot->GetTransform().Parent(), nullptr);
}

}  // namespace

namespace {

TEST_F(GolfBall, AStrongShotSoundsAtOnceAWeakOneAQuarterSecondLaterAndWallsByTheirImpact) {
  // Drops the sounds made while the ball was settling, so the lists below hold only this shot's.
  g.sink->Clear();
  g.pivot->Rotation(engine::Quaternion::Euler(0, -90, 0));
  g.ball->ThrowPower(0.8f);
  g.ball->BallHit();
  // Played gives the volume of each time the clip sounded. No frame has run since BallHit, so the
  // strong sound starts within the call, before the ball moves.
  EXPECT_EQ(g.Played("strong"), std::vector<float>{1});
  ASSERT_TRUE(g.Settle());
  // A strong shot meets the side wall of course 1, 0.7 away, hard: the knock at full volume.
  EXPECT_EQ(g.Played("wall"), std::vector<float>{1});

  g.sink->Clear();
  g.ball->SpawnBallOnNewCourse(g.courses.spawns[0]->GetTransform());
  ASSERT_TRUE(g.Settle());
  g.pivot->Rotation(engine::Quaternion::Euler(0, 90, 0));
  g.ball->ThrowPower(0.2f);
  g.ball->BallHit();
  // The checks at 0.2 s and 0.3 s lie on either side of the quarter second, and both come before
  // the impulse at half a second.
  g.run.player.StepSeconds(0.2);
  EXPECT_TRUE(g.Played("weak").empty());
  g.run.player.StepSeconds(0.1);
  EXPECT_EQ(g.Played("weak"), std::vector<float>{1});
  EXPECT_TRUE(g.Played("strong").empty());
  // A soft shot into the side wall 0.8 away: the knock at a quarter of the volume.
  ASSERT_TRUE(g.Settle());
  EXPECT_EQ(g.Played("wall"), std::vector<float>{0.25f});
}

}  // namespace
