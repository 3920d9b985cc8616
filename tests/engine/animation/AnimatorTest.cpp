/*
 * Drives a small state machine, parsed from the JSON text below, frame by frame and checks which
 * state it shows and how far that state has run. Tests set parameters or call Play, step the
 * player where time must pass, and read the result from layer 0. A parameter moves the machine at
 * the next step, while Play changes the state at once. The frame that takes a transition also
 * advances the new state, so the expected times count that frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/async/Routine.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

using namespace engine;

namespace {

// A small robot: it idles, walks while "Moving" (at the pace of "Speed"), waves once on "Tap" and
// goes back to idling when the wave ends, and shows the state "Status" names after "Transition".
// Clip "Wave" lifts the child "Arm" from 0 to 10 over its 0.5 s.
constexpr const char* kRobot = R"({
  "parameters": [
    { "name": "Moving", "type": "bool" },
    { "name": "Speed", "type": "float", "default": 1 },
    { "name": "Status", "type": "int" },
    { "name": "Tap", "type": "trigger" },
    { "name": "Transition", "type": "trigger" }
  ],
  "clips": [
    { "name": "Idle", "length": 1 },
    { "name": "Walk", "length": 0.5 },
    { "name": "Wave", "length": 0.5,
      "targets": [ { "path": "Arm", "curves": { "localPosition.y": [[0, 0], [0.5, 10]] } } ] }
  ],
  "layers": [ { "name": "Base Layer", "defaultState": "Idle",
    "states": [
      { "name": "Idle", "clip": "Idle", "loop": true },
      { "name": "Walk", "clip": "Walk", "loop": true, "speedParameter": "Speed" },
      { "name": "Wave", "clip": "Wave" },
      { "name": "Asleep", "length": 2, "loop": true },
      { "name": "Awake", "length": 2, "loop": true }
    ],
    "transitions": [
      { "from": "*", "to": "Asleep", "conditions": [
          { "parameter": "Transition", "mode": "if" }, { "parameter": "Status", "mode": "equals", "threshold": 0 } ] },
      { "from": "*", "to": "Awake", "conditions": [
          { "parameter": "Transition", "mode": "if" }, { "parameter": "Status", "mode": "greater", "threshold": 0 } ] },
      { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Moving", "mode": "if" } ] },
      { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Moving", "mode": "ifNot" } ] },
      { "from": "Idle", "to": "Wave", "conditions": [ { "parameter": "Tap", "mode": "if" } ] },
      { "from": "Wave", "to": "Idle", "exitTime": 1 },
      { "from": "Asleep", "to": "Idle", "exitTime": 0.5, "conditions": [ { "parameter": "Moving", "mode": "if" } ] }
    ] } ]
})";

// Gives each test a robot of its own, so triggers and parameters left set by one test never reach
// the next.
class AnimatorTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the player exists by the time objects are
  // created. The child has to be called "Arm", because the wave's curve finds its target by that
  // path below the animator's object.
  AnimatorTest() {
    auto& o = CreateObject("robot");
    CreateObject("Arm").GetTransform().SetParent(&o.GetTransform());
    animator = &o.AddComponent<Animator>([](Animator& a) { a.Controller(AnimatorController::Parse(kRobot, "robot")); });
    arm = o.GetTransform().Find("Arm");
  }

  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  // A fraction of the state's length, not seconds: one frame of 0.02 s adds 0.02 in Idle (1 s
  // long) but 0.04 in Wave (0.5 s long).
  float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

  TestPlayer player{0.02};
  // Both pointers refer to parts of the robot's objects; the fixture does not delete them.
  Animator* animator;
  Transform* arm;
};

TEST_F(AnimatorTest, ParametersMoveTheMachineBetweenStates) {
  EXPECT_EQ(State(), "Idle");
  animator->SetBool("Moving", true);
  player.Step();
  EXPECT_EQ(State(), "Walk");
  animator->SetBool("Moving", false);
  player.Step();
  EXPECT_EQ(State(), "Idle");

  // 3 meets the "greater than 0" condition of Awake, but all conditions of a transition must hold
  // together and the trigger is still missing.
  animator->SetInteger("Status", 3);
  player.Step();
  EXPECT_EQ(State(), "Idle") << "an int condition alone does not move a machine that waits for its trigger";
  animator->SetTrigger("Transition");
  player.Step();
  EXPECT_EQ(State(), "Awake");
  // The integer is set before the step that reads the trigger, since the two transitions from "*"
  // share that trigger and only "Status" decides between Asleep and Awake.
  animator->SetInteger("Status", 0);
  animator->SetTrigger("Transition");
  player.Step();
  EXPECT_EQ(State(), "Asleep");
  EXPECT_EQ(animator->GetInteger("Status"), 0);
}

// Setting and resetting a trigger between two steps leaves no trace, because transitions are
// looked at only while stepping.
TEST_F(AnimatorTest, ATakenTransitionUsesUpItsTriggerAndAResetTriggerFiresNothing) {
  animator->SetTrigger("Tap");
  animator->ResetTrigger("Tap");
  player.Step();
  EXPECT_EQ(State(), "Idle");

  animator->SetTrigger("Tap");
  player.Step();
  EXPECT_EQ(State(), "Wave");
  // The wave took the trigger: when it ends the robot idles and stays idle.
  player.Step(40);
  // The wave ends 24 steps after the one that started it, so the other 16 steps ran in Idle, where
  // a trigger still set would have started a second wave.
  EXPECT_EQ(State(), "Idle");

  // A trigger that no transition of the current state reads stays set until one does.
  animator->SetBool("Moving", true);
  player.Step();
  animator->SetTrigger("Tap");
  player.Step(5);
  EXPECT_EQ(State(), "Walk");
  animator->SetBool("Moving", false);
  // This step goes from Walk to Idle and no further. The waiting "Tap" is read from Idle in the
  // next frame, which is why the wave needs one more step.
  player.Step();
  EXPECT_EQ(State(), "Idle");
  player.Step();
  EXPECT_EQ(State(), "Wave");
}

// Wave leaves at exit time 1, after 0.5 s. With frames of 0.03 s, 16 frames reach 0.48 s and still
// show the wave; the 17th reaches 0.51 s, shows Idle and hands it the 0.01 s left over. Idle lasts
// 1 s, so its normalized time equals its seconds.
TEST_F(AnimatorTest, TheCurrentStateOverTimeChangesInTheFrameThatReachesTheExitTime) {
  struct Case {
    double frame;
    int waveFrames;       // frames that show the wave, counting the one that starts it
    float idleTimeAfter;  // normalized idle time in the first idle frame: the overshoot goes on
  };
  for (Case c : {Case{0.02, 24, 0.0f}, Case{0.03, 16, 0.01f}, Case{0.1, 4, 0.0f}, Case{0.3, 1, 0.1f}}) {
    player.FrameSeconds(c.frame);
    // The earlier case left Idle partly played; the explicit time 0 restarts it, where the default
    // time would let it go on.
    animator->Play("Idle", 0, 0);
    animator->SetTrigger("Tap");
    std::vector<std::string> names;
    // Two frames more than the wave needs: the first shows the change to Idle, the second that
    // Idle holds.
    for (int i = 0; i < c.waveFrames + 2; ++i) {
      player.Step();
      names.push_back(State());
    }
    std::vector<std::string> expected(static_cast<size_t>(c.waveFrames), "Wave");
    expected.insert(expected.end(), {"Idle", "Idle"});
    EXPECT_EQ(names, expected) << "frames of " << c.frame << " s";
    player.FrameSeconds(0);
    player.Step();  // a frame without time shows the state the last one left
    // The second idle frame added one whole frame to the overshoot: for 0.3 s frames that is 0.1 +
    // 0.3 = 0.4.
    EXPECT_NEAR(Time(), c.idleTimeAfter + c.frame, 1e-4) << "frames of " << c.frame << " s";
  }
}

// Asleep lasts 2 s and has its exit point at 0.5 of a loop, so the points fall at 1 s, 3 s, 5 s
// and so on. Meeting the condition after a point has passed does not fire at once; the machine
// waits for the next point.
TEST_F(AnimatorTest, AnExitTimeOfALoopingStateIsMetInEveryLoopOnceItsConditionsHold) {
  animator->SetTrigger("Transition");
  player.Step();
  ASSERT_EQ(State(), "Asleep");
  player.Step(100);  // two seconds: the exit point passed once while "Moving" was false
  EXPECT_EQ(State(), "Asleep");
  animator->SetBool("Moving", true);
  // The next point is at 1.5 loops, 3 s after the start: 0.98 s away.
  player.Step(48);
  // 1 + 100 + 48 frames make 2.98 s, one frame short of the point at 3 s.
  EXPECT_EQ(State(), "Asleep");
  player.Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, SpeedZeroHoldsTimeAndTransitionsUntilTheSpeedReturns) {
  animator->SetBool("Moving", true);
  player.Step(3);
  // Three frames of Walk, 0.06 s of its 0.5 s, give 0.12.
  float before = Time();
  animator->speed(0);
  animator->SetBool("Moving", false);
  // The condition for leaving Walk holds during all ten frames, yet at speed 0 it is not acted on.
  // It is not lost either: the first frame with speed takes it.
  player.Step(10);
  EXPECT_EQ(State(), "Walk");
  EXPECT_FLOAT_EQ(Time(), before);
  EXPECT_EQ(animator->speed(), 0);

  animator->speed(2);
  player.Step();
  EXPECT_EQ(State(), "Idle");
  // That one frame both changes the state and plays Idle for 0.02 s x 2.
  EXPECT_NEAR(Time(), 0.04, 1e-6) << "the idle second runs at twice the pace";
  EXPECT_EQ(animator->speed(), 2) << "the last set speed is kept";
}

TEST_F(AnimatorTest, PlayStartsAStateFromTheBeginningOrGoesOnWhenItAlreadyPlays) {
  player.Step(10);
  EXPECT_NEAR(Time(), 0.2, 1e-5);
  animator->Play("Idle");
  EXPECT_NEAR(Time(), 0.2, 1e-5) << "the default time keeps a state that already plays";
  animator->Play("Idle", 0, 0);
  EXPECT_EQ(Time(), 0);
  // Layer -1 is accepted and finds the state on the only layer there is, unlike layer 4 in the
  // next test. The start time is normalized, so 0.5 means 0.25 s into the wave.
  animator->Play("Wave", -1, 0.5f);
  EXPECT_EQ(State(), "Wave");
  EXPECT_EQ(Time(), 0.5f);
  player.Step();
  // 0.25 s plus one frame is 0.27 s, and 0.27 / 0.5 x 10 = 5.4.
  EXPECT_NEAR(arm->LocalPosition().y, 5.4f, 1e-4) << "half the wave and one frame of it";
}

TEST_F(AnimatorTest, PlayingAnUnknownStateLogsAndKeepsTheCurrentOne) {
  testing_support::LogWatcher log;
  animator->Play("Wave");
  animator->Play("Dance");
  EXPECT_TRUE(log.HasWarning("Animator on 'robot': no state 'Dance' to play; 'Wave' keeps playing"));
  // "Idle" does exist, but on layer 0; a wrong layer is refused in the same way as a wrong name.
  animator->Play("Idle", 4);
  EXPECT_TRUE(log.HasWarning("no state 'Idle' to play on layer 4"));
  EXPECT_EQ(State(), "Wave");
}

TEST_F(AnimatorTest, ClipsPoseTheTransformsBelowTheAnimator) {
  animator->SetTrigger("Tap");
  player.Step(13);  // 0.26 s into the wave
  // The curve is linear here: 0.26 / 0.5 x 10 = 5.2.
  EXPECT_NEAR(arm->LocalPosition().y, 5.2f, 1e-4);
  // The wave ends within these steps at the arm's height of 10, and the rest play Idle, which has
  // no curve to bring the arm back.
  player.Step(50);
  EXPECT_NEAR(arm->LocalPosition().y, 10.0f, 1e-4) << "a state without a curve for the arm leaves it where it was";
}

TEST_F(AnimatorTest, AStateSpeedParameterSetsThePaceAndADampedFloatApproachesItsTarget) {
  animator->SetFloat("Speed", 0.5f);
  animator->SetBool("Moving", true);
  player.Step(11);  // the first frame moves to Walk and plays it
  // Eleven frames of 0.02 s at pace 0.5, divided by the clip's 0.5 s, give 0.22.
  EXPECT_NEAR(Time(), 11 * 0.02 * 0.5 / 0.5, 1e-5);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 0.5f);

  // Without damping the value is set at once, which gives the damped calls a known start of 0.
  animator->SetFloat("Speed", 0);
  std::vector<float> values;
  for (int i = 0; i < 60; ++i) {
    // The last two arguments are the damping time and the time that passes with this call. The
    // player is not stepped, so the value moves by these calls alone: 60 of them cover 1.2 s, six
    // damping times. The value must rise without overshooting 1.
    animator->SetFloat("Speed", 1, 0.2f, 0.02f);
    values.push_back(animator->GetFloat("Speed"));
  }
  EXPECT_GT(values[0], 0);
  EXPECT_LT(values[0], 0.2f);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_NEAR(values.back(), 1, 1e-3);
  EXPECT_LE(values.back(), 1);
}

// These states have neither clip nor length and last 1 s, so 11 frames read as 0.22. A Stretch
// restarted by the second trigger would read 0.02 instead.
TEST_F(AnimatorTest, AnyStateTransitionsMayOrMayNotRestartTheirOwnState) {
  auto controller = AnimatorController::Parse(R"({
    "parameters": [ { "name": "Stretch", "type": "trigger" }, { "name": "Hit", "type": "trigger" } ],
    "layers": [ { "states": [ { "name": "Idle", "loop": true }, { "name": "Stretch" }, { "name": "Hit" } ],
      "transitions": [
        { "from": "*", "to": "Stretch", "canTransitionToSelf": false, "conditions": [ { "parameter": "Stretch", "mode": "if" } ] },
        { "from": "*", "to": "Hit", "conditions": [ { "parameter": "Hit", "mode": "if" } ] } ] } ] })",
                                              "any");
  animator->Controller(controller);
  animator->SetTrigger("Stretch");
  player.Step(10);
  animator->SetTrigger("Stretch");
  player.Step();
  EXPECT_EQ(State(), "Stretch");
  EXPECT_NEAR(Time(), 0.22, 1e-5) << "a stretch does not restart itself";
  animator->SetTrigger("Hit");
  player.Step(10);
  animator->SetTrigger("Hit");
  player.Step();
  EXPECT_NEAR(Time(), 0.02, 1e-5) << "a hit does";
}

TEST_F(AnimatorTest, TheAnimatorPosesAfterTheRoutinesAndBeforeTheLateUpdates) {
  class Watcher : public Component {
   public:
    Animator* animator = nullptr;
    std::vector<std::string> late;

   protected:
    void OnLateUpdate() override { late.push_back(animator->GetCurrentAnimatorStateInfo(0).name); }
  };
  auto& watcher = CreateObject("watcher").AddComponent<Watcher>([&](Watcher& w) { w.animator = animator; });
  // The animator is passed as an argument and not captured: the coroutine keeps its parameters in
  // its own frame, while the lambda object is gone after this statement, long before the wait
  // ends.
  watcher.StartRoutine([](Animator* a) -> Routine {
    co_await WaitForSeconds(0.05f);
    a->SetTrigger("Tap");
  }(animator));
  player.Step(4);
  // The wait of 0.05 s is over in frame 3, at 0.06 s. If the animator ran before the routines, the
  // wave would first show in frame 4; if it ran after the late updates, the watcher would still
  // record Idle in frame 3.
  EXPECT_EQ(watcher.late, (std::vector<std::string>{"Idle", "Idle", "Wave", "Wave"}))
      << "the trigger set by the routine in frame 3 acts in frame 3";
}

TEST_F(AnimatorTest, AnAnimatorThatIsDisabledStandsStill) {
  animator->SetTrigger("Tap");
  animator->Enabled(false);
  player.Step(5);
  EXPECT_EQ(State(), "Idle");
  // A trigger set before the animator was disabled outlasts the pause and acts in the first
  // enabled frame.
  animator->Enabled(true);
  player.Step();
  EXPECT_EQ(State(), "Wave");
}

// Five refused calls give four warnings, because the repeated "Jump" is reported once. Refused
// values leave the old ones in place, here the default "Speed" of 1.
TEST_F(AnimatorTest, UnknownParametersAndBadValuesAreRefusedWithOneWarningEach) {
  testing_support::LogWatcher log;
  animator->SetBool("Jump", true);
  animator->SetBool("Jump", true);
  animator->SetFloat("Moving", 1);
  animator->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
  animator->speed(std::numeric_limits<float>::infinity());
  EXPECT_TRUE(log.HasWarning("Animator on 'robot': parameter 'Jump' does not exist"));
  EXPECT_TRUE(log.HasWarning("parameter 'Moving' is a bool, not a float"));
  EXPECT_TRUE(log.HasWarning("float 'Speed' refused a non-finite value"));
  EXPECT_TRUE(log.HasWarning("refused a non-finite speed"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_EQ(animator->GetFloat("Speed"), 1);
  EXPECT_EQ(animator->speed(), 1);
  EXPECT_FALSE(animator->GetBool("Moving"));
}

}  // namespace
