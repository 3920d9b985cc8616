/*
 * Runs the local cache list and its semaphores under real threads. A worker can hold a file's
 * semaphore while the main thread evicts that file, three threads can save the index while entries
 * come and go, and blocking and awaiting callers compete for one slot. Atomics carry the signals
 * between threads, and the main thread steps the player so that waiting work there can go on.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "CacheTestSupport.h"
#include "engine/async/Async.h"

namespace cache_tests {
namespace {

using Lumard::Cache::Data::AsyncSemaphore;
using Lumard::Cache::Data::LocalCacheIndexFile;

class LocalCacheListThreadTest : public CacheFolderTest {};

TEST_F(LocalCacheListThreadTest, AnEvictionWaitsForAReaderOnAWorkerThreadAndDeletesTheFileOnceTheReadEnded) {
  auto list = Open(1);
  const std::vector<std::uint8_t> body(std::size_t{256} * 1024, 0x5A);
  Add(*list, "A", body);
  std::shared_ptr<AsyncSemaphore> semaphore;
  // GetCachedPath also hands out A's semaphore through its second argument; the reader takes that
  // same one, so the eviction has to wait for it.
  const std::string fileOfA = *list->GetCachedPath("A", semaphore);

  std::atomic<bool> holding{false}, go{false};
  std::string read;
  std::thread reader([&, semaphore] {
    semaphore->Wait();
    holding = true;
    read = ReadText(fileOfA);
    while (!go) std::this_thread::yield();
    semaphore->Release();
  });
  // The slot must be taken before B is added, or the deletion could run first and the test would
  // show nothing.
  ASSERT_TRUE(player.RunUntil([&] { return holding.load(); }, 5.0));

  Add(*list, "B", Bytes("b"));  // evicts A, whose deletion now waits for the reader
  EXPECT_FALSE(list->HasCachedFile("A"));
  player.Step(5);
  EXPECT_TRUE(fs::exists(fileOfA));

  go = true;
  EXPECT_TRUE(player.RunUntil([&] { return !fs::exists(fileOfA); }, 5.0));
  // The join comes before the look at read, a plain string that the worker writes.
  reader.join();
  EXPECT_EQ(read.size(), body.size());
  EXPECT_EQ(semaphore->CurrentCount(), 1);
  EXPECT_TRUE(list->HasCachedFile("B"));
}

TEST_F(LocalCacheListThreadTest, SavesOnOtherThreadsWhileTheMainThreadAddsAndEvictsAlwaysLeaveAWholeIndex) {
  auto list = Open(20);
  std::atomic<bool> stop{false};
  std::atomic<int> saves{0}, failures{0};
  std::vector<std::thread> savers;
  savers.reserve(3);
  for (int t = 0; t < 3; ++t) {
    savers.emplace_back([&] {
      while (!stop) {
        // An exception that left a thread function would end the process, so it is counted
        // instead.
        try {
          list->SaveDbFile();
          LocalCacheIndexFile::Read(ReadText(IndexPath()));
          ++saves;
        } catch (...) {
          ++failures;
        }
      }
    });
  }
  for (int i = 0; i < 60; ++i) {
    Advance(Second);
    Add(*list, "url" + std::to_string(i), Bytes("data"));
    std::shared_ptr<AsyncSemaphore> semaphore;
    // Half the index asks for older keys while new ones arrive: at i = 10 this is url5.
    list->GetCachedPath("url" + std::to_string(i / 2), semaphore);
    if (i % 10 == 0) player.Step();
  }
  ASSERT_TRUE(player.RunUntil([&] { return saves.load() >= 30; }, 10.0));
  stop = true;
  for (auto& t : savers) t.join();

  EXPECT_EQ(failures.load(), 0);
  list->SaveDbFile();
  EXPECT_EQ(LocalCacheIndexFile::Read(ReadText(IndexPath())).size(), 20u);
  EXPECT_EQ(Names().size(), 21u);  // the index and the twenty files it names, no temporary left
}

struct Holders {
  std::atomic<int> now{0}, most{0}, turns{0};
  void Enter() {
    const int h = ++now;
    int seen = most.load();
    // A failed exchange reloads seen, so the loop ends once most is at least h. With h = 2 and
    // seen = 1, it stores 2.
    while (h > seen && !most.compare_exchange_weak(seen, h)) {
    }
  }
  void Leave() {
    --now;
    ++turns;
  }
};

engine::Task<void> TakeTurnsOnTheMainThread(AsyncSemaphore* semaphore, Holders* holders, int turns, bool* done) {
  for (int i = 0; i < turns; ++i) {
    co_await semaphore->WaitAsync();
    holders->Enter();
    holders->Leave();
    semaphore->Release();
    // Turns 0, 4, 8 and so on up to 36 give up a frame, spreading the forty turns over several
    // frames.
    if (i % 4 == 0) co_await engine::Task<>::NextFrame();
  }
  *done = true;
}

TEST(AsyncSemaphoreThreadTest, BlockingWorkersAndAnAwaitingMainThreadNeverHoldTheOneSlotTogether) {
  engine::TestPlayer player;
  AsyncSemaphore semaphore(1, 1);
  Holders holders;
  bool mainDone = false;
  std::vector<std::thread> workers;
  workers.reserve(4);
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        semaphore.Wait();
        holders.Enter();
        // Yielding while inside gives a second holder time to show up in most.
        std::this_thread::yield();
        holders.Leave();
        semaphore.Release();
      }
    });
  }
  auto main = TakeTurnsOnTheMainThread(&semaphore, &holders, 40, &mainDone);
  EXPECT_TRUE(player.RunUntil([&] { return mainDone; }, 20.0));
  for (auto& w : workers) w.join();
  EXPECT_TRUE(main.IsCompletedSuccessfully());
  EXPECT_EQ(holders.most.load(), 1);
  EXPECT_EQ(holders.turns.load(), 4 * 200 + 40);
  EXPECT_EQ(semaphore.CurrentCount(), 1);
}

}  // namespace
}  // namespace cache_tests
