/*
 * Drives a pose graph through runs on a hand-operated tracker and checks the side packets, the
 * confidence limits and the ready state. A stub picture source supplies only rotation and flips;
 * starting a run turns these, with the running mode, into one orientation for the input stream and
 * one for the output stream. The parameterised cases compare both orientations with a table, so
 * packets are read only after the run has started.
 */
#include <cmath>

#include "tests/app/robot/pose/PoseFixture.h"

namespace pose_tests {
namespace {

// A picture source of a given rotation and flips.
class TurnedSource final : public quor::ImageSource {
 public:
  // The horizontal flip is handed to the base class through its setter, whereas rotation and
  // vertical flip are kept here and returned by overrides.
  TurnedSource(int rotation, bool horizontal, bool vertical) : rotation_(rotation), vertical_(vertical) {
    isHorizontallyFlipped(horizontal);
  }
  int textureWidth() const override { return 160; }
  int textureHeight() const override { return 120; }
  bool isVerticallyFlipped() const override { return vertical_; }
  int rotation() const override { return rotation_; }
  std::optional<std::string> sourceName() const override { return "turned"; }
  std::vector<std::string> sourceCandidateNames() const override { return {"turned"}; }
  std::optional<std::vector<quor::ImageSourceResolution>> availableResolutions() const override { return std::nullopt; }
  bool isPrepared() const override { return true; }
  bool isPlaying() const override { return true; }
  void SelectSource(int) override {}
  engine::Routine Play() override { co_return; }
  engine::Routine Resume() override { co_return; }
  void Pause() override {}
  void Stop() override {}
  // There is no picture behind this source: the expected packets have to follow from its
  // orientation and the mode alone.
  std::shared_ptr<engine::Texture> GetCurrentTexture() const override { return nullptr; }

 private:
  int rotation_;
  bool vertical_;
};

struct Orientation {
  int rotation;
  bool horizontal, vertical;
  bool operator==(const Orientation&) const = default;
};

struct OrientationCase {
  const char* name;
  int rotation;
  bool horizontal, vertical;
  quor::RunningMode mode;
  Orientation input, output;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name in failure
// messages.
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class PoseGraphTest : public ::testing::Test {
 protected:
  PoseGraphTest() {
    platform::Services::Register<platform::IPoseTracker>(tracker);
    graph = &engine::CreateObject("AI").AddComponent<quor::PoseTrackingGraph>();
  }

  // The stream name is the key prefix, so "input" reads "input_rotation" and both flips. A missing
  // key or a value of another type throws, which fails the test.
  Orientation Packets(const char* stream) const {
    const auto& p = graph->SidePackets();
    const std::string s = stream;
    return {std::get<int>(p.at(s + "_rotation")), std::get<bool>(p.at(s + "_horizontally_flipped")),
            std::get<bool>(p.at(s + "_vertically_flipped"))};
  }

  // Declared first, so the player exists before the constructor creates the scene object and is
  // destroyed after the other members.
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::shared_ptr<HandTracker> tracker = std::make_shared<HandTracker>();
  quor::PoseTrackingGraph* graph = nullptr;
};

class PoseGraphOrientationTest : public PoseGraphTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(PoseGraphOrientationTest, TheRunsSidePacketsDescribeTheSourcesTurnAndFlips) {
  const OrientationCase& c = GetParam();
  TurnedSource source(c.rotation, c.horizontal, c.vertical);
  graph->StartRun(source, c.mode);
  EXPECT_EQ(Packets("input"), c.input);
  EXPECT_EQ(Packets("output"), c.output);
  EXPECT_TRUE(graph->Ready());
}

using quor::RunningMode;
// Two flips equal a half turn: mirroring the upright input {0, false, true} would give {0, true,
// true}, which is expected as {180, false, false}. A quarter turn enters as 270, and mirroring it
// shows up as a vertical flip of the output because the axes have swapped. The mode matters only
// for the output of a vertically flipped source.
INSTANTIATE_TEST_SUITE_P(
    Sources, PoseGraphOrientationTest,
    ::testing::Values(
        OrientationCase{"Upright", 0, false, false, RunningMode::Async, {0, false, true}, {0, false, false}},
        OrientationCase{
            "UpsideDownRowsWhenAsynchronous", 0, false, true, RunningMode::Async, {0, false, true}, {0, false, true}},
        OrientationCase{
            "UpsideDownRowsWhenSynchronous", 0, false, true, RunningMode::Sync, {0, false, true}, {0, false, false}},
        OrientationCase{
            "AHalfTurnIsBothFlips", 180, false, false, RunningMode::Async, {0, true, false}, {0, true, true}},
        OrientationCase{"Mirrored", 0, true, false, RunningMode::Async, {180, false, false}, {0, true, false}},
        OrientationCase{"AQuarterTurn", 90, false, false, RunningMode::Async, {270, true, false}, {90, false, false}},
        OrientationCase{
            "AQuarterTurnMirrored", 90, true, false, RunningMode::Async, {270, false, false}, {90, false, true}}),
    [](const ::testing::TestParamInfo<OrientationCase>& param) { return std::string(param.param.name); });

TEST_F(PoseGraphTest, ConfidencesAreKeptWithinZeroAndOne) {
  graph->minDetectionConfidence(-0.5f);
  graph->minTrackingConfidence(1.5f);
  EXPECT_EQ(graph->minDetectionConfidence(), 0);
  EXPECT_EQ(graph->minTrackingConfidence(), 1);
  // NaN compares false with both limits, so a clamp built on plain comparisons could let it
  // through; it has to end up as 0.
  graph->minDetectionConfidence(std::nanf(""));
  EXPECT_EQ(graph->minDetectionConfidence(), 0);
  graph->minTrackingConfidence(0.25f);
  EXPECT_EQ(graph->minTrackingConfidence(), 0.25f);
}

TEST_F(PoseGraphTest, ReadyHoldsFromTheSidePacketsOfARunToItsStop) {
  TurnedSource source(0, false, false);
  EXPECT_FALSE(graph->Ready());
  graph->StartRun(source, RunningMode::Async);
  EXPECT_TRUE(graph->Ready());
  EXPECT_TRUE(tracker->running);
  graph->Stop();
  EXPECT_FALSE(graph->Ready());
  EXPECT_FALSE(tracker->running);
  // The same graph must be able to run again after a stop, with readiness returning.
  graph->StartRun(source, RunningMode::Async);
  EXPECT_TRUE(graph->Ready());
}

}  // namespace
}  // namespace pose_tests
