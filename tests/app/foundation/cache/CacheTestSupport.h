#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/foundation/cache/LocalCacheIndexFile.h"
#include "app/foundation/cache/LocalCacheList.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

namespace cache_tests {

namespace fs = std::filesystem;
using Lumard::Cache::Data::LocalCacheList;

// Ticks of 2024-03-05T06:07:08 UTC, a start for the manual clock.
inline constexpr std::int64_t StartTicks = 638452156280000000;
inline constexpr std::int64_t Second = engine::DateTime::TicksPerSecond;

// A cache folder of its own under the temporary folder, a manual universal clock for the access
// stamps, and a test player for the asynchronous parts; the folder is removed at the end.
class CacheFolderTest : public ::testing::Test {
 protected:
  CacheFolderTest() {
    std::random_device device;
    root = fs::temp_directory_path() / ("quor-cache-test-" + std::to_string(device()) + std::to_string(device()));
    folder = (root / "imageCache").string();
  }
  ~CacheFolderTest() override {
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
  }

  std::unique_ptr<LocalCacheList> Open(std::int32_t maxEntries) {
    auto ticks = clockTicks;
    return std::make_unique<LocalCacheList>(
        folder, maxEntries, [ticks] { return engine::DateTime(ticks->load(), engine::DateTimeKind::Utc); });
  }
  void Advance(std::int64_t ticks) { *clockTicks += ticks; }

  // Adds a download and expects the addition to have finished within the call, as it does when no
  // one else holds the list.
  static void Add(LocalCacheList& list, const std::string& url, std::vector<std::uint8_t> bytes,
                  bool permanent = false) {
    auto task = list.AddToCacheAsync(url, std::move(bytes), permanent);
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << url;
  }

  // The names of everything directly in the cache folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }
  std::string IndexPath() const { return (fs::path(folder) / "cachedb").string(); }
  std::string PathOf(const std::string& name) const { return (fs::path(folder) / name).string(); }

  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteText(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The index as the list last saved it.
  std::vector<Lumard::Cache::Data::LocalCacheEntry> SavedEntries(LocalCacheList& list) const {
    list.SaveDbFile();
    return Lumard::Cache::Data::LocalCacheIndexFile::Read(ReadText(IndexPath()));
  }

  fs::path root;
  std::string folder;
  std::shared_ptr<std::atomic<std::int64_t>> clockTicks = std::make_shared<std::atomic<std::int64_t>>(StartTicks);
  engine::TestPlayer player;
  testing_support::LogWatcher log;
};

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace cache_tests
