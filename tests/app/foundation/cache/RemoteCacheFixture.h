#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/cache/AssetCacheText.h"
#include "app/foundation/cache/AssetCacheTexture2D.h"
#include "app/foundation/cache/AssetCacheTexture2DLinear.h"
#include "app/foundation/cache/CacheRegistry.h"
#include "engine/async/Async.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/net/CurlWebRequests.h"
#include "support/LocalHttpServer.h"
#include "support/LogWatcher.h"

namespace cache_tests {

// A fresh context with temporary app folders, the libcurl web requests allowed to use plain http to
// a local HTTP server that the test scripts, and helpers to wait for tasks and make images.
class RemoteCacheFixture : public ::testing::Test {
 protected:
  RemoteCacheFixture() {
    folders = std::make_shared<platform::TemporaryAppFolders>();
    platform::Services::Register<platform::IAppFolders>(folders);
    platform::WebRequestSettings settings;
    settings.httpAllowedHosts = {testing_support::LocalHttpServer::Host()};
    platform::Services::Register<platform::IWebRequests>(std::make_shared<platform::CurlWebRequests>(settings));
  }

  // Waits for the task (watchdog: ten seconds of wall-clock time) and returns its result.
  template <class T>
  T Await(const engine::Task<T>& task) {
    EXPECT_TRUE(player.RunUntil([&] { return task.IsCompleted(); }, 10.0)) << "the task never completed";
    if (!task.IsCompleted()) throw std::runtime_error("the task never completed");
    return task.Result();
  }

  // A PNG file of one colour.
  static std::string Png(engine::Color color, int width = 8, int height = 4) {
    const std::vector<std::uint8_t> bytes =
        engine::ImageCodec::EncodePng(*engine::Texture::Filled(width, height, color));
    return {bytes.begin(), bytes.end()};
  }
  void ServePng(const std::string& path, engine::Color color, int width = 8, int height = 4) {
    server.Serve(path, testing_support::LocalHttpServer::Answer(200, "image/png", Png(color, width, height)));
  }

  // A texture cache of its own, initialised with these maxima.
  template <class C = Lumard::Cache::Caches::AssetCacheTexture2D>
  std::shared_ptr<C> MakeCache(int maxAssets, int maxFiles) {
    auto cache = std::make_shared<C>();
    cache->Initialize(maxAssets, maxFiles);
    return cache;
  }

  // The names of the files (not the index) in a cache folder.
  std::vector<std::string> CachedFiles(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(folders->DataFolder() / folder, error))
      if (e.path().filename() != "cachedb") names.push_back(e.path().filename().string());
    return names;
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::shared_ptr<platform::TemporaryAppFolders> folders;
  testing_support::LocalHttpServer server;
};

}  // namespace cache_tests
