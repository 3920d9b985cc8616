/*
 * Leaves permission prompts unanswered and checks that each request path gives up after thirty
 * seconds, logs a warning and can prompt again. One parameterised test runs over a table of paths.
 * Held permissions replace the scripted ones, so answers arrive only when the test delivers them,
 * including late ones for a prompt already given up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/foundation/permissions/BluetoothPermissionManager.h"
#include "app/foundation/permissions/CameraPermissionManager.h"
#include "app/foundation/permissions/MicrophonePermissionManager.h"
#include "app/foundation/permissions/PermissionTestSupport.h"
#include "support/LogWatcher.h"

using namespace permission_tests;
using quor::PermissionResult;
using Kind = HeldPermissions::Kind;

namespace {

// One way of asking for a permission through a prompt the test holds.
struct RequestPath {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::function<engine::Task<PermissionResult>()> request;
  // Compared literally with the log, so the order and the comma with a space between two names
  // matter.
  const char* prompted;  // the permissions of the prompt, as the warning names them
  friend void PrintTo(const RequestPath& path, std::ostream* os) { *os << path.name; }
};

// The singletons are fetched inside the lambdas, because this table is built before any fixture
// has set up its runtime.
const RequestPath kPaths[] = {
    {"Bluetooth", [] { return quor::BluetoothPermissionManager::Instance().RequestBluetoothPermissionAsync(); },
     "android.permission.BLUETOOTH_SCAN, android.permission.BLUETOOTH_CONNECT"},
    {"Camera", [] { return quor::CameraPermissionManager::Instance().RequestCameraPermission(); },
     "android.permission.CAMERA"},
    {"MicrophoneOfTheCameraObject",
     [] { return quor::CameraPermissionManager::Instance().RequestMicrophonePermission(); },
     "android.permission.RECORD_AUDIO"},
    {"StandAloneMicrophone", [] { return quor::MicrophonePermissionManager::Instance().RequestMicrophonePermission(); },
     "android.permission.RECORD_AUDIO"},
};

class UnansweredPrompts : public PermissionFixture, public ::testing::WithParamInterface<RequestPath> {
 protected:
  testing_support::LogWatcher log;
};

TEST_P(UnansweredPrompts, AreGivenUpAsDeniedAfterThirtySecondsAndTheNextRequestPromptsAgain) {
  const RequestPath& path = GetParam();
  auto& phone = Hold();
  auto first = path.request();
  // A request made while the prompt is open joins it: there is still one prompt, and both tasks
  // end with its result.
  auto joined = path.request();
  ASSERT_EQ(phone.prompts.size(), 1u);

  // 29.5 s and then 30.5 s in total bracket the limit, so the test does not depend on the exact
  // frame.
  player.StepSeconds(29.5);
  EXPECT_FALSE(first.IsCompleted());
  player.StepSeconds(1);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), PermissionResult::DENIED);
  ASSERT_TRUE(joined.IsCompleted());
  EXPECT_EQ(joined.Result(), PermissionResult::DENIED);
  EXPECT_TRUE(log.HasWarning(std::string("The permission prompt for ") + path.prompted +
                             " got no answer within 30 s; it counts as DENIED"));

  auto next = path.request();
  ASSERT_EQ(phone.prompts.size(), 2u);
  // The given-up prompt's answers still arrive, late: they decide nothing and set no flag.
  for (const auto& p : phone.prompts[0].permissions) phone.Answer(0, p, Kind::DeniedForGood);
  EXPECT_FALSE(next.IsCompleted());
  // The Bluetooth prompt holds two permissions, answered one by one, so completion is checked
  // after the last.
  for (const auto& p : phone.prompts[1].permissions) phone.Answer(1, p, Kind::Granted);
  ASSERT_TRUE(next.IsCompleted());
  EXPECT_EQ(next.Result(), PermissionResult::SUCCESS);

  // A prompt answered in time is never given up afterwards.
  player.StepSeconds(31);
  // The single warning is the first prompt's; 31 s is long enough for a timer left over from the
  // second to have fired.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, UnansweredPrompts, ::testing::ValuesIn(kPaths),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
