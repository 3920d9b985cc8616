#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/SnapshotReaders.h"

// Raises read the subscriber list without a lock; replaced lists (and the list of an event that
// died) are freed only once no raise can still be reading them. These tests run in the sanitizer
// builds, which see a list freed too early.

namespace {

struct Owner {
  engine::Event<int> changed;
};

TEST(Events, AHandlerThatDestroysTheEventsOwnerLetsTheRaiseFinishOnTheListItBegan) {
  auto owner = std::make_unique<Owner>();
  std::vector<std::string> calls;
  auto first = owner->changed.Connect([&](int) {
    calls.push_back("first");
    owner.reset();
  });
  auto second = owner->changed.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
  owner->changed.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second 7"}));
  EXPECT_FALSE(second.Connected());
  // Nothing waits once the raise is over.
  EXPECT_EQ(engine::detail::SnapshotReaders::Reclaim(), 0u);
}

TEST(Events, ListsReplacedDuringARaiseAreFreedWhenTheOutermostRaiseEnds) {
  engine::Event<int> e;
  int inner = 0;
  std::vector<engine::ScopedConnection> kept;
  auto churn = e.Connect([&](int depth) {
    // Hundreds of replacements while this raise (and one nested in it) still reads older lists.
    for (int i = 0; i < 300; ++i) {
      auto c = e.Connect([&](int) { ++inner; });
      if (i % 100 == 0) kept.push_back(std::move(c));
    }
    if (depth == 0) e.Raise(1);
  });
  e.Raise(0);
  // The nested raise saw the lists published by the outer handler so far: its three kept functions.
  EXPECT_EQ(inner, 3);
  EXPECT_EQ(e.SubscriberCount(), 1u + 6u);
  EXPECT_EQ(engine::detail::SnapshotReaders::Reclaim(), 0u);
}

TEST(Events, ARaiseToOneSubscriberEndsItsReadWhenTheHandlerThrows) {
  engine::Event<int> e;
  auto thrower = e.Connect([](int) { throw std::runtime_error("handler failed"); });
  EXPECT_THROW(e.Raise(1), std::runtime_error);
  // Enough replacements for a batch: none of the lists is held by the raise that threw.
  for (int i = 0; i < 200; ++i) {
    auto c = e.Connect([](int) {});
  }
  EXPECT_EQ(e.SubscriberCount(), 1u);
  EXPECT_EQ(engine::detail::SnapshotReaders::Reclaim(), 0u);
}

TEST(EventThreadTest, RaisesOnSeveralThreadsWhileOthersSubscribeAlwaysSeeWholeLists) {
  engine::Event<int> e;
  std::atomic<long> keeperCalls{0};
  std::atomic<long> churnCalls{0};
  auto keeper = e.Connect([&](int) { keeperCalls.fetch_add(1, std::memory_order_relaxed); });
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  writers.reserve(2);
  for (int t = 0; t < 2; ++t)
    writers.emplace_back([&] {
      // Bounded, so a stuck reader can only fail the test, never hang it.
      for (int i = 0; i < 2000 && !stop.load(); ++i) {
        auto c = e.Connect([&](int) { churnCalls.fetch_add(1, std::memory_order_relaxed); });
        std::this_thread::yield();
      }
    });
  std::vector<std::thread> raisers;
  raisers.reserve(3);
  std::atomic<long> raises{0};
  for (int t = 0; t < 3; ++t)
    raisers.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        e.Raise(i);
        raises.fetch_add(1, std::memory_order_relaxed);
      }
    });
  for (auto& th : raisers) th.join();
  stop = true;
  for (auto& th : writers) th.join();
  EXPECT_EQ(keeperCalls.load(), raises.load());
  EXPECT_EQ(e.SubscriberCount(), 1u);
  EXPECT_EQ(engine::detail::SnapshotReaders::Reclaim(), 0u);
}

// The list a raise reads lives in the event, while connections reach the event through its shared
// state: a connection that ends on another thread as the event is destroyed must find it gone,
// never write to the event's memory.
TEST(EventThreadTest, ConnectionsEndingOnOtherThreadsWhileTheirEventIsDestroyedTouchNothingOfIt) {
  for (int round = 0; round < 200; ++round) {
    auto owner = std::make_unique<Owner>();
    std::vector<engine::ScopedConnection> connections;
    connections.reserve(8);
    for (int i = 0; i < 8; ++i) connections.push_back(owner->changed.Connect([](int) {}));
    std::atomic<bool> go{false};
    std::thread ender([&] {
      while (!go.load()) std::this_thread::yield();
      for (auto& c : connections) c.Disconnect();
    });
    go = true;
    owner->changed.Raise(round);
    owner.reset();
    ender.join();
    for (const auto& c : connections) EXPECT_FALSE(c.Connected());
  }
  EXPECT_EQ(engine::detail::SnapshotReaders::Reclaim(), 0u);
}

}  // namespace
