#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace profile_tests {

namespace fs = std::filesystem;

// The folders and preference database of one simulated device, kept across "restarts" of the app
// (fresh players on the same folders) and removed at the end.
struct Device {
  Device() {
    root = fs::temp_directory_path() / ("quor-profiles-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "data");
    fs::create_directories(root / "assets");
  }
  ~Device() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  fs::path Data() const { return root / "data"; }

  fs::path root;
};

// The app folders of a device: fixed folders under its root, which outlive every run on it; the
// assets are the device's own folder unless a test names another (the shipped assets).
class DeviceFolders final : public platform::IAppFolders {
 public:
  explicit DeviceFolders(const Device& device, fs::path assets = {})
      : root_(device.root), assets_(assets.empty() ? device.root / "assets" : std::move(assets)) {}
  fs::path DataFolder() const override { return root_ / "data"; }
  fs::path AssetsFolder() const override { return assets_; }
  fs::path TemporaryFolder() const override { return root_ / "temporary"; }

 private:
  fs::path root_;
  fs::path assets_;
};

// What the home scene holds for the profiles: the profile manager, the progress store, the trophy
// manager with a catalogue of five trophies (ids 1 to 5), and the home page.
struct HomeScene {
  quor::ProfileManager* profiles = nullptr;
  quor::AchievementStringsManager* strings = nullptr;
  quor::AchievementManager* achievements = nullptr;
  quor::MainPageManager* home = nullptr;
};

// One run of the app on a device: a fresh context whose folders and preference store are the
// device's, booted into a home scene; `extra` adds objects to the scene (checkers, views).
class AppRun {
 public:
  explicit AppRun(const Device& device, std::function<void()> extra = {}) {
    platform::Services::Register<platform::IAppFolders>(std::make_shared<DeviceFolders>(device));
    prefs = std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite");
    platform::Services::Register<platform::IPreferenceStore>(prefs);
    engine::SceneList scenes;
    scenes.Add("home", [this, extra](const engine::Scene&) {
      auto& managers = engine::CreateObject("Managers");
      scene.profiles = &managers.AddComponent<quor::ProfileManager>();
      scene.strings = &managers.AddComponent<quor::AchievementStringsManager>();
      scene.achievements = &managers.AddComponent<quor::AchievementManager>([](quor::AchievementManager& m) {
        for (std::uint32_t id = 1; id <= 5; ++id) m.fields.Achievements.push_back({id, nullptr});
        m.fields.popupDuration = 2.0f;
        m.fields.popupQueueDelay = 0.5f;
      });
      scene.home = &engine::CreateObject("Home").AddComponent<quor::MainPageManager>();
      if (extra) extra();
    });
    player.Boot(std::move(scenes));
    player.Step();  // start-up: the profile list is read
  }

  engine::TestPlayer player;
  std::shared_ptr<platform::SqlitePreferenceStore> prefs;
  HomeScene scene;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A profile saved under a fixed id, as one made at that second.
inline std::shared_ptr<quor::Profile> Saved(quor::ProfileManager& manager, const std::string& id,
                                            const std::string& name, const std::string& icon = "3") {
  auto profile = std::make_shared<quor::Profile>(name, icon);
  profile->Id(id);
  manager.SaveProfile(profile);
  return profile;
}

}  // namespace profile_tests
