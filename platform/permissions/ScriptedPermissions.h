#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/permissions/IRuntimePermissions.h"

namespace platform {

// Runtime permissions whose answers are set beforehand: the desktop grants everything (or what its
// settings say), tests script grants, refusals and refusals for good.
class ScriptedPermissions final : public IRuntimePermissions {
 public:
  // What the user answers when a permission is asked for.
  enum class Answer { Grant, Deny, DenyForGood };

  ScriptedPermissions() = default;
  ScriptedPermissions(int sdkLevel, std::string operatingSystem, bool editor = false);

  // Marks a permission as already granted (or not).
  void SetGranted(const std::string& permission, bool granted);
  // The answer to the next prompts for this permission (Grant by default).
  void SetAnswer(const std::string& permission, Answer answer);
  void SetSdkLevel(int level) { sdkLevel_ = level; }
  void SetOperatingSystem(std::string text) { operatingSystem_ = std::move(text); }

  // Every permission asked for so far, in order, once per prompt.
  const std::vector<std::string>& Asked() const { return asked_; }
  int Prompts() const { return prompts_; }

  bool IsEditor() const override { return editor_; }
  bool HasUserAuthorizedPermission(const std::string& permission) const override;
  PermissionAnswer RequestUserPermission(const std::string& permission) override;
  void RequestUserPermissions(const std::vector<std::string>& permissions, Callbacks callbacks) override;
  int SdkLevel() const override { return sdkLevel_; }
  std::string OperatingSystem() const override { return operatingSystem_; }

 private:
  Answer AnswerFor(const std::string& permission) const;

  std::map<std::string, bool> granted_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> asked_;
  int prompts_ = 0;
  int sdkLevel_ = 31;
  std::string operatingSystem_ = "Android OS 12 / API-31 (desktop simulation)";
  bool editor_ = false;
};

}  // namespace platform
