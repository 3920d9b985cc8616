/*
 * Completes, posts and cancels from worker threads and checks that the effects reach the awaiting
 * code on the main thread. Each test joins its workers first, confirms where needed that nothing
 * has run yet, and only then runs the player until the work arrives. The test thread is the
 * player's main thread, so results that only resumed coroutines and posted callbacks write need no
 * lock; what the workers write directly is atomic.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "AsyncFixture.h"

using namespace engine;
using async_tests::AsyncTest;
using async_tests::Trace;

namespace {

// What a coroutine saw when it resumed. The frame of -1 stands for not resumed yet, as real frames
// count from 0.
struct Resumption {
  std::thread::id thread;
  int64_t frame = -1;
  int value = 0;
  bool done = false;
};

Task<void> AwaitOnMain(Task<int> task, Resumption* where) {
  where->value = co_await task;
  where->thread = std::this_thread::get_id();
  where->frame = Time::FrameCount();
  where->done = true;
}

// The delay of 60 s is much longer than the tests run the player, so in practice only the
// cancellation can set done.
Task<void> AwaitCancellable(CancellationToken token, Resumption* where) {
  try {
    co_await Task<>::Delay(60000, token);
  } catch (const OperationCanceledException&) {
    where->thread = std::this_thread::get_id();
    where->done = true;
  }
}

}  // namespace

class ThreadTest : public AsyncTest {};

TEST_F(ThreadTest, CompletionFromAnotherThreadResumesTheAwaiterOnTheMainThreadInPhaseFive) {
  TaskCompletionSource<int> source;
  Resumption where;
  Task<void> awaiting = AwaitOnMain(source.Task(), &where);
  std::atomic<bool> claimed{false};
  // The lambda holds its own copy of the source, which shares one state with the original: the
  // awaiter set up above receives the 42.
  std::thread worker([source, &claimed]() mutable { claimed = source.TrySetResult(42); });
  worker.join();
  EXPECT_TRUE(claimed);
  EXPECT_FALSE(where.done);  // not inline on the worker: it waits for the main thread's phase 5
  // The worker's claim already counts, although the awaiter has not resumed yet.
  EXPECT_FALSE(source.TrySetResult(1));
  ASSERT_TRUE(player.RunUntil([&] { return where.done; }, 5.0));
  EXPECT_EQ(where.thread, std::this_thread::get_id());
  EXPECT_EQ(where.frame, 1);
  EXPECT_EQ(where.value, 42);
}

// All eight threads try to set the result. The count of successful tries must be exactly 1,
// whichever thread comes first, so the value itself is not checked.
TEST_F(ThreadTest, CompletionRaceBetweenThreadsHasOneWinner) {
  TaskCompletionSource<int> source;
  Resumption where;
  Task<void> awaiting = AwaitOnMain(source.Task(), &where);
  std::atomic<int> winners{0};
  std::vector<std::thread> threads;
  threads.reserve(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([source, i, &winners]() mutable { winners += source.TrySetResult(i) ? 1 : 0; });
  for (auto& t : threads) t.join();
  EXPECT_EQ(winners.load(), 1);
  ASSERT_TRUE(player.RunUntil([&] { return where.done; }, 5.0));
}

// Each value holds its thread and its place, so 2007 is post 7 of thread 2. Only the order within
// one thread is checked, as the threads may interleave freely.
TEST_F(ThreadTest, PostedWorkFromOtherThreadsRunsOnTheMainThreadInPostingOrderPerThread) {
  MainThreadDispatcher dispatcher = MainThreadDispatcher::Current();
  EXPECT_TRUE(dispatcher.IsMainThread());
  std::vector<int> seen;
  std::atomic<int> wrongThread{0};
  auto main = std::this_thread::get_id();
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      EXPECT_FALSE(dispatcher.IsMainThread());
      for (int i = 0; i < 50; ++i)
        dispatcher.Post([&, t, i] {
          if (std::this_thread::get_id() != main) ++wrongThread;
          // Needs no lock, because the posted callbacks run one after another on the main thread.
          seen.push_back(t * 1000 + i);
        });
    });
  for (auto& th : threads) th.join();
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(player.RunUntil([&] { return seen.size() == 200; }, 5.0));
  EXPECT_EQ(wrongThread.load(), 0);
  for (int t = 0; t < 4; ++t) {
    // Below the first place, 0, so that the first value of each thread passes the comparison.
    int last = -1;
    for (int v : seen)
      if (v / 1000 == t) {
        EXPECT_GT(v % 1000, last);
        last = v % 1000;
      }
  }
}

TEST_F(ThreadTest, CancellationFromAnotherThreadEndsTheDelayOnTheMainThread) {
  CancellationTokenSource cts;
  Resumption where;
  Task<void> awaiting = AwaitCancellable(cts.Token(), &where);
  std::thread worker([cts]() mutable { cts.Cancel(); });
  worker.join();
  EXPECT_FALSE(where.done);
  ASSERT_TRUE(player.RunUntil([&] { return where.done; }, 5.0));
  EXPECT_EQ(where.thread, std::this_thread::get_id());
}

TEST_F(ThreadTest, PostsAfterTheContextEndedAreRefused) {
  MainThreadDispatcher kept;
  TaskCompletionSource<int> source;
  {
    TestPlayer local;
    kept = MainThreadDispatcher::Current();
    // Made anew while the local player is current, so that it belongs to the context that ends
    // with this block.
    source = TaskCompletionSource<int>();
    Resumption where;
    Task<void> awaiting = AwaitOnMain(source.Task(), &where);
    local.Step(1);
  }
  // Both flags start as the opposite of what is expected, so a worker that stored nothing would
  // fail the test.
  std::atomic<bool> posted{true};
  std::atomic<bool> completed{false};
  std::thread worker([&] {
    posted = kept.Post([] {});
    completed = source.TrySetResult(1);
  });
  worker.join();
  EXPECT_FALSE(posted);
  EXPECT_TRUE(completed);  // the claim counts; the finish is dropped with the context
  EXPECT_FALSE(source.Task().IsCompleted());
}
