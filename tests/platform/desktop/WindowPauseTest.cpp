#include <gtest/gtest.h>

#include <optional>

#include "platform/desktop/WindowPause.h"

namespace {

// The desktop window pauses the app while it is minimised or unfocused, and says so once per change.
TEST(WindowPauseTest, MinimisingOrLosingTheFocusPausesOnceAndOnlyBothBackResume) {
  platform::WindowPause pause;
  EXPECT_EQ(pause.Focused(true), std::nullopt) << "a focused window that gains the focus is no change";
  EXPECT_EQ(pause.Minimized(true), std::optional<bool>(true));
  EXPECT_EQ(pause.Focused(false), std::nullopt) << "the focus loss a minimise brings pauses no second time";
  EXPECT_EQ(pause.Minimized(false), std::nullopt) << "still without the focus";
  EXPECT_EQ(pause.Focused(true), std::optional<bool>(false));
  EXPECT_EQ(pause.Focused(false), std::optional<bool>(true));
  EXPECT_TRUE(pause.Paused());
  EXPECT_EQ(pause.Focused(true), std::optional<bool>(false));
  EXPECT_FALSE(pause.Paused());
}

}  // namespace
