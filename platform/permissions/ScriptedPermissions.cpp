/*
 * Plays the permission system from a script: answers set beforehand decide each request, and
 * grants are remembered for later queries. Both kinds of request count a prompt and log the
 * permissions asked for.
 */
#include "platform/permissions/ScriptedPermissions.h"

#include "platform/MainThread.h"

namespace platform {

ScriptedPermissions::ScriptedPermissions(int sdkLevel, std::string operatingSystem, bool editor)
    : sdkLevel_(sdkLevel), operatingSystem_(std::move(operatingSystem)), editor_(editor) {}

void ScriptedPermissions::SetGranted(const std::string& permission, bool granted) { granted_[permission] = granted; }

void ScriptedPermissions::SetAnswer(const std::string& permission, Answer answer) { answers_[permission] = answer; }

ScriptedPermissions::Answer ScriptedPermissions::AnswerFor(const std::string& permission) const {
  auto it = answers_.find(permission);
  // A permission without a scripted answer is granted.
  return it == answers_.end() ? Answer::Grant : it->second;
}

bool ScriptedPermissions::HasUserAuthorizedPermission(const std::string& permission) const {
  auto it = granted_.find(permission);
  return it != granted_.end() && it->second;
}

PermissionAnswer ScriptedPermissions::RequestUserPermission(const std::string& permission) {
  ++prompts_;
  asked_.push_back(permission);
  switch (AnswerFor(permission)) {
    case Answer::Grant: granted_[permission] = true; return PermissionAnswer::Granted;
    // A plain denial reports that asking again is possible, a final one does not. Neither
    // withdraws a grant made earlier.
    case Answer::Deny: return PermissionAnswer::AskAgain;
    case Answer::DenyForGood: return PermissionAnswer::Denied;
  }
  return PermissionAnswer::Denied;
}

void ScriptedPermissions::RequestUserPermissions(const std::vector<std::string>& permissions, Callbacks callbacks) {
  // One prompt per call, however many permissions it lists.
  ++prompts_;
  std::vector<std::pair<std::string, Answer>> answers;
  for (const auto& p : permissions) {
    asked_.push_back(p);
    Answer a = AnswerFor(p);
    // Recorded at once, so a query made before the callback runs already sees the grant.
    if (a == Answer::Grant) granted_[p] = true;
    answers.emplace_back(p, a);
  }
  // The prompt answers after the call has returned, one callback per permission.
  RunLater(0, [answers, callbacks] {
    // Works on copies of the answers and callbacks, so changing the script or destroying this
    // object meanwhile does not affect it.
    for (const auto& [permission, answer] : answers) {
      const auto& cb = answer == Answer::Grant  ? callbacks.granted
                       : answer == Answer::Deny ? callbacks.denied
                                                : callbacks.deniedAndDontAskAgain;
      if (cb) cb(permission);
    }
  });
}

}  // namespace platform
