/*
 * Checks how the Bluetooth permission object picks its permissions from the system description,
 * prompts for them and reports one outcome for the whole prompt. Some tests let scripted answers
 * arrive while the player steps, others hold the prompt and deliver each answer by hand. A request
 * looks at the grants first, then at a remembered refusal for good, then at a prompt already
 * pending, and only then shows a new one. The object and its remembered refusal belong to one
 * player context, so tests that need a clean start make another player and register a service
 * before the first read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/foundation/permissions/AndroidBluetoothPermissionManager.h"
#include "app/foundation/permissions/BluetoothPermissionManager.h"
#include "app/foundation/permissions/PermissionTestSupport.h"

using namespace permission_tests;
using quor::AndroidBluetoothPermissionManager;
using quor::BluetoothPermissionManager;
using quor::PermissionResult;
using Answer = platform::ScriptedPermissions::Answer;

namespace {
const std::string kScan = "android.permission.BLUETOOTH_SCAN";
const std::string kConnect = "android.permission.BLUETOOTH_CONNECT";
const std::string kFine = "android.permission.ACCESS_FINE_LOCATION";
}  // namespace

// The marker is " API-" with its leading space, and the two characters after it are read as a
// number. "API-350" gives "35" and so 35, while "API-3" has one character left and falls back to
// 30. That fallback lies on the side that asks for fine location, since scan and connect start
// above 30. A readable negative such as -1 is returned as it is and does not become 30.
TEST(BluetoothApiLevel, IsReadFromTheTwoCharactersAfterTheApiMarkerAndIs30WhenTheyDoNotRead) {
  struct Case {
    const char* description;
    int level;
  };
  const Case cases[] = {
      {"Android OS 12 / API-31 (SP1A.210812.016/7679548)", 31},
      {"Android OS 11 / API-30 (RP1A.200720.012)", 30},
      {"Android OS 8.1.0 / API-27 (OPM1)", 27},
      {"Android OS 13 / API-33", 33},            // the two characters end the text
      {"Android OS 15 / API-350 (future)", 35},  // only two characters are read
      {"Android OS 12 / API-31 / API-25", 31},   // the first marker counts
      {"", 30},                                  // no description at all
      {"Windows 11  (10.0.22000) 64bit", 30},    // no marker
      {"Android OS 12 /API-31", 30},             // the marker needs its leading space
      {"Android OS 12 / api-31", 30},            // and its capitals
      {"Android OS 12 / API-", 30},              // nothing after it
      {"Android OS 12 / API-3", 30},             // one character after it
      {"Android OS 12 / API-3)", 30},            // a digit and a non-digit
      {"Android OS 12 / API-XY (x)", 30},        // not a number
      {"Android OS 12 / API-  (x)", 30},         // blanks only
      {"Android OS 4 / API-9 (x)", 9},           // a digit and a blank read as the digit
      {"Android OS 4 / API- 9", 9},              // a blank and a digit too
      {"Android OS 12 / API--1", -1},            // a sign and a digit read as a number
  };
  for (const auto& c : cases)
    EXPECT_EQ(AndroidBluetoothPermissionManager::GetAPIVersion(c.description), c.level) << '"' << c.description << '"';
}

// The tests that use the fixture's own service expect scan and connect, so they rely on its
// default description reading as a level above 30.
class BluetoothPermissions : public PermissionFixture {};

TEST_F(BluetoothPermissions, AsksForScanThenConnectAbove30AndForFineLocationOtherwiseInOnePrompt) {
  struct Case {
    const char* description;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"Android OS 12 / API-31 (x)", {kScan, kConnect}},
      {"Android OS 14 / API-34 (x)", {kScan, kConnect}},
      {"Android OS 11 / API-30 (x)", {kFine}},
      {"Android OS 10 / API-29 (x)", {kFine}},
      {"Android OS 12 / API-3", {kFine}},
      {"Linux 6.1 desktop", {kFine}},
  };
  for (const auto& c : cases) {
    engine::TestPlayer fresh;  // a fresh context: the object is made anew with this description
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    // The SDK number says otherwise on purpose: the description decides.
    permissions->SetSdkLevel(c.asked.size() == 2 ? 20 : 33);
    permissions->SetOperatingSystem(c.description);
    // The service has to be registered before Instance() is first read in this context, because
    // making the object without it throws.
    platform::Services::Register<platform::IRuntimePermissions>(permissions);

    auto& manager = BluetoothPermissionManager::Instance();
    EXPECT_FALSE(manager.HasBluetoothPermission()) << c.description;
    auto task = manager.RequestBluetoothPermissionAsync();
    // The assertion ends the test here if the task has not finished, so Result() is not read from
    // a pending task.
    ASSERT_TRUE(fresh.StepUntil([&] { return task.IsCompleted(); }, 10)) << c.description;
    EXPECT_EQ(task.Result(), PermissionResult::SUCCESS) << c.description;
    // The whole list is compared, so the order counts as well: scan comes before connect.
    EXPECT_EQ(permissions->Asked(), c.asked) << c.description;
    EXPECT_EQ(permissions->Prompts(), 1) << c.description;
    EXPECT_TRUE(manager.HasBluetoothPermission()) << c.description;
  }
}

TEST_F(BluetoothPermissions, CountAsGrantedOnlyWhenEveryPermissionOfTheLevelIs) {
  auto& manager = BluetoothPermissionManager::Instance();
  scripted->SetGranted(kScan, true);
  EXPECT_FALSE(manager.HasBluetoothPermission());
  scripted->SetGranted(kFine, true);  // not a permission of this level
  EXPECT_FALSE(manager.HasBluetoothPermission());
  scripted->SetGranted(kConnect, true);
  EXPECT_TRUE(manager.HasBluetoothPermission());

  // Both permissions are held by now, so the request is answered from the grants and does not
  // reach the prompt.
  auto task = manager.RequestBluetoothPermissionAsync();
  EXPECT_TRUE(task.IsCompleted());  // at once, with no prompt
  EXPECT_EQ(task.Result(), PermissionResult::SUCCESS);
  EXPECT_EQ(scripted->Prompts(), 0);
}

// One outcome stands for both answers: a refusal for good outweighs a plain refusal, and a plain
// refusal outweighs a grant. Deny with DenyForGood gives PERMANENTLY_DENIED, and Grant with Deny
// gives DENIED, whichever permission got which answer.
TEST_F(BluetoothPermissions, SucceedOnlyWhenEveryPermissionOfThePromptIsGranted) {
  struct Case {
    Answer scan, connect;
    PermissionResult result;
  };
  const Case cases[] = {
      {Answer::Grant, Answer::Grant, PermissionResult::SUCCESS},
      {Answer::Grant, Answer::Deny, PermissionResult::DENIED},
      {Answer::Deny, Answer::Grant, PermissionResult::DENIED},
      {Answer::Deny, Answer::Deny, PermissionResult::DENIED},
      {Answer::Grant, Answer::DenyForGood, PermissionResult::PERMANENTLY_DENIED},
      {Answer::DenyForGood, Answer::Grant, PermissionResult::PERMANENTLY_DENIED},
      {Answer::Deny, Answer::DenyForGood, PermissionResult::PERMANENTLY_DENIED},
  };
  // The rows have no description, so the index names the one that failed.
  int index = 0;
  for (const auto& c : cases) {
    // Each row needs its own context. A remembered refusal for good from one row would otherwise
    // answer the next one without a prompt.
    engine::TestPlayer fresh;
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    permissions->SetAnswer(kScan, c.scan);
    permissions->SetAnswer(kConnect, c.connect);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    auto task = BluetoothPermissionManager::Instance().RequestBluetoothPermissionAsync();
    EXPECT_FALSE(task.IsCompleted()) << "case " << index;  // the prompt answers later
    ASSERT_TRUE(fresh.StepUntil([&] { return task.IsCompleted(); }, 10)) << "case " << index;
    EXPECT_EQ(task.Result(), c.result) << "case " << index;
    ++index;
  }
}

TEST_F(BluetoothPermissions, WaitForTheLastAnswerOfThePromptAndIgnoreStrayAnswers) {
  auto& phone = Hold();
  // The answers are delivered by hand below, and the task is checked right after each one with no
  // step between.
  auto task = BluetoothPermissionManager::Instance().RequestBluetoothPermissionAsync();
  ASSERT_EQ(phone.prompts.size(), 1u);
  EXPECT_EQ(phone.prompts[0].permissions, (std::vector<std::string>{kScan, kConnect}));

  phone.Answer(0, kScan, HeldPermissions::Kind::Granted);
  EXPECT_FALSE(task.IsCompleted());                              // the first grant does not decide
  phone.Answer(0, kScan, HeldPermissions::Kind::Denied);         // a second answer for scan
  phone.Answer(0, kFine, HeldPermissions::Kind::DeniedForGood);  // one it never asked for
  EXPECT_FALSE(task.IsCompleted());
  // Connect is the last permission still open, so this answer completes the task. The result is
  // DENIED and not PERMANENTLY_DENIED, which shows that the refusal for good of fine location was
  // not counted.
  phone.Answer(0, kConnect, HeldPermissions::Kind::Denied);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), PermissionResult::DENIED);

  // The stray refusal for good set no flag: the next request prompts again.
  auto again = BluetoothPermissionManager::Instance().RequestBluetoothPermissionAsync();
  // A remembered refusal would have completed the second request at once and left the count at 1.
  EXPECT_EQ(phone.prompts.size(), 2u);
  EXPECT_FALSE(again.IsCompleted());
}

TEST_F(BluetoothPermissions, AfterARefusalForGoodNeverPromptAgainButSucceedOnceGrantedInTheSettings) {
  auto& manager = BluetoothPermissionManager::Instance();
  scripted->SetAnswer(kConnect, Answer::DenyForGood);
  // Scan has no answer set and is granted by default, so connect alone decides this outcome.
  EXPECT_EQ(Await(manager.RequestBluetoothPermissionAsync()), PermissionResult::PERMANENTLY_DENIED);
  EXPECT_EQ(scripted->Prompts(), 1);

  scripted->SetAnswer(kConnect, Answer::Grant);  // would grant, but is not asked
  auto second = manager.RequestBluetoothPermissionAsync();
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result(), PermissionResult::PERMANENTLY_DENIED);
  EXPECT_EQ(scripted->Prompts(), 1);

  scripted->SetGranted(kConnect, true);  // the user grants it in the system settings
  // Scan was granted in the first prompt, so connect completes the set. The grants are looked at
  // before the remembered refusal, which is why the request succeeds although that refusal came
  // earlier.
  EXPECT_EQ(Await(manager.RequestBluetoothPermissionAsync()), PermissionResult::SUCCESS);
  EXPECT_EQ(scripted->Prompts(), 1);
}

// Unlike a refusal for good, a plain one leaves nothing behind, so the second request reaches a
// second prompt and its new answer.
TEST_F(BluetoothPermissions, APlainRefusalLetsTheNextRequestPromptAgain) {
  auto& manager = BluetoothPermissionManager::Instance();
  scripted->SetAnswer(kScan, Answer::Deny);
  EXPECT_EQ(Await(manager.RequestBluetoothPermissionAsync()), PermissionResult::DENIED);
  scripted->SetAnswer(kScan, Answer::Grant);
  EXPECT_EQ(Await(manager.RequestBluetoothPermissionAsync()), PermissionResult::SUCCESS);
  EXPECT_EQ(scripted->Prompts(), 2);
}

TEST_F(BluetoothPermissions, ASecondRequestWhileOneIsPendingJoinsItsPromptAndBothCallersGetItsOutcome) {
  auto& manager = BluetoothPermissionManager::Instance();
  scripted->SetAnswer(kScan, Answer::Deny);
  auto first = manager.RequestBluetoothPermissionAsync();
  auto second = manager.RequestBluetoothPermissionAsync();
  EXPECT_EQ(scripted->Prompts(), 1);  // the modal prompt is shown once
  // Only the second task is awaited. The first must be complete by then without further steps,
  // because one answer finishes both.
  EXPECT_EQ(Await(second), PermissionResult::DENIED);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), PermissionResult::DENIED);
}

namespace {
// A caller that asks again as soon as its first request is refused, from inside the continuation.
engine::Task<PermissionResult> AskTwice(int* prompts, platform::ScriptedPermissions* permissions) {
  auto& manager = BluetoothPermissionManager::Instance();
  // What follows runs while the answer is being delivered. The object must have dropped its
  // pending request before it resumes the caller, or the request below would join the prompt that
  // was just answered and get DENIED again.
  PermissionResult first = co_await manager.RequestBluetoothPermissionAsync();
  // Any other outcome ends the coroutine here and leaves the caller's prompt count untouched.
  if (first != PermissionResult::DENIED) co_return first;
  *prompts = permissions->Prompts();
  permissions->SetAnswer("android.permission.BLUETOOTH_SCAN", platform::ScriptedPermissions::Answer::Grant);
  co_return co_await manager.RequestBluetoothPermissionAsync();
}
}  // namespace

TEST_F(BluetoothPermissions, ACallerResumedByTheAnswerCanAskAgainAtOnce) {
  scripted->SetAnswer(kScan, Answer::Deny);
  // The coroutine writes here through a pointer. The variable outlives that write because the task
  // is awaited before the test returns.
  int promptsAtRefusal = 0;
  auto task = AskTwice(&promptsAtRefusal, scripted.get());
  EXPECT_EQ(Await(task), PermissionResult::SUCCESS);
  EXPECT_EQ(promptsAtRefusal, 1);
  EXPECT_EQ(scripted->Prompts(), 2);  // the answered prompt was no longer pending
}

TEST_F(BluetoothPermissions, TheObjectIsMadeOnFirstReadAndEachContextStartsWithItsOwn) {
  auto* first = &BluetoothPermissionManager::Instance();
  EXPECT_EQ(first, &BluetoothPermissionManager::Instance());
  scripted->SetAnswer(kScan, Answer::DenyForGood);
  EXPECT_EQ(Await(first->RequestBluetoothPermissionAsync()), PermissionResult::PERMANENTLY_DENIED);
  {
    // While this player lives, Instance() gives an object of its own. When the block ends, the
    // outer context and its first object are current again, as the last check shows.
    engine::TestPlayer next;
    auto permissions = std::make_shared<platform::ScriptedPermissions>();
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    auto task = BluetoothPermissionManager::Instance().RequestBluetoothPermissionAsync();
    ASSERT_TRUE(next.StepUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_EQ(task.Result(), PermissionResult::SUCCESS);  // no flag carried over
    EXPECT_EQ(permissions->Prompts(), 1);
  }
  EXPECT_EQ(first, &BluetoothPermissionManager::Instance());
}

TEST_F(BluetoothPermissions, NeedTheRuntimePermissionServiceWhenFirstRead) {
  engine::TestPlayer bare;
  // This context has no service registered. The one the fixture set up belongs to the outer
  // context and does not help here.
  EXPECT_THROW(BluetoothPermissionManager::Instance(), engine::InvalidOperationException);
}
