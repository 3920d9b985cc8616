/*
 * Runs the same three tests against the camera class and the microphone class, with a small struct
 * for each that supplies the singleton, the permission string and the two calls. The classes
 * report through their OnPermission signal, and the fixture collects those reports in order of
 * arrival. A test sets up the scripted permissions, makes the call, and then compares the reports
 * and the number of prompts. Checks and requests that are already decided report inside the call,
 * while a prompted request needs frames stepped before its report arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/foundation/permissions/CameraPermissionManager.h"
#include "app/foundation/permissions/NativeCameraPermissions.h"
#include "app/foundation/permissions/NativeMicrophonePermissions.h"
#include "app/foundation/permissions/PermissionTestSupport.h"

using namespace permission_tests;
using Answer = platform::ScriptedPermissions::Answer;

namespace {

// The two older classes differ only in their permission and operation names.
struct CameraKind {
  using Type = quor::NativeCameraPermissions;
  static constexpr const char* permission = "android.permission.CAMERA";
  static void Check() { Type::Instance().CheckCameraPermission(); }
  static void Request() { Type::Instance().RequestCameraPermission(); }
};
struct MicrophoneKind {
  using Type = quor::NativeMicrophonePermissions;
  static constexpr const char* permission = "android.permission.RECORD_AUDIO";
  static void Check() { Type::Instance().CheckMicrophonePermission(); }
  static void Request() { Type::Instance().RequestMicrophonePermission(); }
};

}  // namespace

template <class K>
class NativePermissions : public PermissionFixture {
 protected:
  NativePermissions() {
    connection = K::Type::Instance().OnPermission.Connect([this](typename K::Type* sender, bool granted) {
      EXPECT_EQ(sender, &K::Type::Instance());
      reports.push_back(granted);
    });
  }
  std::vector<bool> reports;
  // Declared after reports, so it is destroyed first and the handler cannot write into a list that
  // is already gone.
  engine::ScopedConnection connection;
};

using Kinds = ::testing::Types<CameraKind, MicrophoneKind>;
TYPED_TEST_SUITE(NativePermissions, Kinds);

TYPED_TEST(NativePermissions, ReportACheckAtOnceWithWhetherThePermissionIsGranted) {
  // Nothing is granted yet, so this check supplies the false in the expected list.
  TypeParam::Check();
  this->scripted->SetGranted(TypeParam::permission, true);
  TypeParam::Check();
  EXPECT_EQ(this->reports, (std::vector<bool>{false, true}));
  EXPECT_EQ(this->scripted->Prompts(), 0);
}

TYPED_TEST(NativePermissions, ReportAGrantedPermissionAtOnceAndAPromptedOneWhenItIsAnswered) {
  this->scripted->SetGranted(TypeParam::permission, true);
  TypeParam::Request();
  EXPECT_EQ(this->reports, std::vector<bool>{true});
  EXPECT_EQ(this->scripted->Prompts(), 0);

  // Taking the grant back forces the second request through a prompt, which the scripted
  // permissions then answer with a grant.
  this->scripted->SetGranted(TypeParam::permission, false);
  TypeParam::Request();
  EXPECT_EQ(this->reports.size(), 1u);  // the prompt answers later, never inside the call
  ASSERT_TRUE(this->player.StepUntil([&] { return this->reports.size() == 2; }, 10));
  EXPECT_TRUE(this->reports[1]);
  // Two requests were made but one name is listed, because the first request found the permission
  // granted and asked nobody.
  EXPECT_EQ(this->scripted->Asked(), std::vector<std::string>{TypeParam::permission});
}

TYPED_TEST(NativePermissions, ReportFalseWithoutAPromptOnceRefusedForGood) {
  this->scripted->SetAnswer(TypeParam::permission, Answer::Deny);
  TypeParam::Request();
  ASSERT_TRUE(this->player.StepUntil([&] { return this->reports.size() == 1; }, 10));
  this->scripted->SetAnswer(TypeParam::permission, Answer::DenyForGood);
  TypeParam::Request();  // a plain refusal asks again
  ASSERT_TRUE(this->player.StepUntil([&] { return this->reports.size() == 2; }, 10));
  EXPECT_EQ(this->scripted->Prompts(), 2);

  TypeParam::Request();
  EXPECT_EQ(this->reports, (std::vector<bool>{false, false, false}));  // the third at once
  EXPECT_EQ(this->scripted->Prompts(), 2);

  // Its flag is its own: the camera object still prompts for the same permission.
  const bool camera = std::string(TypeParam::permission) == "android.permission.CAMERA";
  // This manager handles both permissions, so the method is picked to match the kind under test.
  auto& manager = quor::CameraPermissionManager::Instance();
  auto task = camera ? manager.RequestCameraPermission() : manager.RequestMicrophonePermission();
  EXPECT_EQ(this->scripted->Prompts(), 3);
  EXPECT_EQ(this->Await(task), quor::PermissionResult::PERMANENTLY_DENIED);

  // A grant must win over the remembered refusal, or a user who changed the setting would keep
  // getting false.
  this->scripted->SetGranted(TypeParam::permission, true);  // granted in the system settings
  TypeParam::Request();
  EXPECT_EQ(this->reports.back(), true);
}
