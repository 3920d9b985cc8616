#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "CacheTestSupport.h"
#include "engine/io/AtomicFile.h"

namespace cache_tests {
namespace {

class LocalCacheListCrashTest : public CacheFolderTest {};

// The index and the files must stay in line whenever the process dies: a save is written whole and
// renamed over the old index, and the next start deletes files no entry names.
TEST_F(LocalCacheListCrashTest, AKillAtAnyMomentOfASaveLeavesAWholeIndexAndNoLostOrUnindexedFile) {
  std::mt19937 random(12345);
  std::set<std::string> saved;  // URLs that a finished start found indexed
  for (int run = 0; run < 25; ++run) {
    SCOPED_TRACE(run);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child adds and saves until it is killed.
      auto list = Open(100000);
      for (int i = 0;; ++i) {
        list->AddToCacheAsync("run" + std::to_string(run) + "/" + std::to_string(i),
                              std::vector<std::uint8_t>(static_cast<std::size_t>(1000 + i % 5000), 0x42), false);
        list->SaveDbFile();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 30000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    log.Clear();
    auto list = Open(100000);
    EXPECT_FALSE(log.HasError("Could not read the cache index")) << "the index was left half written";
    const auto entries = SavedEntries(*list);
    std::set<std::string> urls, paths;
    for (const auto& e : entries) {
      urls.insert(e.originalUrl);
      paths.insert(e.cachePath);
      EXPECT_TRUE(fs::is_regular_file(e.cachePath)) << e.originalUrl;
    }
    for (const std::string& url : saved) EXPECT_TRUE(urls.count(url)) << url << " was lost";
    for (const std::string& name : Names()) {
      // A write the kill interrupted leaves its temporary file, which a start removes once it is
      // older than a live writer's could be; it never holds a cached file under its own name.
      if (name == "cachedb" || engine::AtomicFile::IsTemporaryName(name)) continue;
      EXPECT_TRUE(paths.count(PathOf(name))) << name << " is left unindexed";
    }
    saved = urls;
  }
  EXPECT_GT(saved.size(), 0u);
}

}  // namespace
}  // namespace cache_tests
