/*
 * Base fixture that gives a test its own preference store, app folders and profile manager, and
 * builders for program records. The constructor registers the store and folders as services, so
 * the code under test and the test work on the same objects. SignIn and SignOut then decide which
 * profile is current.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/coding/ProgramData.h"
#include "app/foundation/profile/Profile.h"
#include "app/foundation/profile/ProfileManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/LogWatcher.h"

namespace coding_tests {

// A fresh context with a preference store on a temporary SQLite file, temporary app folders and a
// profile manager that nobody is signed in to.
class CodingStorage : public ::testing::Test {
 protected:
  explicit CodingStorage(double frameSeconds = 0.02) : player(frameSeconds) {
    // The random suffix keeps test processes that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("quor-coding-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    folders = std::make_shared<platform::TemporaryAppFolders>(platform::DesktopAppFolders::BuildTreeAssets());
    platform::Services::Register<platform::IAppFolders>(folders);
    prefs = std::make_shared<platform::SqlitePreferenceStore>(dir / "prefs.sqlite");
    platform::Services::Register<platform::IPreferenceStore>(prefs);
    profiles = &engine::CreateObject("Profiles").AddComponent<quor::ProfileManager>();
  }
  ~CodingStorage() override {
    // This overload reports failure through the code and does not throw, so a directory that
    // cannot be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  // Signs a profile with this id in (none: signs out).
  void SignIn(const std::string& id) {
    auto profile = std::make_shared<quor::Profile>("Tester", "1");
    profile->Id(id);
    profiles->CurrentProfile(profile);
  }
  void SignOut() { profiles->CurrentProfile(nullptr); }

  // Builders of the records tests store and play.
 public:
  // Sets the type alone; the other members keep the defaults of BlockData.
  static std::shared_ptr<quor::BlockData> Block(quor::BlockType type) {
    auto block = std::make_shared<quor::BlockData>();
    block->Type(type);
    return block;
  }
  static std::shared_ptr<quor::ColumnData> Column(std::vector<std::shared_ptr<quor::BlockData>> blocks) {
    auto column = std::make_shared<quor::ColumnData>();
    column->blocks = std::move(blocks);
    return column;
  }
  // Without columns the record is still enough for Delete, which finds programs by name.
  static quor::ProgramData Program(const std::string& name,
                                   std::vector<std::shared_ptr<quor::ColumnData>> columns = {}) {
    quor::ProgramData program;
    program.Name = name;
    program.Columns = std::move(columns);
    return program;
  }

 protected:
  // Declared first, so it is built before the log watcher and the stores and destroyed after them.
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::filesystem::path dir;
  std::shared_ptr<platform::TemporaryAppFolders> folders;
  std::shared_ptr<platform::SqlitePreferenceStore> prefs;
  quor::ProfileManager* profiles = nullptr;
};

}  // namespace coding_tests
