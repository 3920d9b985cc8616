#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

namespace event_tests {

struct Log {
  std::vector<std::string> calls;
};

struct Receiver {
  Log* log;
  std::string name;
  void Hit(int v) { log->calls.push_back(name + std::to_string(v)); }
  void Other(int) { log->calls.push_back(name + "other"); }
  void Look(int v) const { log->calls.push_back(name + "look" + std::to_string(v)); }
};

class ReceiverComponent : public engine::Component {
 public:
  Log* log = nullptr;
  void Hit(int) { log->calls.push_back(Name()); }
};

}  // namespace event_tests

using namespace event_tests;

TEST(Events, AddingTwiceCallsTwiceAndRemovingTakesTheMostRecent) {
  Log log;
  Receiver a{&log, "a"}, b{&log, "b"};
  engine::Event<int> e;
  e.Add(&a, &Receiver::Hit);
  e.Add(&b, &Receiver::Hit);
  e.Add(&a, &Receiver::Hit);
  e.Raise(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a1", "b1", "a1"}));

  // A freshly made delegate for the same receiver and member removes the last one; another member
  // of the same receiver, or the same member of another receiver, is a different subscription.
  EXPECT_FALSE(e.Remove(&a, &Receiver::Other));
  EXPECT_TRUE(e.Remove(engine::Event<int>::Handler::Bind(&a, &Receiver::Hit)));
  log.calls.clear();
  e.Raise(2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a2", "b2"}));
  EXPECT_TRUE(e.Remove(&a, &Receiver::Hit));
  EXPECT_TRUE(e.Remove(&b, &Receiver::Hit));
  EXPECT_FALSE(e.HasSubscribers());
}

TEST(Events, ARaiseSkipsReceiversDestroyedSinceItBegan) {
  engine::TestPlayer player;
  Log log;
  auto& first = engine::CreateObject("first").AddComponent<ReceiverComponent>([&](auto& c) { c.log = &log; });
  auto& second = engine::CreateObject("second").AddComponent<ReceiverComponent>([&](auto& c) { c.log = &log; });
  engine::Event<int> e;
  e.Add(&first, &ReceiverComponent::Hit);
  auto killer = e.Connect([&](int) { engine::Destroy(second.GetSceneObject()); });
  e.Add(&second, &ReceiverComponent::Hit);
  e.Raise(0);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));

  // A lone subscriber is called straight from the raise, and skipped the same way once it died.
  engine::Event<int> lone;
  lone.Add(&second, &ReceiverComponent::Hit);
  lone.Raise(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));
}

TEST(Events, AMemberNamedAtCompileTimeIsTheSameSubscriptionAsOneBoundAtRunTime) {
  using Handler = engine::Event<int>::Handler;
  Log log;
  Receiver a{&log, "a"}, b{&log, "b"};
  const Receiver& constA = a;
  engine::Event<int> e;
  e.Add<&Receiver::Hit>(&a);
  e.Add(&b, &Receiver::Hit);
  e.Add(Handler::Bind<&Receiver::Look>(&constA));
  e.Add<&Receiver::Hit>(&a);
  e.Raise(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a1", "b1", "alook1", "a1"}));

  // Either form removes the other's subscription (the most recent one); the member and the receiver
  // still tell subscriptions apart.
  EXPECT_TRUE(Handler::Bind<&Receiver::Hit>(&a) == Handler::Bind(&a, &Receiver::Hit));
  EXPECT_FALSE(Handler::Bind<&Receiver::Hit>(&a) == Handler::Bind<&Receiver::Other>(&a));
  EXPECT_FALSE(Handler::Bind<&Receiver::Hit>(&a) == Handler::Bind<&Receiver::Hit>(&b));
  EXPECT_FALSE(e.Remove<&Receiver::Other>(&a));
  EXPECT_TRUE(e.Remove(&a, &Receiver::Hit));
  EXPECT_TRUE(e.Remove<&Receiver::Hit>(&b));
  EXPECT_TRUE(e.Remove(&constA, &Receiver::Look));
  log.calls.clear();
  e.Raise(2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a2"}));
  EXPECT_TRUE(e.Remove<&Receiver::Hit>(&a));
  EXPECT_FALSE(e.HasSubscribers());

  // Called directly, the delegate behaves like one bound at run time.
  Handler::Bind<&Receiver::Hit> (&b)(3);
  EXPECT_EQ(log.calls.back(), "b3");
  EXPECT_FALSE(Handler::Bind<&Receiver::Hit>(static_cast<Receiver*>(nullptr)));
}

TEST(Events, ARaiseSkipsReceiversNamedAtCompileTimeOnceTheyDied) {
  engine::TestPlayer player;
  Log log;
  auto& first = engine::CreateObject("first").AddComponent<ReceiverComponent>([&](auto& c) { c.log = &log; });
  auto& second = engine::CreateObject("second").AddComponent<ReceiverComponent>([&](auto& c) { c.log = &log; });
  engine::Event<int> e;
  e.Add<&ReceiverComponent::Hit>(&first);
  auto killer = e.Connect([&](int) { engine::Destroy(second.GetSceneObject()); });
  e.Add<&ReceiverComponent::Hit>(&second);
  engine::Event<int> lone;
  lone.Add<&ReceiverComponent::Hit>(&second);
  lone.Raise(0);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"second"}));
  e.Raise(1);
  lone.Raise(2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"second", "first"}));
}

// A setter raises without looking for subscribers again once it has seen one; the raise must still
// cope with the last one having left in between (on another thread, in the app).
TEST(Events, ARaiseForACallerThatSawSubscribersCallsOnlyThoseStillSubscribed) {
  engine::Event<int> e;
  std::vector<int> seen;
  auto first = e.Connect([&](int v) { seen.push_back(v); });
  ASSERT_TRUE(e.HasSubscribers());
  first.Disconnect();
  e.RaiseListened(1);
  EXPECT_TRUE(seen.empty());
  auto second = e.Connect([&](int v) { seen.push_back(v * 10); });
  auto third = e.Connect([&](int v) { seen.push_back(v * 100); });
  e.RaiseListened(2);
  EXPECT_EQ(seen, (std::vector<int>{20, 200}));
}

TEST(Events, AConnectionUnsubscribesItsFunctionWhenItEnds) {
  engine::Event<int> e;
  int total = 0;
  {
    auto connection = e.Connect([&](int v) { total += v; });
    e.Raise(2);
    EXPECT_TRUE(connection.Connected());
  }
  e.Raise(5);
  EXPECT_EQ(total, 2);
  EXPECT_FALSE(e.HasSubscribers());

  // A connection that ends during a raise is skipped by it: its function may capture what ends too.
  engine::ScopedConnection later;
  auto ender = e.Connect([&](int) { later.Disconnect(); });
  later = e.Connect([&](int v) { total += v; });
  e.Raise(100);
  EXPECT_EQ(total, 2);

  // An event that goes first leaves its connections harmless.
  auto gone = std::make_unique<engine::Event<int>>();
  auto orphan = gone->Connect([](int) {});
  gone.reset();
  EXPECT_FALSE(orphan.Connected());
  orphan.Disconnect();
}

TEST(Events, SubscriptionsFromOtherThreadsNeverCorruptTheList) {
  engine::Event<int> e;
  std::atomic<long> calls{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        auto c = e.Connect([&](int) { calls.fetch_add(1, std::memory_order_relaxed); });
        std::this_thread::yield();
      }
      finished.fetch_add(1);
    });
  auto keeper = e.Connect([&](int) { calls.fetch_add(1, std::memory_order_relaxed); });
  long raises = 0;
  // Bounded, so a lost wake-up can only fail the test, never hang it.
  while (finished.load() < 4 && raises < 10'000'000) {
    e.Raise(1);
    ++raises;
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(finished.load(), 4);
  EXPECT_EQ(e.SubscriberCount(), 1u);
  EXPECT_GE(calls.load(), raises);  // the keeper was called by every raise
}
