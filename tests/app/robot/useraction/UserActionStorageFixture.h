#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "app/robot/useraction/UserAction.h"
#include "app/robot/useraction/UserActionManager.h"
#include "engine/scene/World.h"
#include "tests/app/foundation/profile/ProfileFixture.h"
#include "tests/support/LogWatcher.h"

namespace useraction_tests {

namespace fs = std::filesystem;

// An action of `samples` samples at 30 per second whose arms sweep, stored under a fixed id, with one
// wheel move; every list holds the same number of samples.
inline quor::UserAction Recorded(const std::string& id, std::optional<std::string> name, int samples = 30) {
  auto list = [samples](float phase) {
    auto l = std::make_shared<quor::TimedLandmarkList>();
    for (int i = 0; i < samples; ++i) {
      const float t = static_cast<float>(i) / 30.0f;
      l->emplace_back(std::make_shared<quor::StrippedVector3>(std::sin(t + phase), std::cos(t + phase), phase), t);
    }
    return l;
  };
  quor::UserAction action(list(0), list(1), list(2), list(3), list(4), list(5), list(6), list(7), list(8), list(9));
  action.Id(id);
  action.Name(std::move(name));
  action.RotationList(std::make_shared<quor::RobotRotationList>(quor::RobotRotationList{{0.2f, 0.6f, 1, true}}));
  return action;
}

// What the scene builder of a storage run fills in; a base constructed before the run's own base, so
// that nothing initialises it again after the scene is built.
struct StorageSlots {
  quor::UserActionManager* storage = nullptr;
  std::unique_ptr<testing_support::LogWatcher> log;
};

// One run of the app on a device whose robot object holds the user-action storage.
class StorageRun : public StorageSlots, public profile_tests::AppRun {
 public:
  // `watchLog` starts a log watcher inside the new context before the storage starts, so that the
  // start-up clean-up's lines are seen.
  explicit StorageRun(const profile_tests::Device& device, bool watchLog = false)
      : AppRun(device, [this, watchLog] {
          if (watchLog) log = std::make_unique<testing_support::LogWatcher>();
          storage = &engine::CreateObject("Robot").AddComponent<quor::UserActionManager>();
        }) {}

  // Stores one action per id, each named "n" and its id.
  void SaveNamed(std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
      auto action = Recorded(id, std::string("n") + id);
      storage->SaveUserAction(action);
    }
  }

  // Signs a saved profile in, as the profile screens do.
  void SignIn(const std::string& id) {
    profile_tests::Saved(*scene.profiles, id, "Ada");
    scene.profiles->LoadProfile(id);
  }
};

inline fs::path Shared(const profile_tests::Device& device) { return device.Data() / "UserActions"; }

}  // namespace useraction_tests
