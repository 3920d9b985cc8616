/*
 * Pins down the order in which a frame calls components and engine systems, and how frame time
 * turns into fixed steps. Callbacks append words to one shared journal, which the tests compare
 * with the expected sequence after stepping the player. Tests that are not about creation or
 * start-up clear the journal after setting up, so that only the frame in question is left in it.
 * The timing tests make their own players with other frame lengths and read counters or the clock
 * instead.
 */
#include <gtest/gtest.h>

#include "engine/async/Routine.h"
#include "engine/async/Waits.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestPlayer.h"
#include "tests/engine/scene/Recorder.h"
#include "support/LogWatcher.h"

namespace {

using scene_tests::Journal;
using scene_tests::Recorder;

// A frame system that writes each of its turns into the journal.
class PhaseSpy : public engine::FrameSystem {
 public:
  void SampleInput() override { Journal().push_back("input"); }
  void PhysicsStep() override { Journal().push_back("physics"); }
  void FixedStepWaits() override { Journal().push_back("fixed-waits"); }
  void PointerEvents() override { Journal().push_back("pointer"); }
  void RoutinesDue() override { Journal().push_back("routines"); }
  void MainThreadWork() override { Journal().push_back("work"); }
  void Animations() override { Journal().push_back("animations"); }
  void Layout() override { Journal().push_back("layout"); }
  void Draw() override { Journal().push_back("draw"); }
  void EndOfFrameWaits() override { Journal().push_back("end-waits"); }
  void ReleaseDeadOwners() override { Journal().push_back("release"); }
};

// The frame of 0.02 s equals the fixed step, so each Step brings exactly one fixed step and the
// journals stay predictable.
class FrameOrder : public ::testing::Test {
 protected:
  // The journal is shared by all tests in the process, so entries of an earlier test would
  // otherwise turn up in this one.
  void SetUp() override { Journal().clear(); }
  engine::TestPlayer player{0.02};
};

// Spy and recorder write into the same journal, which shows where the component callbacks fall
// between the system phases: start-up after input, for example, and late updates between
// animations and layout.
TEST_F(FrameOrder, OneFrameWalksEveryPhaseInOrder) {
  PhaseSpy spy;
  player.Context().AddSystem(spy);
  auto& o = engine::CreateObject("o");
  o.AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.create", "r.enable"}));
  Journal().clear();

  player.Step();  // exactly one fixed step of 0.02 s
  EXPECT_EQ(Journal(), (std::vector<std::string>{"input", "r.start", "r.fixed", "physics", "fixed-waits", "pointer",
                                                 "r.update", "routines", "work", "animations", "r.late", "layout",
                                                 "draw", "end-waits", "release"}));
  // The spy is a local and dies before the fixture's player, so the player must let go of it
  // first.
  player.Context().RemoveSystem(spy);
}

TEST_F(FrameOrder, StartUpRunsBeforeTheFirstFixedStepAndObjectsMadeInAFrameStartNextFrame) {
  class Spawner : public engine::Component {
   protected:
    void OnUpdate() override {
      // Without this guard the second frame would make another object and mix its entries with
      // those being checked.
      if (spawned) return;
      spawned = true;
      engine::CreateObject("late").AddComponent<Recorder>([](Recorder& r) { r.label = "late"; });
    }
    bool spawned = false;
  };
  engine::CreateObject("s").AddComponent<Spawner>();
  player.Step();
  // The object was made during the update pass, yet it gets no late update in the same frame: a
  // component that has not started is passed over.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.create", "late.enable"}));
  Journal().clear();
  player.Step();
  // Stops the test here if the journal is too short, since the lines below index into it.
  ASSERT_GE(Journal().size(), 2u);
  EXPECT_EQ(Journal()[0], "late.start");
  EXPECT_EQ(Journal()[1], "late.fixed");
}

TEST_F(FrameOrder, UpdatesFollowCreationOrder) {
  for (const char* name : {"a", "b", "c"})
    engine::CreateObject(name).AddComponent<Recorder>([name](Recorder& r) {
      r.label = name;
      // Fixed-step entries are switched off to leave only the two passes under test.
      r.logFixed = false;
    });
  player.Step();
  Journal().clear();
  player.Step();
  // The late pass begins only after the whole update pass is over; the callbacks are not run
  // object by object.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.update", "b.update", "c.update", "a.late", "b.late", "c.late"}));
}

TEST_F(FrameOrder, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
  class Thrower : public engine::Component {
   protected:
    void OnUpdate() override { throw engine::InvalidOperationException("boom"); }
  };
  testing_support::LogWatcher log;
  // The thrower is made before the recorder and so updates first. If its exception ended the pass,
  // "r.update" would be missing.
  engine::CreateObject("t").AddComponent<Thrower>();
  engine::CreateObject("r").AddComponent<Recorder>([](Recorder& r) { r.logFixed = false; });
  Journal().clear();
  player.Step();
  EXPECT_TRUE(log.HasError("Thrower.OnUpdate"));
  EXPECT_TRUE(log.HasError("boom"));
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "r.update"), Journal().end());
}

// One row of the table: the frame's length in seconds, the time scale, how many frames to run and
// the fixed steps expected in total.
struct TimeCase {
  double frame;
  float timeScale;
  int frames;
  int expectedFixedSteps;
};

// Has no player of its own, because the frame length differs from case to case.
class FixedStepCount : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FixedStepCount, FixedStepsFollowScaledTime) {
  const auto& c = GetParam();
  engine::TestPlayer player(c.frame);
  engine::Time::TimeScale(c.timeScale);
  class Counter : public engine::Component {
   public:
    int steps = 0;

   protected:
    void OnFixedStep() override { ++steps; }
  };
  auto& counter = engine::CreateObject("c").AddComponent<Counter>();
  player.Step(c.frames);
  EXPECT_EQ(counter.steps, c.expectedFixedSteps);
}

// The expected count is the scaled time divided by 0.02 s. Four frames of 0.05 s make 0.2 s and so
// 10 steps; each frame is worth 2.5, so the remainder must carry over, or only 8 would run. Sixty
// frames of 1/60 s give 50, half speed gives 5 in place of 10, and a scale of 0 gives none. The
// capped frame of 1/3 s holds 16 whole steps.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepCount,
                         ::testing::Values(TimeCase{0.02, 1, 10, 10}, TimeCase{1.0 / 60, 1, 60, 50},
                                           TimeCase{0.05, 1, 4, 10}, TimeCase{0.02, 0.5f, 10, 5},
                                           TimeCase{0.02, 0, 10, 0},
                                           // A long frame is capped by the maximum delta (1/3 s).
                                           TimeCase{1.0, 1, 1, 16}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// Three frames of 0.1 s at half speed give 0.15 s of scaled and 0.3 s of unscaled time. Advancing
// real time by 2 s then moves the real-time clock to 2.3 s without running a frame.
TEST(TimeValues, DeltaScaledUnscaledAndFrameCount) {
  engine::TestPlayer player(0.1);
  engine::Time::TimeScale(0.5f);
  player.Step(3);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.15, 1e-9);
  EXPECT_NEAR(engine::Time::UnscaledTime(), 0.3, 1e-9);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 0.3, 1e-9);
  EXPECT_EQ(engine::Time::FrameCount(), 3);
  player.AdvanceRealTime(2.0);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 2.3, 1e-9);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

// Code in a fixed step can use DeltaTime as it would in an update: it reads 0.02 there although
// the frame lasts 0.1 s.
TEST(TimeValues, DeltaInsideAFixedStepIsTheFixedStep) {
  engine::TestPlayer player(0.1);
  class Probe : public engine::Component {
   public:
    // The starting value of -1 cannot be a delta, so it would show that no fixed step ran.
    float seen = -1;

   protected:
    void OnFixedStep() override { seen = engine::Time::DeltaTime(); }
  };
  auto& p = engine::CreateObject("p").AddComponent<Probe>();
  player.Step(2);
  EXPECT_FLOAT_EQ(p.seen, 0.02f);
}

}  // namespace

namespace {

// Writes its trigger enters and a fixed-step wait into the journal.
class PhysicsListener : public engine::Component, public engine::ITriggerEnterHandler {
 public:
  void OnTriggerEnter(engine::Collider& other) override { Journal().push_back("enter:" + other.Name()); }
  // Suspends until the wait for the fixed step is served, so its entry marks that moment in the
  // journal.
  engine::Routine WaitForTheStep() {
    co_await engine::WaitForFixedStep();
    Journal().push_back("fixed-step wait");
  }
};

TEST_F(FrameOrder, PhysicsCallbacksComeAfterTheFixedStepCallbacksAndBeforeWhatWaitsForTheStep) {
  auto& zone = engine::CreateObject("zone");
  zone.AddComponent<engine::BoxCollider>([](engine::BoxCollider& box) { box.IsTrigger(true); });
  auto& listener = zone.AddComponent<PhysicsListener>();
  zone.AddComponent<Recorder>();
  // Gets the start-up of the zone's components out of the way, so that no start entry appears in
  // the frame under test.
  player.Step();
  auto& ball = engine::CreateObject("ball");
  ball.AddComponent<engine::SphereCollider>();
  // Without gravity the ball stays where it was made, inside the zone.
  ball.AddComponent<engine::Rigidbody>([](engine::Rigidbody& body) { body.UseGravity(false); });
  listener.StartRoutine(listener.WaitForTheStep());
  Journal().clear();
  player.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.fixed", "enter:ball", "fixed-step wait", "r.update", "r.late"}));
}

}  // namespace
