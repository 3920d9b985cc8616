/*
 * Checks how a cache of downloaded assets moves them between memory, disk and network, using a
 * local HTTP server and real files. A plain request tries memory, then the file cache, then the
 * network, while an updating request starts at the network and falls back to disk and then memory.
 * The tests tell the layers apart by counting server hits, by comparing asset pointers and by
 * serving different colours. MakeCache takes the memory maximum first and the file maximum second.
 * Several tests make a second cache over the same folder, which depends on the first one having
 * saved its index.
 */
#include <filesystem>
#include <fstream>

#include "RemoteCacheFixture.h"
#include "app/foundation/cache/LocalCacheIndexFile.h"
#include "engine/io/BoundedFile.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/RectPlacement.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cache_tests {
namespace {

namespace fs = std::filesystem;
using Lumard::Cache::Caches::AssetCacheText;
using Lumard::Cache::Caches::AssetCacheTexture2D;
using testing_support::LocalHttpServer;
using Texture = std::shared_ptr<engine::Texture>;

class AssetCacheThreadTest : public RemoteCacheFixture {
 protected:
  // Saves before reading, so the entries reflect the cache as it is now and not the last index
  // that happened to be written.
  std::vector<Lumard::Cache::Data::LocalCacheEntry> SavedIndex(AssetCacheTexture2D& cache) {
    cache.SaveLocalCache();
    return Lumard::Cache::Data::LocalCacheIndexFile::Read(
        engine::BoundedFile::ReadText(folders->DataFolder() / "imageCache" / "cachedb", 1 << 20));
  }
};

TEST_F(AssetCacheThreadTest, ConcurrentRequestsForOneURLShareOneFetchAndOneAsset) {
  ServePng("/a.png", engine::Color::Red());
  // The server holds its answer until Release, so the second request is sure to arrive while the
  // first is still under way. Both are started before either is awaited for the same reason.
  server.Hold("/a.png");
  auto cache = MakeCache(10, 10);
  auto first = cache->GetAssetAsync(server.Url("/a.png"));
  auto second = cache->GetAssetAsync(server.Url("/a.png"));
  EXPECT_TRUE(cache->IsGetting(server.Url("/a.png")));
  server.Release("/a.png");
  const Texture a = Await(first), b = Await(second);
  ASSERT_TRUE(a);
  // This compares pointers: both callers get the same texture object, not two equal images.
  EXPECT_EQ(a, b);
  EXPECT_EQ(server.Hits("/a.png"), 1);
  EXPECT_EQ(cache->AssetsInMemory(), 1u);
  EXPECT_FALSE(cache->IsGetting(server.Url("/a.png")));
  EXPECT_EQ(a->GetPixel(0, 0), engine::Color::Red());
}

TEST_F(AssetCacheThreadTest, AnAssetComesFromMemoryThenFromTheDiskThenFromTheNetwork) {
  ServePng("/a.png", engine::Color::Green());
  auto cache = MakeCache(10, 10);
  const std::string url = server.Url("/a.png");
  const Texture fromNetwork = Await(cache->GetAssetAsync(url));
  ASSERT_TRUE(fromNetwork);
  EXPECT_EQ(Await(cache->GetAssetAsync(url)), fromNetwork);  // memory
  cache->UnloadAll();
  // The test still holds a shared pointer here, so unloading destroys the texture's content
  // explicitly instead of waiting for the last owner to let go.
  EXPECT_TRUE(fromNetwork->IsDestroyed());
  const Texture fromDisk = Await(cache->GetAssetAsync(url));
  ASSERT_TRUE(fromDisk);
  // Because fromNetwork keeps the old object allocated, its address cannot be reused, and a
  // different pointer proves that a new texture was made.
  EXPECT_NE(fromDisk, fromNetwork);
  EXPECT_EQ(fromDisk->GetPixel(1, 1), engine::Color::Green());
  // Three requests made one hit: the second was answered from memory and the third from the file.
  EXPECT_EQ(server.Hits("/a.png"), 1);
  EXPECT_EQ(fromDisk->FilterMode(), engine::FilterMode::Trilinear);
  EXPECT_EQ(fromDisk->AnisoLevel(), 8);
}

TEST_F(AssetCacheThreadTest, TheLeastRecentlyRequestedAssetIsUnloadedAtTheMemoryMaximum) {
  for (const char* p : {"/a.png", "/b.png", "/c.png"}) ServePng(p, engine::Color::Blue());
  auto cache = MakeCache(2, 0);
  const Texture a = Await(cache->GetAssetAsync(server.Url("/a.png")));
  const Texture b = Await(cache->GetAssetAsync(server.Url("/b.png")));
  player.Step();
  // The requests run a, b, a, c. Asking for a again leaves b as the oldest, so c, the third asset
  // for two places, pushes out b although a was loaded first.
  Await(cache->GetAssetAsync(server.Url("/a.png")));
  Await(cache->GetAssetAsync(server.Url("/c.png")));
  EXPECT_TRUE(cache->IsInMemory(server.Url("/a.png")));
  EXPECT_FALSE(cache->IsInMemory(server.Url("/b.png")));
  EXPECT_TRUE(b->IsDestroyed());
  EXPECT_FALSE(a->IsDestroyed());
  EXPECT_TRUE(CachedFiles("imageCache").empty()) << "a file maximum of 0 means no file cache";
}

TEST_F(AssetCacheThreadTest, AMemoryMaximumOfZeroOrLessKeepsEveryAsset) {
  auto cache = MakeCache(0, 0);
  for (int i = 0; i < 5; ++i) {
    ServePng("/" + std::to_string(i), engine::Color::Blue());
    ASSERT_TRUE(Await(cache->GetAssetAsync(server.Url("/" + std::to_string(i)))));
  }
  // Zero means no limit for memory, whereas a file maximum of zero turns the file cache off.
  EXPECT_EQ(cache->AssetsInMemory(), 5u);
}

TEST_F(AssetCacheThreadTest, TryUpdateGoesToTheNetworkFirstThenTheDiskThenMemory) {
  // Each answer is used once, in order: red for the first load, green for the update, and a server
  // error for the last request.
  server.ServeSequence("/a.png", {LocalHttpServer::Answer(200, "image/png", Png(engine::Color::Red())),
                                  LocalHttpServer::Answer(200, "image/png", Png(engine::Color::Green())),
                                  LocalHttpServer::Answer(500, "text/plain", "down")});
  auto cache = MakeCache(10, 10);
  const std::string url = server.Url("/a.png");
  const Texture first = Await(cache->GetAssetAsync(url));
  const Texture updated = Await(cache->GetAssetAsync(url, true));
  ASSERT_TRUE(updated);
  EXPECT_EQ(updated->GetPixel(0, 0), engine::Color::Green());
  EXPECT_FALSE(first->IsDestroyed()) << "a replaced asset may still be shown";
  // The network now fails: the file cache, which kept the first download, answers.
  const Texture fallback = Await(cache->GetAssetAsync(url, true));
  ASSERT_TRUE(fallback);
  // Memory holds the green update and the file still holds the red download, so red shows that the
  // disk is asked before memory. It also shows that an update does not overwrite the file.
  EXPECT_EQ(fallback->GetPixel(0, 0), engine::Color::Red());
  EXPECT_EQ(server.Hits("/a.png"), 3);
  // Without a file cache the asset in memory is the last resort.
  auto memoryOnly = MakeCache(10, 0);
  server.ServeSequence("/b.png", {LocalHttpServer::Answer(200, "image/png", Png(engine::Color::Red())),
                                  LocalHttpServer::Answer(500, "text/plain", "down")});
  const Texture kept = Await(memoryOnly->GetAssetAsync(server.Url("/b.png")));
  // The same pointer comes back, so a failed update leaves the asset in memory in place.
  EXPECT_EQ(Await(memoryOnly->GetAssetAsync(server.Url("/b.png"), true)), kept);
}

TEST_F(AssetCacheThreadTest, APreCacheStoresAPermanentFileWithoutLoadingAndRetriesAFailingServer) {
  ServePng("/p.png", engine::Color::White());
  server.Serve("/down.png", LocalHttpServer::Answer(503, "text/plain", "busy"));
  auto cache = MakeCache(10, 1);
  EXPECT_TRUE(Await(cache->PrecacheFileAsync(server.Url("/p.png"))));
  // A pre-cache writes the file only. Nothing is decoded into memory until someone asks for the
  // asset.
  EXPECT_EQ(cache->AssetsInMemory(), 0u);
  EXPECT_TRUE(Await(cache->PrecacheFileAsync(server.Url("/p.png")))) << "indexed already: no request";
  EXPECT_EQ(server.Hits("/p.png"), 1);
  EXPECT_FALSE(Await(cache->PrecacheFileAsync(server.Url("/down.png"), 2)));
  // The second argument counts retries after the first attempt, so 2 gives 1 + 2 = 3 hits.
  EXPECT_EQ(server.Hits("/down.png"), 3);
  // The permanent file survives eviction at the file maximum of 1.
  for (const char* p : {"/x.png", "/y.png"}) {
    ServePng(p, engine::Color::Black());
    Await(cache->GetAssetAsync(server.Url(p)));
  }
  player.Step(2);
  const auto index = SavedIndex(*cache);
  // Two entries remain despite a file maximum of 1, because the permanent file does not use up
  // that place. Loading y then evicts x, the only other file that may go.
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].originalUrl, server.Url("/p.png"));
  EXPECT_TRUE(index[0].permanent);
  EXPECT_EQ(index[1].originalUrl, server.Url("/y.png"));
  // SavedIndex has just written the index into this same folder, so a count of 2 means that
  // CachedFiles leaves the index out.
  EXPECT_EQ(CachedFiles("imageCache").size(), 2u);
}

TEST_F(AssetCacheThreadTest, AnUnloadedAssetThatAViewStillShowsDrawsNothing) {
  ServePng("/a.png", engine::Color::Red(), 4, 4);
  auto cache = MakeCache(10, 0);
  const Texture texture = Await(cache->GetAssetAsync(server.Url("/a.png")));
  ASSERT_TRUE(texture);
  auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& view = engine::CreateRect("view", &canvas.GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 8}});
  view.GetSceneObject().AddComponent<engine::Image>(
      [&](engine::Image& i) { i.Sprite(engine::Sprite::FromTexture(texture)); });
  // The view is stepped once before each rendering, so that the picture reflects the current state
  // of the texture.
  player.Step();
  const engine::Rect area(0, 0, 8, 8);
  EXPECT_EQ(engine::CanvasRenderer::RenderToTexture(canvas, area)->GetPixel(2, 5), engine::Color::Red());
  cache->UnloadAll();
  // The sprite and the test both still refer to the texture. Unloading empties its pixels all the
  // same, and the view has to cope with a texture that has none.
  EXPECT_TRUE(texture->IsDestroyed());
  EXPECT_TRUE(texture->Pixels().empty());
  player.Step();
  EXPECT_EQ(engine::CanvasRenderer::RenderToTexture(canvas, area)->GetPixel(2, 5), engine::Color::Clear());
}

// The mended faults: nothing that failed is cached, and no request is left waiting.
TEST_F(AssetCacheThreadTest, AFailedOrUnusableDownloadYieldsNoneIsNotCachedAndTheNextRequestTriesAgain) {
  // The three addresses fail at different stages: the transfer breaks off, the body arrives but
  // does not decode in spite of its image type, and the server answers with an error status.
  server.Serve("/cut.png", LocalHttpServer::CutOff("image/png", Png(engine::Color::Red(), 64, 64)));
  server.Serve("/junk.png", LocalHttpServer::Answer(200, "image/png", "this is not an image"));
  server.Serve("/gone.png", LocalHttpServer::Answer(404, "text/plain", "missing"));
  auto cache = MakeCache(10, 10);
  for (const char* p : {"/cut.png", "/junk.png", "/gone.png"}) {
    SCOPED_TRACE(p);
    const std::string url = server.Url(p);
    EXPECT_FALSE(Await(cache->GetAssetAsync(url)));
    EXPECT_FALSE(cache->IsGetting(url));
    EXPECT_FALSE(cache->IsInMemory(url));
    EXPECT_FALSE(cache->LocalCache()->HasCachedFile(url));
    EXPECT_FALSE(Await(cache->GetAssetAsync(url)));
    // Two requests make two hits, so a get does not retry by itself and a failure is not
    // remembered either.
    EXPECT_EQ(server.Hits(p), 2);
  }
  // With 0 retries a pre-cache makes a single attempt, and the part of the file that did arrive
  // must not stay in the folder.
  EXPECT_FALSE(Await(cache->PrecacheFileAsync(server.Url("/cut.png"), 0)));
  EXPECT_TRUE(CachedFiles("imageCache").empty());
}

TEST_F(AssetCacheThreadTest, ACorruptCachedFileIsDroppedAndFetchedAgainFromTheNetwork) {
  ServePng("/a.png", engine::Color::Green());
  const std::string url = server.Url("/a.png");
  {
    auto cache = MakeCache(10, 10);
    ASSERT_TRUE(Await(cache->GetAssetAsync(url)));
    // The index has to be written before this cache goes away. Without it the next cache would not
    // know the file and would never meet the corrupt content.
    cache->SaveLocalCache();
  }
  const auto files = CachedFiles("imageCache");
  ASSERT_EQ(files.size(), 1u);
  // The temporary stream closes at the end of this statement, so the garbage is on the disk before
  // the next cache opens the file.
  std::ofstream(folders->DataFolder() / "imageCache" / files[0], std::ios::binary | std::ios::trunc) << "garbage";
  auto cache = MakeCache(10, 10);
  const Texture again = Await(cache->GetAssetAsync(url));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetPixel(0, 0), engine::Color::Green());
  // One hit is the original download and one is the fetch that replaces the broken file.
  EXPECT_EQ(server.Hits("/a.png"), 2);
  EXPECT_TRUE(log.HasWarning("does not load"));
  // The new download took the broken file's place.
  player.Step(2);
  ASSERT_EQ(CachedFiles("imageCache").size(), 1u);
  // The replacement is stored under a new name, so the broken file is removed and not written
  // over.
  EXPECT_NE(CachedFiles("imageCache")[0], files[0]);
  cache->UnloadAll();
  EXPECT_TRUE(Await(cache->GetAssetAsync(url)));
  // With memory emptied, an unchanged count shows that the replacement file loads from the disk.
  EXPECT_EQ(server.Hits("/a.png"), 2);
}

TEST_F(AssetCacheThreadTest, ADownloadThatCannotBeStoredYieldsNoneEndsItsFetchAndTheNextRequestTriesAgain) {
  ServePng("/a.png", engine::Color::Green());
  auto cache = MakeCache(10, 10);
  // The cache folder turns into a plain file: no file can be written into it, not even by root.
  const fs::path folder = folders->DataFolder() / "imageCache";
  // Files cannot be created below a path that is itself a plain file, which makes storing fail
  // whatever the permissions are.
  fs::remove_all(folder);
  std::ofstream(folder) << "in the way";
  const std::string url = server.Url("/a.png");
  EXPECT_FALSE(Await(cache->GetAssetAsync(url)));
  EXPECT_FALSE(cache->IsGetting(url));
  EXPECT_FALSE(cache->IsInMemory(url));
  EXPECT_TRUE(log.HasWarning("could not be stored"));
  EXPECT_FALSE(Await(cache->GetAssetAsync(url)));
  // The download succeeded both times and only the storing failed. The second hit shows that the
  // cache neither kept the asset in memory nor left the fetch open for later callers to wait on.
  EXPECT_EQ(server.Hits("/a.png"), 2);
  // The added query makes this a URL the cache has not seen, so the pre-cache goes through its own
  // download and fails at storing too.
  EXPECT_FALSE(Await(cache->PrecacheFileAsync(server.Url("/a.png") + "?again")));
  // Once the disk takes files again, the download is shown and kept.
  fs::remove(folder);
  fs::create_directories(folder);
  // The same cache object recovers without being initialised again.
  EXPECT_TRUE(Await(cache->GetAssetAsync(url)));
  EXPECT_TRUE(cache->IsInMemory(url));
  EXPECT_EQ(CachedFiles("imageCache").size(), 1u);
}

TEST_F(AssetCacheThreadTest, TextIsDecodedByItsDeclaredCharsetAndCachedAsUtf8ForGetsAndPreCaches) {
  // Byte E9 is é in ISO-8859-1 and becomes C3 A9 in UTF-8. Byte 80 is the euro sign in
  // windows-1252 and becomes E2 82 AC. The third text declares no charset and is not valid UTF-8,
  // so it yields nothing.
  server.Serve("/latin1.txt", LocalHttpServer::Answer(200, "text/plain; charset=ISO-8859-1", "caf\xE9"));
  server.Serve("/pre.txt", LocalHttpServer::Answer(200, "text/plain; charset=windows-1252", "\x80 5"));
  server.Serve("/bad.txt", LocalHttpServer::Answer(200, "text/plain", "\xFF\xFE\xFD"));
  auto cache = std::make_shared<AssetCacheText>();
  cache->Initialize(10, 10);
  auto text = Await(cache->GetAssetAsync(server.Url("/latin1.txt")));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "caf\xC3\xA9");
  EXPECT_TRUE(Await(cache->PrecacheFileAsync(server.Url("/pre.txt"))));
  EXPECT_FALSE(Await(cache->GetAssetAsync(server.Url("/bad.txt"))));
  cache->UnloadAll();
  // This read comes from the disk, where the text is already UTF-8. Decoding it as ISO-8859-1 a
  // second time would turn C3 A9 into C3 83 C2 A9.
  EXPECT_EQ(*Await(cache->GetAssetAsync(server.Url("/latin1.txt"))), "caf\xC3\xA9");
  // This text was never loaded before, so its conversion must have happened during the pre-cache,
  // while the declared charset was at hand.
  EXPECT_EQ(*Await(cache->GetAssetAsync(server.Url("/pre.txt"))), "\xE2\x82\xAC 5");
  EXPECT_EQ(server.Hits("/latin1.txt"), 1);
  EXPECT_EQ(server.Hits("/pre.txt"), 1);
}

TEST_F(AssetCacheThreadTest, URLsOfDisallowedSchemesAndBlankURLsAreRefusedWithoutAFetch) {
  auto cache = MakeCache(10, 10);
  for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "http://example.invalid/a.png"}) {
    SCOPED_TRACE(url);
    // Clearing the log ties the warning checked below to this URL and not to an earlier one in the
    // loop.
    log.Clear();
    EXPECT_FALSE(Await(cache->GetAssetAsync(url)));
    EXPECT_TRUE(log.HasWarning("Refused a web request to " + url));
  }
  EXPECT_FALSE(Await(cache->GetAssetAsync("  ")));
  EXPECT_TRUE(Await(cache->PrecacheFileAsync("")));
  EXPECT_TRUE(CachedFiles("imageCache").empty());
}

}  // namespace
}  // namespace cache_tests
