#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include "tests/app/robot/pose/PoseFixture.h"

namespace pose_tests {
namespace {

// The eight image points the T-pose test reads, as (x, y) in the picture.
struct Body {
  engine::Vector2 rightHip, leftHip, rightShoulder, leftShoulder, rightElbow, leftElbow, rightWrist, leftWrist;
};

// A T-pose in numbers that floats hold exactly: shoulder width 0.25, torso height 0.5 (so the
// levels may deviate by 0.1 in sum), each wrist 0.3125 out from its shoulder.
Body TPose() {
  return {{0.4375f, 0.75f}, {0.5625f, 0.75f}, {0.375f, 0.25f},  {0.625f, 0.25f},
          {0.25f, 0.25f},   {0.75f, 0.25f},   {0.0625f, 0.25f}, {0.9375f, 0.25f}};
}

Body ArmsDown() {
  Body b = TPose();
  b.rightElbow = {0.375f, 0.4f};
  b.rightWrist = {0.375f, 0.55f};
  b.leftElbow = {0.625f, 0.4f};
  b.leftWrist = {0.625f, 0.55f};
  return b;
}

// Moving a wrist (or an elbow) off its arm's line by d makes the arm's summed deviation 4d/3: these
// are the moves that make it 0.095 and 0.105, just within and just beyond the tolerance of 0.1.
constexpr float kWithin = 0.095f * 3 / 4;
constexpr float kBeyond = 0.105f * 3 / 4;

struct TPoseCase {
  const char* name;
  std::function<void(Body&)> change;
  bool counts;
};

void PrintTo(const TPoseCase& c, std::ostream* os) { *os << c.name; }

class TPoseThreadTest : public PoseScene, public ::testing::WithParamInterface<TPoseCase> {
 protected:
  // Starts tracking on a tracker whose lists the test hands over.
  void StartOnHand() {
    hand = std::make_shared<HandTracker>();
    Build();
    platform::Services::Register<platform::IPoseTracker>(hand);
    player.Step();
    auto started = driver->StartAI();
    Await(started);
    ASSERT_TRUE(started.IsCompletedSuccessfully());
  }

  // Hands over a result with this body and lets the driver take it: published at the end of the
  // next frame, sampled and tested in the frame after.
  void Show(const Body& body) {
    auto image = std::make_shared<platform::NormalizedLandmarkList>(33);
    const std::pair<int, engine::Vector2> points[] = {
        {24, body.rightHip},   {23, body.leftHip},   {12, body.rightShoulder}, {11, body.leftShoulder},
        {14, body.rightElbow}, {13, body.leftElbow}, {16, body.rightWrist},    {15, body.leftWrist}};
    for (const auto& [i, p] : points) (*image)[static_cast<size_t>(i)] = {p.x, p.y, 0};
    hand->Deliver(image, std::make_shared<platform::LandmarkList>(*generator->ResultAt(0).worldLandmarks));
    player.Step(2);
  }

  std::shared_ptr<HandTracker> hand;
};

TEST_P(TPoseThreadTest, APoseNearAThresholdEntersAndLeavesTheTPoseAsTheTestSays) {
  const TPoseCase& c = GetParam();
  Body pose = TPose();
  c.change(pose);
  StartOnHand();
  int enters = 0, exits = 0;
  auto onEnter = driver->OnTPoseEnter.Connect([&] { ++enters; });
  auto onExit = driver->OnTPoseExit.Connect([&] { ++exits; });

  // Coming from arms down, the pose enters exactly when it counts.
  Show(ArmsDown());
  Show(pose);
  EXPECT_EQ(enters, c.counts ? 1 : 0);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(log.HasInfo("Entered TPose"), c.counts);

  // Coming from the T-pose, it leaves exactly when it does not count, and only once.
  Show(TPose());
  EXPECT_EQ(enters, 1);
  Show(pose);
  Show(pose);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, c.counts ? 0 : 1);
  EXPECT_EQ(log.HasInfo("Exited TPose"), !c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, TPoseThreadTest,
    ::testing::Values(
        TPoseCase{"TheTPoseItself", [](Body&) {}, true},
        // Reach: strictly more than one shoulder width beyond the shoulder.
        TPoseCase{"RightWristExactlyOneShoulderWidthOut", [](Body& b) { b.rightWrist.x = 0.125f; }, false},
        TPoseCase{"RightWristJustBeyondOneShoulderWidth", [](Body& b) { b.rightWrist.x = 0.12f; }, true},
        TPoseCase{"LeftWristExactlyOneShoulderWidthOut", [](Body& b) { b.leftWrist.x = 0.875f; }, false},
        TPoseCase{"LeftWristJustBeyondOneShoulderWidth", [](Body& b) { b.leftWrist.x = 0.88f; }, true},
        TPoseCase{"WiderShouldersAskForALongerReach",
                  [](Body& b) {
                    b.rightShoulder.x = 0.3f;
                    b.leftShoulder.x = 0.7f;
                  },
                  false},
        TPoseCase{"NarrowerShouldersMakeDoWithAShorterReach",
                  [](Body& b) {
                    b.rightShoulder.x = 0.4375f;
                    b.leftShoulder.x = 0.5625f;
                    b.rightElbow.x = 0.375f;
                    b.leftElbow.x = 0.625f;
                    b.rightWrist.x = 0.3f;
                    b.leftWrist.x = 0.7f;
                  },
                  true},
        // Level: each arm's summed deviation from its mean height below 0.2 of the torso height.
        TPoseCase{"RightWristLowJustWithinTheTolerance", [](Body& b) { b.rightWrist.y += kWithin; }, true},
        TPoseCase{"RightWristLowJustBeyondTheTolerance", [](Body& b) { b.rightWrist.y += kBeyond; }, false},
        TPoseCase{"LeftWristHighJustWithinTheTolerance", [](Body& b) { b.leftWrist.y -= kWithin; }, true},
        TPoseCase{"LeftWristHighJustBeyondTheTolerance", [](Body& b) { b.leftWrist.y -= kBeyond; }, false},
        TPoseCase{"RightElbowDroppedJustBeyondTheTolerance", [](Body& b) { b.rightElbow.y += kBeyond; }, false},
        TPoseCase{"AShorterTorsoNarrowsTheTolerance",
                  [](Body& b) {
                    b.rightWrist.y += kWithin;
                    b.rightHip.y = b.leftHip.y = 0.7f;
                  },
                  false},
        TPoseCase{"OneArmLowered",
                  [](Body& b) {
                    b.leftElbow = {0.625f, 0.4f};
                    b.leftWrist = {0.625f, 0.55f};
                  },
                  false},
        TPoseCase{"ANotANumberFailsTheTest", [](Body& b) { b.rightWrist.y = std::numeric_limits<float>::quiet_NaN(); },
                  false}),
    [](const ::testing::TestParamInfo<TPoseCase>& param) { return std::string(param.param.name); });

// The generated feed end to end: the "tpose" script raises the arms from 1 s to 1.5 s of the run,
// holds them to 4.5 s and lowers them by 5 s.
class TPoseScriptThreadTest : public PoseScene {
 protected:
  TPoseScriptThreadTest() {
    // Notes the run time of every image list the generator makes, to tell which one an event came
    // with (the feed calls this on its thread).
    source = std::make_shared<FunctionSource>([this](std::int64_t t) {
      platform::PoseResult r = generator->ResultAt(t);
      std::lock_guard lock(mutex);
      madeAt[r.landmarks.get()] = static_cast<double>(t) / 1e6;
      return r;
    });
  }

  // The run time of the image list the driver last took.
  double RunTimeOfCurrentList() {
    std::lock_guard lock(mutex);
    auto it = madeAt.find(solution->CurrentTracking().get());
    return it == madeAt.end() ? -1 : it->second;
  }

  std::mutex mutex;
  std::map<const platform::NormalizedLandmarkList*, double> madeAt;
};

TEST_F(TPoseScriptThreadTest, TheScriptEntersOnceAsTheArmsRiseAndExitsOnceAsTheyFall) {
  StartTracking();
  std::vector<double> enters, exits;
  auto onEnter = control->OnTPoseEnter().Connect([&] { enters.push_back(RunTimeOfCurrentList()); });
  auto onExit = control->OnTPoseExit().Connect([&] { exits.push_back(RunTimeOfCurrentList()); });
  player.StepSeconds(6.0);
  ASSERT_EQ(enters.size(), 1u);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_GT(enters[0], 1.0);
  EXPECT_LT(enters[0], 1.5);
  EXPECT_GT(exits[0], 4.5);
  EXPECT_LT(exits[0], 5.0);
}

TEST_F(TPoseScriptThreadTest, StoppingInATPoseLeavesItOnceAndARestartEntersAfresh) {
  StartTracking();
  int enters = 0, exits = 0;
  auto onEnter = control->OnTPoseEnter().Connect([&] { ++enters; });
  auto onExit = control->OnTPoseExit().Connect([&] { ++exits; });
  player.StepSeconds(2.5);
  ASSERT_EQ(enters, 1);
  control->StopAI();
  EXPECT_EQ(exits, 1);
  // The person still holds the pose when tracking starts again.
  platform::PoseKeyframe held;
  held.rightArmYaw = 90;
  held.leftArmYaw = -90;
  held.rightArmPitch = held.leftArmPitch = 0;
  feed->Source(std::make_shared<platform::PoseGenerator>(std::vector<platform::PoseKeyframe>{held}, 160.0f / 120.0f));
  auto again = control->StartAIAsync();
  Await(again);
  player.Step(3);
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(exits, 1);
  control->StopAI();
  EXPECT_EQ(exits, 2);
}

}  // namespace
}  // namespace pose_tests
