/*
 * Checks that delayed work runs in a later frame, by due time and not by the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/TestPlayer.h"
#include "platform/MainThread.h"

TEST(RunLater, RunsInALaterFrameOnceItsRealTimeHasPassedInTheOrderItCameDue) {
  engine::TestPlayer player(0.1);
  std::vector<std::string> ran;
  auto note = [&ran](const char* what) {
    return [&ran, what] { ran.push_back(std::string(what) + "@" + std::to_string(engine::Time::FrameCount())); };
  };
  platform::RunLater(0.25, note("late"));
  platform::RunLater(0, note("now"));
  platform::RunLater(-1, note("negative"));  // counts as no delay
  platform::RunLater(0.15, note("soon"));
  EXPECT_TRUE(ran.empty()) << "work ran inside the call that asked for it";
  player.Step(3);
  // Frames last 0.1 s: 0.15 is first passed at 0.2, in frame 2, and 0.25 at 0.3, in frame 3. Equal
  // due times keep their call order.
  EXPECT_EQ(ran, (std::vector<std::string>{"now@1", "negative@1", "soon@2", "late@3"}));
}
