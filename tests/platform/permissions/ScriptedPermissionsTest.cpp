/*
 * Checks the scripted permission prompt, which answers from a table of permission and answer,
 * grants what has no entry, and logs what was asked. A single request returns its answer at once,
 * while a request for several permissions delivers the answers through callbacks on a later player
 * step, so those tests need a TestPlayer. Grants, the list of permissions asked and the prompt
 * count live in the object, and each test or case starts with a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestPlayer.h"
#include "platform/permissions/ScriptedPermissions.h"

using platform::PermissionAnswer;
using platform::ScriptedPermissions;
using Answer = ScriptedPermissions::Answer;

namespace {

constexpr const char* kCamera = "android.permission.CAMERA";
constexpr const char* kMicrophone = "android.permission.RECORD_AUDIO";
constexpr const char* kScan = "android.permission.BLUETOOTH_SCAN";

// Callbacks that write "<answer> <permission>" into a list.
ScriptedPermissions::Callbacks Recording(std::vector<std::string>& answers) {
  // The three are given by position: granted, denied, denied for good. They hold the list by
  // reference, so it must live until the player has delivered the answers.
  return {[&answers](const std::string& p) { answers.push_back("granted " + p); },
          [&answers](const std::string& p) { answers.push_back("denied " + p); },
          [&answers](const std::string& p) { answers.push_back("denied for good " + p); }};
}

}  // namespace

TEST(ScriptedPermissions, StartAtApiLevel31OnTheDesktopSimulationWithNothingGrantedAndNoEditor) {
  ScriptedPermissions permissions;
  EXPECT_EQ(permissions.SdkLevel(), 31);
  EXPECT_EQ(permissions.OperatingSystem(), "Android OS 12 / API-31 (desktop simulation)");
  EXPECT_FALSE(permissions.IsEditor());
  EXPECT_FALSE(permissions.HasUserAuthorizedPermission(kCamera));
  EXPECT_EQ(permissions.Prompts(), 0);

  // The level says 20 and the text says API-29: the two are stored separately and neither is
  // derived from the other, so a test that changes one must set the other as well.
  ScriptedPermissions editor(20, "Android OS 10 / API-29 (x)", /*editor=*/true);
  EXPECT_EQ(editor.SdkLevel(), 20);
  EXPECT_EQ(editor.OperatingSystem(), "Android OS 10 / API-29 (x)");
  EXPECT_TRUE(editor.IsEditor());
  editor.SetSdkLevel(33);
  editor.SetOperatingSystem("Android OS 13 / API-33");
  EXPECT_EQ(editor.SdkLevel(), 33);
  EXPECT_EQ(editor.OperatingSystem(), "Android OS 13 / API-33");
}

TEST(ScriptedPermissions, AnswerAPromptAtOnceAsScriptedAndGrantOnlyWhatWasGranted) {
  struct Case {
    const char* name;
    bool scripted;  // whether an answer is set; Grant is the answer otherwise
    Answer answer;
    PermissionAnswer returned;
    bool grantedAfter;
  };
  // Deny and DenyForGood both leave the permission ungranted; only the returned value tells them
  // apart, AskAgain against Denied.
  const std::vector<Case> cases = {
      {"no script grants", false, Answer::Grant, PermissionAnswer::Granted, true},
      {"grant", true, Answer::Grant, PermissionAnswer::Granted, true},
      {"a refusal lets the app ask again", true, Answer::Deny, PermissionAnswer::AskAgain, false},
      {"a refusal for good is denied", true, Answer::DenyForGood, PermissionAnswer::Denied, false},
  };
  for (const auto& c : cases) {
    // A new object for each case, so that one prompt and one name are the exact totals.
    ScriptedPermissions permissions;
    if (c.scripted) permissions.SetAnswer(kCamera, c.answer);
    EXPECT_EQ(permissions.RequestUserPermission(kCamera), c.returned) << c.name;
    EXPECT_EQ(permissions.HasUserAuthorizedPermission(kCamera), c.grantedAfter) << c.name;
    EXPECT_EQ(permissions.Asked(), std::vector<std::string>{kCamera}) << c.name;
    EXPECT_EQ(permissions.Prompts(), 1) << c.name;
  }
}

TEST(ScriptedPermissions, KeepAGrantOrARevocationSetBeforehand) {
  ScriptedPermissions permissions;
  permissions.SetGranted(kCamera, true);
  EXPECT_TRUE(permissions.HasUserAuthorizedPermission(kCamera));
  // A later call overrides an earlier one, which lets a test take back a permission in the middle
  // of a run.
  permissions.SetGranted(kCamera, false);
  EXPECT_FALSE(permissions.HasUserAuthorizedPermission(kCamera));
  EXPECT_EQ(permissions.Prompts(), 0) << "setting a grant prompts nobody";
}

TEST(ScriptedPermissions, AnswerOnePromptForSeveralPermissionsLaterOnTheMainThreadInTheirOrder) {
  engine::TestPlayer player;
  ScriptedPermissions permissions;
  // The microphone is scripted before the scan permission but requested after it, so the order
  // checked below can only come from the request. The camera has no script and is granted.
  permissions.SetAnswer(kMicrophone, Answer::Deny);
  permissions.SetAnswer(kScan, Answer::DenyForGood);
  std::vector<std::string> answers;
  permissions.RequestUserPermissions({kScan, kCamera, kMicrophone}, Recording(answers));

  EXPECT_TRUE(answers.empty()) << "the prompt answered inside the call";
  EXPECT_EQ(permissions.Prompts(), 1);
  EXPECT_EQ(permissions.Asked(), (std::vector<std::string>{kScan, kCamera, kMicrophone}));
  // The grant already holds when the call returns, although its callback has not run yet; code
  // that polls sees the outcome before code that waits for the answer.
  EXPECT_TRUE(permissions.HasUserAuthorizedPermission(kCamera));

  player.Step();
  EXPECT_EQ(answers,
            (std::vector<std::string>{std::string("denied for good ") + kScan, std::string("granted ") + kCamera,
                                      std::string("denied ") + kMicrophone}));
  EXPECT_FALSE(permissions.HasUserAuthorizedPermission(kMicrophone));
  EXPECT_FALSE(permissions.HasUserAuthorizedPermission(kScan));
}

TEST(ScriptedPermissions, SkipAnAnswerWhoseCallbackIsMissing) {
  engine::TestPlayer player;
  ScriptedPermissions permissions;
  permissions.SetAnswer(kMicrophone, Answer::Deny);
  std::vector<std::string> answers;
  // Only the denied callback is set. The camera is granted and has nobody to tell, so its answer
  // is passed over, and the microphone's answer after it must still arrive.
  ScriptedPermissions::Callbacks callbacks;
  callbacks.denied = [&answers](const std::string& p) { answers.push_back("denied " + p); };
  permissions.RequestUserPermissions({kCamera, kMicrophone}, callbacks);
  player.Step();
  EXPECT_EQ(answers, std::vector<std::string>{std::string("denied ") + kMicrophone});
}
