#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/profile/ProfileManager.h"
#include "engine/core/Exceptions.h"
#include "tests/app/robot/mirroring/MirroringFixture.h"

namespace mirroring_tests {
namespace {

namespace fs = std::filesystem;

class Recording : public MirroringScene {
 protected:
  // The arrivals of the frames after `from` up to `to`: the samples a recording made between them holds.
  std::vector<Arrival> ArrivalsBetween(double from, double to) const {
    std::vector<Arrival> out;
    for (const auto& a : arrivalLog)
      if (a.time > from && a.time <= to) out.push_back(a);
    return out;
  }

  // The stored lists in their stored order.
  static std::vector<quor::UserAction::LandmarkListPtr> Lists(const quor::UserAction& a) {
    return {a.RightHipLandmarks(),   a.LeftHipLandmarks(),   a.RightShoulderLandmarks(), a.LeftShoulderLandmarks(),
            a.RightElbowLandmarks(), a.LeftElbowLandmarks(), a.RightWristLandmarks(),    a.LeftWristLandmarks(),
            a.RightHipLandmarks2D(), a.LeftHipLandmarks2D()};
  }

  // Checks that the stored action holds exactly these arrivals, crosswise (each Right list the
  // tracker's left-side landmark), at their times on the recording's clock.
  void ExpectSamples(const quor::UserAction& action, const std::vector<Arrival>& expected, double from) {
    const auto lists = Lists(action);
    for (std::size_t i = 0; i < lists.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(lists[i]);
      ASSERT_EQ(lists[i]->size(), expected.size());
      for (std::size_t j = 0; j < expected.size(); ++j) {
        EXPECT_EQ(*(*lists[i])[j].Landmark(), expected[j].samples[i ^ 1u]) << j;
        EXPECT_NEAR((*lists[i])[j].Time(), expected[j].time - from, 1e-3) << j;
      }
    }
  }
};

class RecordingIn : public Recording, public testing::WithParamInterface<bool> {};

// Mirroring runs for a while before the recording starts, as in the mirroring scene; the user turns
// during the recording. The action is stored nameless in the shared folder or in the signed-in
// profile's, and its wheel move is moved onto the recording's clock.
TEST_P(RecordingIn, ARecordingIsStoredWithItsWheelMovesInTheCurrentFolderAndReadsBackAsRecorded) {
  const bool signedIn = GetParam();
  auto* profiles = &engine::CreateObject("Profiles").AddComponent<quor::ProfileManager>();
  Start(platform::PoseGenerator::Script("turn"));
  if (signedIn) {
    auto profile = std::make_shared<quor::Profile>("Ada", "3");
    profile->Id("1700000001");
    profiles->CurrentProfile(profile);
  }
  controller->StartMirroring();
  Run(0.5);
  const double from = Now();
  controller->StartRecording();
  EXPECT_TRUE(controller->Recording());
  EXPECT_TRUE(log.HasInfo("Recording started"));
  Run(3.5);
  const double to = Now();
  const std::string id = controller->StopRecording();
  EXPECT_FALSE(controller->Recording());
  EXPECT_TRUE(controller->Mirroring());
  EXPECT_TRUE(log.HasInfo("Recording stopped"));

  const fs::path folder = folders->DataFolder() / "UserActions" / (signedIn ? "1700000001" : "");
  EXPECT_TRUE(fs::exists(folder / (id + ".quor")));
  const auto index = storage->RetrieveUserActions();
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].Id(), id);
  EXPECT_FALSE(index[0].Name().has_value());

  auto action = controller->GetUserAction(id);
  ASSERT_TRUE(action);
  const auto expected = ArrivalsBetween(from, to);
  ASSERT_GT(expected.size(), 90u);
  ExpectSamples(*action, expected, from);
  EXPECT_GT(action->StartTime(), 0.0f);
  EXPECT_LT(action->StartTime(), 0.05f);
  EXPECT_FLOAT_EQ(action->EndTime(), action->RightHipLandmarks()->back().Time());
  EXPECT_FLOAT_EQ(action->Duration(), action->EndTime() - action->StartTime());
  EXPECT_FALSE(action->Mirrored());

  ASSERT_EQ(mirror->LiveRotations().size(), 1u);
  const quor::RobotRotation live = mirror->LiveRotations()[0];
  ASSERT_TRUE(action->RotationList());
  ASSERT_EQ(action->RotationList()->size(), 1u);
  const quor::RobotRotation stored = (*action->RotationList())[0];
  const float shift = mirror->LiveStartTime() - recorder->StartTime();
  EXPECT_NEAR(shift, -0.5f, 0.05f);
  EXPECT_FLOAT_EQ(stored.TimeStampBegin, live.TimeStampBegin + shift);
  EXPECT_FLOAT_EQ(stored.TimeStampEnd, live.TimeStampEnd + shift);
  EXPECT_EQ(stored.Direction, live.Direction);
  EXPECT_TRUE(stored.Rotation);
}

INSTANTIATE_TEST_SUITE_P(SharedOrProfileFolder, RecordingIn, testing::Bool());

// Two recordings that end within one second get ids of their own; each holds only its own samples
// and starts near time 0; the mirror choice of the moment is stored with each.
TEST_F(Recording, TwoRecordingsInARowHoldOnlyTheirOwnSamplesEachFromNearZero) {
  Start(platform::PoseGenerator::Script("tpose"));
  controller->StartMirroring();
  const double first = Now();
  controller->StartRecording();
  Run(0.5);
  const double between = Now();
  const std::string a = controller->StopRecording();
  controller->MirrorMovement(true);
  controller->StartRecording();
  Run(0.5);
  const double last = Now();
  const std::string b = controller->StopRecording();
  EXPECT_NE(a, b);
  auto one = controller->GetUserAction(a);
  auto two = controller->GetUserAction(b);
  ASSERT_TRUE(one && two);
  ExpectSamples(*one, ArrivalsBetween(first, between), first);
  ExpectSamples(*two, ArrivalsBetween(between, last), between);
  EXPECT_LT(two->StartTime(), 0.05f);
  EXPECT_FALSE(one->Mirrored());
  EXPECT_TRUE(two->Mirrored());
}

// A recording stopped before any tracking update took a sample cannot become an action: the error
// reaches the caller, the session ends and nothing is stored; the next recording works.
TEST_F(Recording, ARecordingWithoutSamplesEndsWithAnErrorAndStoresNothing) {
  Start(platform::PoseGenerator::Script("tpose"));
  controller->StartMirroring();
  controller->StartRecording();
  EXPECT_THROW(controller->StopRecording(), engine::InvalidOperationException);
  EXPECT_FALSE(controller->Recording());
  EXPECT_TRUE(storage->RetrieveUserActions().empty());
  controller->StartRecording();
  Run(0.3);
  EXPECT_FALSE(controller->StopRecording().empty());
  EXPECT_EQ(storage->RetrieveUserActions().size(), 1u);
}

}  // namespace
}  // namespace mirroring_tests
