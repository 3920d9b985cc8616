#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/permissions/IRuntimePermissions.h"
#include "platform/permissions/ScriptedPermissions.h"

namespace quor {
inline void PrintTo(PermissionResult r, std::ostream* os) {
  static const char* names[] = {"SUCCESS", "DENIED", "PERMANENTLY_DENIED"};
  int i = static_cast<int>(r);
  *os << (i >= 0 && i < 3 ? names[i] : "unfinished");
}
}  // namespace quor

namespace permission_tests {

// Runtime permissions whose prompts stay open until the test answers them, one permission at a
// time and with any reported name, as a phone may.
class HeldPermissions final : public platform::IRuntimePermissions {
 public:
  enum class Kind { Granted, Denied, DeniedForGood };
  struct Prompt {
    std::vector<std::string> permissions;
    Callbacks callbacks;
  };

  explicit HeldPermissions(std::string os = "Android OS 12 / API-31 (test)") : os_(std::move(os)) {}

  std::vector<Prompt> prompts;
  std::set<std::string> granted;

  // Delivers one answer of prompt `index` with the name `reported`.
  void Answer(size_t index, const std::string& reported, Kind kind) {
    const Callbacks& cb = prompts.at(index).callbacks;
    if (kind == Kind::Granted) granted.insert(reported);
    auto& fn = kind == Kind::Granted ? cb.granted : kind == Kind::Denied ? cb.denied : cb.deniedAndDontAskAgain;
    fn(reported);
  }

  bool IsEditor() const override { return false; }
  bool HasUserAuthorizedPermission(const std::string& p) const override { return granted.count(p) != 0; }
  platform::PermissionAnswer RequestUserPermission(const std::string&) override {
    return platform::PermissionAnswer::Denied;
  }
  void RequestUserPermissions(const std::vector<std::string>& permissions, Callbacks callbacks) override {
    prompts.push_back({permissions, std::move(callbacks)});
  }
  int SdkLevel() const override { return 31; }
  std::string OperatingSystem() const override { return os_; }

 private:
  std::string os_;
};

// A fresh runtime context with scripted permissions registered.
class PermissionFixture : public ::testing::Test {
 protected:
  PermissionFixture() { platform::Services::Register<platform::IRuntimePermissions>(scripted); }

  // Replaces the scripted permissions by held ones.
  HeldPermissions& Hold(std::string os = "Android OS 12 / API-31 (test)") {
    held = std::make_shared<HeldPermissions>(std::move(os));
    platform::Services::Register<platform::IRuntimePermissions>(held);
    return *held;
  }

  // Steps frames until the task completes (at most ten) and returns its result.
  quor::PermissionResult Await(const engine::Task<quor::PermissionResult>& task) {
    if (!player.StepUntil([&] { return task.IsCompleted(); }, 10)) {
      ADD_FAILURE() << "the permission request never completed";
      return static_cast<quor::PermissionResult>(-1);
    }
    return task.Result();
  }

  engine::TestPlayer player;
  std::shared_ptr<platform::ScriptedPermissions> scripted = std::make_shared<platform::ScriptedPermissions>();
  std::shared_ptr<HeldPermissions> held;
};

}  // namespace permission_tests
