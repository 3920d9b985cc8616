/*
 * Steps a simulated robot and an engine clock through connection attempts that overlap, fail, are
 * stopped or follow a drop, and checks that at most one link is open at a time. Each test sets the
 * simulator's faults, makes calls on the robot, then runs the clock to a chosen moment, since the
 * result depends on which phase the attempt has reached. Outcomes are read from the link counters,
 * the status label and the log. The retry tests also need the time of each log line, so a local
 * log sink records lines with the engine clock, and pauses are measured between them.
 */
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "tests/app/robot/link/RobotLinkFixture.h"

namespace robot_link_tests {
namespace {

// The times at which the log got lines containing some text, on the engine clock.
class TimedLog {
 public:
  // The sink captures this object's address, so the log must stay where it was built for as long
  // as the sink is registered. It also reads the player's clock at each entry, so the player has
  // to outlive it.
  explicit TimedLog(engine::TestPlayer& player) : player_(player) {
    sink_ = engine::RuntimeContext::Current().Logger().AddSink(
        [this](const engine::LogEntry& e) { lines_.emplace_back(player_.Clock().Now(), e.message); });
  }
  ~TimedLog() {
    // The engine context may already be gone when this runs; then there is no logger left to take
    // the sink from.
    if (auto* ctx = engine::RuntimeContext::TryCurrent()) ctx->Logger().RemoveSink(sink_);
  }
  std::vector<std::pair<double, std::string>> With(const std::string& text) const {
    std::vector<std::pair<double, std::string>> found;
    for (const auto& line : lines_)
      if (line.second.find(text) != std::string::npos) found.push_back(line);
    return found;
  }
  size_t Count(const std::string& text) const { return With(text).size(); }
  // The lines that are exactly this text.
  std::vector<std::pair<double, std::string>> Exactly(const std::string& text) const {
    // Equality is needed to count attempts: a substring search for "Start" would also count longer
    // lines that contain the word.
    std::vector<std::pair<double, std::string>> found;
    for (const auto& line : lines_)
      if (line.second == text) found.push_back(line);
    return found;
  }

 private:
  engine::TestPlayer& player_;
  std::vector<std::pair<double, std::string>> lines_;
  int sink_ = 0;
};

// GoogleTest finds PrintTo through the parameter's type and prints the case name in failure
// messages instead of raw bytes.
struct Phase {
  const char* name;
  bool afterDrop;  // the first Connect is the reconnection after a drop rather than a call
  double delay;    // seconds between the first Connect and the second
  friend void PrintTo(const Phase& phase, std::ostream* os) { *os << phase.name; }
};

class SecondConnect : public RobotLink, public ::testing::WithParamInterface<Phase> {};

TEST_P(SecondConnect, JoinsTheRunningAttemptAndNeverOpensASecondLink) {
  const Phase& phase = GetParam();
  int connectsBefore = 0;
  // A drop case has already opened a link before the test begins, so that count is taken first and
  // the final check asks for exactly one more. A plain case starts from zero.
  if (phase.afterDrop) {
    ConnectAndWait();
    connectsBefore = sim->ConnectCount();
    sim->InjectDrop();
  } else {
    robot->Connect();
  }
  // The delay picks the phase in which the second Connect lands. The link must still be down at
  // that point, because Connect on a live link does nothing and would prove nothing about joining.
  Run(phase.delay);
  ASSERT_FALSE(robot->IsConnected());
  robot->Connect();
  EXPECT_TRUE(log.HasInfo("a connection attempt is under way; Connect joins it"));
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600)) << "the link never came up";
  // The extra eight seconds give a second attempt, had one been started, time to open its own link
  // and show up in the counters.
  Run(8);
  EXPECT_TRUE(robot->IsConnected());
  EXPECT_EQ(sim->MaxOpenLinks(), 1);
  EXPECT_EQ(sim->ConnectCount(), connectsBefore + 1);
  EXPECT_FALSE(robot->Connecting());
}

// The delays follow the simulator's timing and must be kept in step with it. The test body checks
// only that the link is not yet up, not which phase was reached.
INSTANTIATE_TEST_SUITE_P(
    EveryPhase, SecondConnect,
    ::testing::Values(Phase{"WhileTheApiStarts", false, 0.02}, Phase{"BeforeTheScan", false, 0.3},
                      Phase{"WhileScanning", false, 0.7}, Phase{"AfterTheRobotWasFound", false, 1.0},
                      Phase{"WhileConnectingToTheRobot", false, 1.4}, Phase{"WhileTheLinkSettles", false, 2.5},
                      Phase{"InThePauseAfterADrop", true, 0.3}, Phase{"WhileReconnecting", true, 2.5}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RobotLink, EveryCallerOfAnAttemptThatCannotStartHearsOfItOnceAndMayConnectAgainAtOnce) {
  sim->FailInitialization("adapter off");
  int first = 0, second = 0;
  robot->Connect([&] { ++first; });
  // The fault is cleared before the nested Connect, so a fresh attempt can succeed. If that call
  // were attached to the attempt now failing, the link would never come up and the wait below
  // would run out.
  robot->Connect([&] {
    ++second;
    sim->FailInitialization("");
    robot->Connect();  // from inside the callback: a new attempt, not the one that failed
  });
  Run(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
  EXPECT_EQ(sim->MaxOpenLinks(), 1);
}

TEST_F(RobotLink, APendingStopIsCalledOffByAConnectMadeWithinItsTwoSeconds) {
  // A name that does not match keeps the scan running without a result, so the pending stop has
  // something to end.
  sim->MutableSettings().name = "Other";
  robot->Connect();
  Run(3);
  robot->StopConnecting();
  Run(0.5);
  robot->Connect();  // the connection flow tries again after its outcome
  // The stop was asked for at 3 s and would fall due at 5 s. This run ends at 5.5 s, so a stop
  // that was still pending would have ended the scan by now.
  Run(2);
  EXPECT_TRUE(robot->IsSearching());
  EXPECT_TRUE(sim->IsScanning());
  EXPECT_NE(label->Text(), "Research stopped");
  // The scan that survived the stop now sees a matching name, which shows it is still working and
  // not merely flagged as searching.
  sim->MutableSettings().name = "QUOr";
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
}

TEST_F(RobotLink, AStopAskedForWhileConnectedDoesNotEndTheReconnectionAfterALaterDrop) {
  ConnectAndWait();
  sim->MutableSettings().advertiseDelay = 1.0;  // the reconnection scan runs when the stop comes due
  robot->StopConnecting();
  Run(0.1);
  sim->InjectDrop();
  // The stop would come due 2 s after it was asked for. With 0.1 s before the drop and 2.2 s here,
  // the check happens at 2.3 s, during the reconnection scan.
  Run(2.2);
  EXPECT_TRUE(robot->IsSearching());
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
  EXPECT_FALSE(log.HasInfo("Research stopped"));
  EXPECT_NE(label->Text(), "Research stopped");
}

// One way to make attempts fail, switched on and off during the test, with the pauses it should
// lead to. The length of the pause list also decides how many retries are observed.
struct TransientFault {
  const char* name;
  std::function<void(platform::SimulatedRobot&, bool)> set;  // on or off
  std::vector<int> pauses;                                   // the retry pauses expected, in seconds
  friend void PrintTo(const TransientFault& fault, std::ostream* os) { *os << fault.name; }
};

class ReconnectionFault : public RobotLink, public ::testing::WithParamInterface<TransientFault> {};

TEST_P(ReconnectionFault, IsRetriedWithAGrowingPauseWhileTheAppWantsTheLink) {
  const TransientFault& fault = GetParam();
  TimedLog timed(player);
  ConnectAndWait();
  // The fault comes on only after the link has been up. A first attempt that fails is not retried,
  // so setting it earlier would produce no pauses to measure.
  fault.set(*sim, true);
  sim->InjectDrop();
  // With pauses 1, 2 and 4 the wait ends at the fifth "Start" line, which is the third retry
  // beginning.
  const size_t retries = fault.pauses.size();
  // Each retry starts an attempt of its own after its pause.
  ASSERT_TRUE(player.StepUntil([&] { return timed.Exactly("Start").size() >= retries + 2; }, 200000));
  // Both lists are in the order of logging, so they can be paired by index. For k = 0, warnings[0]
  // announces 1 s and starts[2] must follow it by about 1 s; the tolerance of 0.05 s leaves room
  // for the clock's steps.
  auto warnings = timed.With("the link is still wanted; connecting again in");
  auto starts = timed.Exactly("Start");
  ASSERT_GE(warnings.size(), retries);
  for (size_t k = 0; k < retries; ++k) {
    SCOPED_TRACE("retry " + std::to_string(k + 1));
    EXPECT_NE(warnings[k].second.find(fmt::format("in {} s (retry {})", fault.pauses[k], k + 1)), std::string::npos)
        << warnings[k].second;
    // The attempt of retry k is the (k + 3)-th start: the first link, the reconnection, then one each.
    EXPECT_NEAR(starts[k + 2].first - warnings[k].first, fault.pauses[k], 0.05);
  }
  EXPECT_FALSE(robot->IsConnected());

  fault.set(*sim, false);
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 5000)) << "the link never came back";
  EXPECT_EQ(sim->MaxOpenLinks(), 1);

  // The link came back, so the next fault starts again from the shortest pause.
  const size_t before = timed.Count("connecting again in");
  fault.set(*sim, true);
  sim->InjectDrop();
  // Waiting for one warning more than before makes the last entry the one from the new drop. It
  // must say retry 1, so the counter has to start over along with the pause.
  ASSERT_TRUE(player.StepUntil([&] { return timed.Count("connecting again in") > before; }, 5000));
  EXPECT_NE(timed.With("connecting again in").back().second.find("in 1 s (retry 1)"), std::string::npos);
}

// The pause doubles from 1 s to 16 s and is then held at 30 s instead of reaching 32 s; the second
// 30 shows that it stays there. The other fault needs only the first three steps.
INSTANTIATE_TEST_SUITE_P(Faults, ReconnectionFault,
                         ::testing::Values(TransientFault{"AStartError",
                                                          [](platform::SimulatedRobot& s, bool on) {
                                                            s.FailInitialization(on ? "adapter glitch" : "");
                                                          },
                                                          {1, 2, 4, 8, 16, 30, 30}},
                                           TransientFault{"AMissingWriteCharacteristic",
                                                          [](platform::SimulatedRobot& s, bool on) {
                                                            s.OmitWriteCharacteristic(on);
                                                          },
                                                          {1, 2, 4}}),
                         [](const auto& param) { return std::string(param.param.name); });

// A call by which the app gives up the link, with the label text expected straight after it.
struct GivingUp {
  const char* name;
  std::function<void(quor::BleRobot&)> act;  // in the pause before the first retry
  const char* text;                          // the status text it shows
  friend void PrintTo(const GivingUp& call, std::ostream* os) { *os << call.name; }
};

class RetryPause : public RobotLink, public ::testing::WithParamInterface<GivingUp> {};

TEST_P(RetryPause, EndsWhenTheAppGivesTheLinkUpAndNothingIsRetriedAfterwards) {
  TimedLog timed(player);
  ConnectAndWait();
  sim->FailInitialization("adapter glitch");
  sim->InjectDrop();
  // The first warning marks the start of a pause of 1 s. The call under test must follow without
  // another run of the clock, or the retry could begin first.
  ASSERT_TRUE(player.StepUntil([&] { return timed.Count("connecting again in") == 1; }, 600));
  GetParam().act(*robot);
  EXPECT_EQ(label->Text(), GetParam().text);
  const size_t starts = timed.Exactly("Start").size();
  // With the fault gone, a retry left over would succeed and be seen. The 40 s run is longer than
  // the largest pause of 30 s, so it could not hide behind a long wait.
  sim->FailInitialization("");
  Run(40);
  EXPECT_EQ(timed.Exactly("Start").size(), starts);
  EXPECT_EQ(timed.Count("connecting again in"), 1u);
  EXPECT_FALSE(robot->IsConnected());
  // The app can still ask for it again.
  ConnectAndWait();
}

// The label is read with no step in between, so StopConnecting takes effect at once here, unlike
// its two-second delay during a scan. Disconnect finds no link to close and says so, yet it still
// has to cancel the retry.
INSTANTIATE_TEST_SUITE_P(
    Calls, RetryPause,
    ::testing::Values(GivingUp{"StopConnecting", [](quor::BleRobot& r) { r.StopConnecting(); }, "Research stopped"},
                      GivingUp{"Disconnect", [](quor::BleRobot& r) { r.Disconnect(); }, "Already not connected"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RobotLink, RetryEndsTheRunningAttemptWithItsLinkBeforeItConnectsAgain) {
  robot->Connect();
  // The simulator is linked about 2.5 s before the robot reports itself connected, so Retry
  // arrives while a link is open but not yet declared up.
  ASSERT_TRUE(player.StepUntil([&] { return sim->IsLinked(); }, 300));  // linked, still settling
  int errors = 0;
  // The old link must be closed before Retry returns, as no step runs before the next check. Two
  // connects with at most one open link then show that they did not overlap, and ending the old
  // attempt must not call the error callback.
  robot->Retry([&] { ++errors; });
  EXPECT_FALSE(sim->IsLinked());
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
  Run(5);
  EXPECT_EQ(sim->MaxOpenLinks(), 1);
  EXPECT_EQ(sim->ConnectCount(), 2);
  EXPECT_EQ(errors, 0);
}

// The run of 40 s outlasts the longest retry pause. The single connect shows that the attempt got
// as far as opening a link before it failed.
TEST_F(RobotLink, AFirstAttemptThatFailsIsNotRetriedSinceTheLinkWasNeverUp) {
  sim->OmitWriteCharacteristic(true);
  robot->Connect();
  Run(40);
  EXPECT_FALSE(log.HasWarning("connecting again in"));
  EXPECT_EQ(sim->ConnectCount(), 1);
}

}  // namespace
}  // namespace robot_link_tests
