/*
 * Runs the registry of asset caches against a local HTTP server and checks which cache answers a
 * request, what happens to a second registry, and when the caches' indexes reach the disk. A test
 * adds a registry component with its cache definitions and then works through the registry's
 * static calls, so the component has to exist before the first of them. The evidence is the served
 * hit counts and the index file named "cachedb" in a cache's own folder.
 */
#include <filesystem>
#include <fstream>

#include "RemoteCacheFixture.h"
#include "app/foundation/cache/AssetCacheGeneralManager.h"
#include "engine/io/BoundedFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace cache_tests {
namespace {

namespace fs = std::filesystem;
using Lumard::Cache::AssetCacheGeneralManager;
using Lumard::Cache::RemoteCacheDefinition;
using Lumard::Cache::Caches::AssetCacheText;
using Lumard::Cache::Caches::AssetCacheTexture2D;
using Lumard::Cache::Caches::AssetCacheTexture2DLinear;

class AssetCacheRegistryThreadTest : public RemoteCacheFixture {
 protected:
  // The definitions are set inside the callback because the tests call the static functions
  // straight after this returns, without stepping the player. The callback moves from a parameter
  // captured by reference, so it must run before this method ends.
  AssetCacheGeneralManager& AddRegistry(std::vector<RemoteCacheDefinition> definitions) {
    auto& object = engine::CreateObject("caches");
    return object.AddComponent<AssetCacheGeneralManager>(
        [&](AssetCacheGeneralManager& m) { m.fields.cacheDefinitions = std::move(definitions); });
  }
  fs::path Index(const std::string& folder) const { return folders->DataFolder() / folder / "cachedb"; }
};

TEST_F(AssetCacheRegistryThreadTest, TheVariantPicksTheCacheAndNoVariantPicksTheOneRegisteredFirst) {
  auto plain = std::make_shared<AssetCacheTexture2D>();
  auto linear = std::make_shared<AssetCacheTexture2DLinear>();
  auto again = std::make_shared<AssetCacheTexture2D>();
  // The linear cache is listed first, so a request with no variant must give it rather than the
  // plain one. The third entry repeats the plain cache's type and variant.
  AddRegistry({{linear, 5, 5}, {plain, 5, 5}, {again, 5, 5}});
  EXPECT_EQ(AssetCacheGeneralManager::GetCorrectCache<engine::Texture>(""), plain.get());
  EXPECT_EQ(AssetCacheGeneralManager::GetCorrectCache<engine::Texture>("linear"), linear.get());
  EXPECT_EQ(AssetCacheGeneralManager::GetCorrectCache<engine::Texture>(std::nullopt), linear.get());
  EXPECT_EQ(again->LocalCache(), nullptr) << "a repeated type and variant is never initialised";
  EXPECT_FALSE(fs::exists(folders->DataFolder() / "textCache"));
  ServePng("/l.png", engine::Color::Red());
  auto texture = Await(AssetCacheGeneralManager::GetAssetAsync<engine::Texture>(server.Url("/l.png"), "linear"));
  ASSERT_TRUE(texture);
  EXPECT_TRUE(texture->Linear());
  EXPECT_EQ(texture->AnisoLevel(), 4);
  // The address serves a valid image, but no text cache is registered here, so neither a get nor a
  // pre-cache of a string can succeed.
  EXPECT_FALSE(Await(AssetCacheGeneralManager::GetAssetAsync<std::string>(server.Url("/l.png"))));
  EXPECT_FALSE(Await(AssetCacheGeneralManager::PrecacheAssetAsync<std::string>(server.Url("/l.png"))));
}

TEST_F(AssetCacheRegistryThreadTest, ASecondRegistryRegistersItsNewCachesAndDestroysItsObject) {
  auto& first = AddRegistry({{std::make_shared<AssetCacheTexture2D>(), 5, 5}});
  auto& second = AddRegistry({{std::make_shared<AssetCacheText>(), 5, 5}});
  // The plain reference dangles once the step destroys the object, so the test keeps a Ref, which
  // turns false at that point.
  engine::Ref<AssetCacheGeneralManager> secondRef(&second);
  player.Step();
  EXPECT_EQ(AssetCacheGeneralManager::Instance(), &first);
  EXPECT_FALSE(secondRef);
  // Only the second registry defined a text cache, so finding one shows that it outlived the
  // registry that brought it.
  EXPECT_NE(AssetCacheGeneralManager::GetCorrectCache<std::string>(""), nullptr);
}

TEST_F(AssetCacheRegistryThreadTest, EveryPauseAndResumeSavesEachIndexEvenWhenAnotherCannotBeSaved) {
  AddRegistry({{std::make_shared<AssetCacheTexture2D>(), 5, 5}, {std::make_shared<AssetCacheText>(), 5, 5}});
  ServePng("/a.png", engine::Color::Red());
  // The download gives the image cache an index entry, which is looked for after the resume.
  ASSERT_TRUE(Await(AssetCacheGeneralManager::GetAssetAsync<engine::Texture>(server.Url("/a.png"))));
  // The image cache's index can no longer be written: a folder stands where the file would be.
  fs::create_directories(Index("imageCache") / "blocked");
  // The blocked image cache comes first in the definitions. A save that gave up at its failure,
  // going in that order, would leave no text index.
  engine::CurrentWorld().BroadcastAppPause(true);
  EXPECT_TRUE(log.HasError("could not be saved"));
  EXPECT_TRUE(fs::is_regular_file(Index("textCache")));
  fs::remove_all(Index("imageCache"));
  engine::CurrentWorld().BroadcastAppPause(false);
  const std::string text = engine::BoundedFile::ReadText(Index("imageCache"), 1 << 20);
  EXPECT_NE(text.find(server.Url("/a.png")), std::string::npos);
}

TEST_F(AssetCacheRegistryThreadTest, QuittingSavesTheIndexSoTheNextStartKeepsTheDownloadsSinceThePause) {
  const fs::path data = folders->DataFolder();
  ServePng("/a.png", engine::Color::Red());
  const std::string url = server.Url("/a.png");
  {
    // The inner player is the first run of the app, and its destruction at the end of the block is
    // the quit. It uses the fixture's folders, so the files last into the second run.
    engine::TestPlayer run;
    platform::Services::Register<platform::IAppFolders>(folders);
    platform::WebRequestSettings settings;
    settings.httpAllowedHosts = {testing_support::LocalHttpServer::Host()};
    platform::Services::Register<platform::IWebRequests>(std::make_shared<platform::CurlWebRequests>(settings));
    AddRegistry({{std::make_shared<AssetCacheTexture2D>(), 5, 5}});
    auto task = AssetCacheGeneralManager::GetAssetAsync<engine::Texture>(url);
    ASSERT_TRUE(run.RunUntil([&] { return task.IsCompleted(); }, 10.0));
    ASSERT_TRUE(task.Result());
  }  // the app quits
  AddRegistry({{std::make_shared<AssetCacheTexture2D>(), 5, 5}});
  EXPECT_TRUE(Await(AssetCacheGeneralManager::GetAssetAsync<engine::Texture>(url)));
  // No pause came between the download and the quit, so a single hit means the quit itself saved
  // the index and the second run was answered from the disk.
  EXPECT_EQ(server.Hits("/a.png"), 1);
  EXPECT_EQ(CachedFiles("imageCache").size(), 1u);
}

}  // namespace
}  // namespace cache_tests
