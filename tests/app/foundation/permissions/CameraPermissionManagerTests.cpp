/*
 * Checks the camera object, which handles both camera and microphone requests, and the separate
 * microphone object. The camera object keeps one pending request for each permission but a single
 * remembered refusal for good for both, and it directs an answer by the permission name it
 * carries. The microphone object asks for the same Android permission but remembers refusals on
 * its own. As a request starts, an existing grant is looked at before a remembered refusal, and a
 * prompt is shown only if neither settles it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/foundation/permissions/AndroidCameraPermissionManager.h"
#include "app/foundation/permissions/CameraPermissionManager.h"
#include "app/foundation/permissions/MicrophonePermissionManager.h"
#include "app/foundation/permissions/PermissionTestSupport.h"

using namespace permission_tests;
using quor::AndroidCameraPermissionManager;
using quor::CameraPermissionManager;
using quor::MicrophonePermissionManager;
using quor::PermissionResult;
using Answer = platform::ScriptedPermissions::Answer;
using Kind = HeldPermissions::Kind;

namespace {
const std::string kCamera = "android.permission.CAMERA";
const std::string kMicrophone = "android.permission.RECORD_AUDIO";
}  // namespace

class CameraPermissions : public PermissionFixture {};

TEST_F(CameraPermissions, AskForTheCameraAndTheMicrophoneByTheirOwnNames) {
  auto& manager = CameraPermissionManager::Instance();
  EXPECT_FALSE(manager.HasCameraPermission());
  EXPECT_FALSE(manager.HasMicrophonePermission());

  EXPECT_EQ(Await(manager.RequestCameraPermission()), PermissionResult::SUCCESS);
  // Asked() gathers the names over all prompts so far, so the later check expects the camera first
  // and the microphone after it.
  EXPECT_EQ(scripted->Asked(), std::vector<std::string>{kCamera});
  EXPECT_TRUE(manager.HasCameraPermission());
  EXPECT_FALSE(manager.HasMicrophonePermission());

  EXPECT_EQ(Await(manager.RequestMicrophonePermission()), PermissionResult::SUCCESS);
  EXPECT_EQ(scripted->Asked(), (std::vector<std::string>{kCamera, kMicrophone}));
  EXPECT_TRUE(manager.HasMicrophonePermission());

  // Granted permissions answer at once, with no prompt.
  auto again = manager.RequestCameraPermission();
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result(), PermissionResult::SUCCESS);
  // Three requests made two prompts, one for each permission; the repeated camera request added
  // none.
  EXPECT_EQ(scripted->Prompts(), 2);
}

TEST_F(CameraPermissions, APlainRefusalIsDeniedAndTheNextRequestPromptsAgain) {
  auto& manager = CameraPermissionManager::Instance();
  scripted->SetAnswer(kCamera, Answer::Deny);
  EXPECT_EQ(Await(manager.RequestCameraPermission()), PermissionResult::DENIED);
  // The second request gets the same scripted answer, so only the prompt count below proves that
  // it asked again.
  EXPECT_EQ(Await(manager.RequestCameraPermission()), PermissionResult::DENIED);
  EXPECT_EQ(scripted->Prompts(), 2);
}

TEST_F(CameraPermissions, ARefusalForGoodOfEitherStopsThePromptsOfBothUnlessAlreadyGranted) {
  struct Case {
    std::string refused, other;
  };
  // Both directions are run, as either permission may be the one that sets the refusal the two
  // share.
  for (const Case& c : {Case{kMicrophone, kCamera}, Case{kCamera, kMicrophone}}) {
    engine::TestPlayer fresh;
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    auto& manager = CameraPermissionManager::Instance();
    auto request = [&](const std::string& which) {
      return which == kCamera ? manager.RequestCameraPermission() : manager.RequestMicrophonePermission();
    };
    // Steps the player of this round. EXPECT is used because a gtest ASSERT cannot return from a
    // lambda that yields a value. If the task does not finish, -1 is returned in place of a
    // result, so the comparison at the call fails and the pending task is not read.
    auto settle = [&](engine::Task<PermissionResult> task) {
      EXPECT_TRUE(fresh.StepUntil([&] { return task.IsCompleted(); }, 10)) << c.refused;
      return task.IsCompleted() ? task.Result() : static_cast<PermissionResult>(-1);
    };

    permissions->SetAnswer(c.refused, Answer::DenyForGood);
    EXPECT_EQ(settle(request(c.refused)), PermissionResult::PERMANENTLY_DENIED) << c.refused;

    // This permission was not asked for and not refused. It is turned down only because the other
    // one was refused for good.
    auto other = request(c.other);
    EXPECT_TRUE(other.IsCompleted()) << c.refused;  // at once
    EXPECT_EQ(other.Result(), PermissionResult::PERMANENTLY_DENIED) << c.refused;
    EXPECT_EQ(permissions->Prompts(), 1) << c.refused;

    // Granting in the system settings makes the outer check answer before the flag counts.
    permissions->SetGranted(c.other, true);
    EXPECT_EQ(settle(request(c.other)), PermissionResult::SUCCESS) << c.refused;
    // The grant covers only the other permission. This one is still not granted, so the remembered
    // refusal still answers for it, and the prompt count stays at 1.
    EXPECT_EQ(settle(request(c.refused)), PermissionResult::PERMANENTLY_DENIED) << c.refused;
    EXPECT_EQ(permissions->Prompts(), 1) << c.refused;
  }
}

// The name only has to contain "camera", with case ignored, so a longer vendor name matches too.
// "CAM" is too short to contain it, and an empty name does not match either.
TEST(CameraPermissionRoute, GoesToTheCameraForEveryNameThatContainsCameraInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"android.permission.CAMERA", true},
      {"android.permission.camera", true},
      {"com.vendor.permission.CaMeRa_EXTRA", true},
      {"android.permission.RECORD_AUDIO", false},
      {"android.permission.CAM", false},
      {"", false},
  };
  for (const auto& [name, camera] : cases) EXPECT_EQ(AndroidCameraPermissionManager::IsCamera(name), camera) << name;
}

TEST_F(CameraPermissions, RouteEachAnswerByTheNameItReports) {
  auto& phone = Hold();
  auto& manager = CameraPermissionManager::Instance();
  // Both requests are left pending together, so a misdirected answer would complete the wrong
  // task.
  auto camera = manager.RequestCameraPermission();
  auto microphone = manager.RequestMicrophonePermission();
  ASSERT_EQ(phone.prompts.size(), 2u);
  EXPECT_EQ(phone.prompts[0].permissions, std::vector<std::string>{kCamera});
  EXPECT_EQ(phone.prompts[1].permissions, std::vector<std::string>{kMicrophone});

  // The callback set is shared: an answer goes where its name points, whichever prompt carried it.
  phone.Answer(0, "android.permission.RECORD_AUDIO", Kind::Denied);
  EXPECT_FALSE(camera.IsCompleted());
  ASSERT_TRUE(microphone.IsCompleted());
  EXPECT_EQ(microphone.Result(), PermissionResult::DENIED);

  // Prompt 1 was the microphone's, and the name is in mixed case. It still contains "camera" once
  // case is ignored, so it completes the camera request.
  phone.Answer(1, "Android.Permission.Camera", Kind::Granted);
  ASSERT_TRUE(camera.IsCompleted());
  EXPECT_EQ(camera.Result(), PermissionResult::SUCCESS);
}

// An answer counts only while a request for its permission is pending. The first one completes
// that request, so later answers find nothing to settle and must not mark the permissions as
// refused for good.
TEST_F(CameraPermissions, IgnoreAnswersWithNoPendingRequestAndKeepOnlyTheFirstAnswer) {
  auto& phone = Hold();
  auto& manager = CameraPermissionManager::Instance();
  auto camera = manager.RequestCameraPermission();
  phone.Answer(0, kMicrophone, Kind::DeniedForGood);  // nothing asked for the microphone
  EXPECT_FALSE(camera.IsCompleted());
  phone.Answer(0, kCamera, Kind::Denied);
  phone.Answer(0, kCamera, Kind::DeniedForGood);  // too late for this request, and ignored
  ASSERT_TRUE(camera.IsCompleted());
  EXPECT_EQ(camera.Result(), PermissionResult::DENIED);

  // Neither stray refusal for good set the shared flag.
  auto microphone = manager.RequestMicrophonePermission();
  // Had either stray refusal been remembered, this request would have completed at once and the
  // prompt count would still be 1.
  EXPECT_FALSE(microphone.IsCompleted());
  EXPECT_EQ(phone.prompts.size(), 2u);
}

TEST_F(CameraPermissions, ASecondRequestWhileOneIsPendingJoinsItsPromptAndBothCallersGetItsOutcome) {
  auto& manager = CameraPermissionManager::Instance();
  scripted->SetAnswer(kCamera, Answer::DenyForGood);
  auto first = manager.RequestCameraPermission();
  auto second = manager.RequestCameraPermission();
  // This has to be requested before the camera's answer arrives. Afterwards the shared refusal for
  // good would answer it without a prompt.
  auto microphone = manager.RequestMicrophonePermission();  // a different permission has its own prompt
  // Three requests give two prompts: one that both camera callers wait on and one for the
  // microphone.
  EXPECT_EQ(scripted->Prompts(), 2);
  EXPECT_EQ(Await(first), PermissionResult::PERMANENTLY_DENIED);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result(), PermissionResult::PERMANENTLY_DENIED);
  // The camera's refusal for good does not change the outcome of a microphone prompt that is
  // already out.
  EXPECT_EQ(Await(microphone), PermissionResult::SUCCESS);
}

// The separate microphone object and the camera object both ask for RECORD_AUDIO. The tests check
// that a refusal for good remembered by one does not silence the other.
class MicrophonePermissions : public PermissionFixture {};

TEST_F(MicrophonePermissions, AskForRecordAudioWithARefusedForGoodFlagOfTheirOwn) {
  auto& camera = CameraPermissionManager::Instance();
  auto& microphone = MicrophonePermissionManager::Instance();
  EXPECT_FALSE(microphone.HasMicrophonePermission());

  // A refusal for good seen by the camera object does not stop the stand-alone microphone object.
  scripted->SetAnswer(kCamera, Answer::DenyForGood);
  EXPECT_EQ(Await(camera.RequestCameraPermission()), PermissionResult::PERMANENTLY_DENIED);
  scripted->SetAnswer(kMicrophone, Answer::Deny);
  // DENIED shows that a real prompt was answered. A refusal taken over from the camera object
  // would have given PERMANENTLY_DENIED.
  EXPECT_EQ(Await(microphone.RequestMicrophonePermission()), PermissionResult::DENIED);
  EXPECT_EQ(scripted->Asked(), (std::vector<std::string>{kCamera, kMicrophone}));

  // Its own refusal for good stops its later prompts.
  scripted->SetAnswer(kMicrophone, Answer::DenyForGood);
  EXPECT_EQ(Await(microphone.RequestMicrophonePermission()), PermissionResult::PERMANENTLY_DENIED);
  auto later = microphone.RequestMicrophonePermission();
  EXPECT_TRUE(later.IsCompleted());
  EXPECT_EQ(later.Result(), PermissionResult::PERMANENTLY_DENIED);
  // The three prompts are the camera's, the plainly refused one and the one refused for good; the
  // later request added none.
  EXPECT_EQ(scripted->Prompts(), 3);

  scripted->SetGranted(kMicrophone, true);
  EXPECT_TRUE(microphone.HasMicrophonePermission());
  // A grant made outside the prompt wins over the remembered refusal here too.
  EXPECT_EQ(Await(microphone.RequestMicrophonePermission()), PermissionResult::SUCCESS);
}

TEST_F(MicrophonePermissions, ARefusalForGoodOfTheStandAloneObjectLeavesTheCameraObjectAsking) {
  scripted->SetAnswer(kMicrophone, Answer::DenyForGood);
  EXPECT_EQ(Await(MicrophonePermissionManager::Instance().RequestMicrophonePermission()),
            PermissionResult::PERMANENTLY_DENIED);
  auto viaCamera = CameraPermissionManager::Instance().RequestMicrophonePermission();
  // The final result is the same with or without a shared refusal, because the scripted answer
  // still refuses for good. The pending task and the second prompt are what tell the two apart.
  EXPECT_FALSE(viaCamera.IsCompleted());  // prompts
  EXPECT_EQ(Await(viaCamera), PermissionResult::PERMANENTLY_DENIED);
  EXPECT_EQ(scripted->Prompts(), 2);
}

TEST_F(MicrophonePermissions, ASecondRequestWhileOneIsPendingJoinsItsPrompt) {
  auto& microphone = MicrophonePermissionManager::Instance();
  auto first = microphone.RequestMicrophonePermission();
  auto second = microphone.RequestMicrophonePermission();
  EXPECT_EQ(scripted->Prompts(), 1);
  EXPECT_EQ(Await(first), PermissionResult::SUCCESS);
  // One answer finishes both tasks, so the first needs no steps of its own.
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result(), PermissionResult::SUCCESS);
}
