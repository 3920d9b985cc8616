/*
 * Runs one routine and one task from start to end on a stepped player, as a quick check that both
 * kinds of coroutine work.
 */
#include <gtest/gtest.h>

#include "engine/async/Async.h"
#include "engine/testing/TestPlayer.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
struct Blinker : Component {
  int count = 0;
  Routine Blink(int n) {
    for (int i = 0; i < n; ++i) {
      ++count;
      co_await NextFrame();
    }
  }
  Task<int> Compute(int x) {
    co_await Task<>::Delay(10);
    co_return x * 2;
  }
};
}  // namespace

TEST(AsyncSmoke, RoutineAndTaskRun) {
  TestPlayer player;
  auto& o = CreateObject("o");
  auto& b = o.AddComponent<Blinker>();
  auto h = b.StartRoutine(b.Blink(3));
  EXPECT_EQ(b.count, 1);
  player.Step(5);
  // Blink(3) counts in frames 0, 1 and 2 and leaves its loop in frame 3, so five steps are enough.
  EXPECT_EQ(b.count, 3);
  EXPECT_FALSE(h.IsRunning());
  auto t = b.Compute(4);
  EXPECT_TRUE(player.StepUntil([&] { return t.IsCompleted(); }, 10));
  EXPECT_EQ(t.Result(), 8);
}
