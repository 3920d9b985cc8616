/*
 * Checks how a root canvas takes its size from the screen, how a scaler turns that into a scale
 * factor, and how screen rotation and layout callbacks fit into a frame. The fixture's screen is
 * 1000 x 500, and the expected numbers follow from that size. Scaler changes are visible on the
 * canvas without a step, while an orientation change needs one. The last test records the order of
 * layout callbacks through a static pointer shared by the recording components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ICanvasLayout.h"
#include "engine/ui/Screen.h"
#include "support/LogWatcher.h"

using engine::CanvasScaler;
using engine::ScreenOrientation;
using engine::Vector2;

namespace {

class CanvasTest : public ui_test::UiFixture {};

TEST_F(CanvasTest, ARootCanvasCoversTheScreenInPixels) {
  auto& canvas = MakeCanvas("canvas");
  EXPECT_FLOAT_EQ(canvas.GetRect().width, 1000);
  EXPECT_FLOAT_EQ(canvas.GetRect().height, 500);
  // Anchors and pivot are both (1, 1) with no offset, so the pivot, which Position reports, falls
  // exactly on the canvas's top right corner.
  auto& corner = Rect("corner", &canvas, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  EXPECT_FLOAT_EQ(corner.Position().x, 1000);
  EXPECT_FLOAT_EQ(corner.Position().y, 500);
  auto& bottomLeft = Rect("bl", &canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  EXPECT_FLOAT_EQ(bottomLeft.Position().x, 0);
  EXPECT_FLOAT_EQ(bottomLeft.Position().y, 0);
}

struct ScalerCase {
  const char* what;
  Vector2 screen, reference;
  float match, expectedFactor;
};

// The factor is 2 to the power of the blended base-2 logarithms of the two ratios. For a 1600 x
// 300 screen and an 800 x 600 reference the ratios are 2 and 0.5, their logarithms 1 and -1, the
// halfway blend 0 and the factor 1. A linear blend would give 1.25.
TEST_F(CanvasTest, TheScalerBlendsWidthAndHeightOnALogarithmicScale) {
  const ScalerCase cases[] = {
      {"width matched", {1920, 1080}, {960, 1080}, 0, 2},
      {"height matched", {1920, 1080}, {960, 1080}, 1, 1},
      {"halfway between twice and once is the square root of two", {1920, 1080}, {960, 1080}, 0.5f, std::sqrt(2.0f)},
      {"halfway between twice and half is one", {1600, 300}, {800, 600}, 0.5f, 1},
      {"match factor above 1 is taken as 1", {1920, 1080}, {960, 540}, 3, 2},
      {"a zero reference resolution gives 1", {1920, 1080}, {0, 540}, 0, 1},
  };
  auto& canvas = MakeCanvas("canvas");
  auto& scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>(
      [](CanvasScaler& s) { s.UiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scaler.ReferenceResolution(c.reference);
    scaler.MatchWidthOrHeight(c.match);
    // The screen size is an argument, so these rows do not depend on the fixture's 1000 x 500
    // screen.
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expectedFactor, 1e-5f);
  }
  // On the 1000 x 500 screen, a 2000 x 500 reference matched by width halves every unit.
  scaler.ReferenceResolution({2000, 500});
  scaler.MatchWidthOrHeight(0);
  auto* c = canvas.GetSceneObject().GetComponent<engine::Canvas>();
  ASSERT_NE(c, nullptr);
  // The factor is 1000 / 2000 = 0.5, and the canvas measures the screen in scaled units: 1000 /
  // 0.5 = 2000 wide and 500 / 0.5 = 1000 high. No step comes between the setters and these reads.
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvas.GetRect().width, 2000);
  EXPECT_FLOAT_EQ(canvas.GetRect().height, 1000);
  EXPECT_FLOAT_EQ(canvas.LossyScale().x, 0.5f);
  auto& corner = Rect("corner", &canvas, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  EXPECT_FLOAT_EQ(corner.Position().x, 1000);  // still the screen's corner in pixels
  // Matched by height the ratio is 500 / 500 = 1, so units are pixels again.
  scaler.MatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 1);
  EXPECT_FLOAT_EQ(canvas.GetRect().width, 1000);
}

TEST_F(CanvasTest, AFactorThatIsNotAPositiveNumberKeepsTheLastGoodOneWithAWarning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto& canvas = MakeCanvas("canvas");
  auto& scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
  auto* c = canvas.GetSceneObject().GetComponent<engine::Canvas>();
  ASSERT_NE(c, nullptr);
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"a match setting that is not a number", [&] { scaler.MatchWidthOrHeight(nan); }},
      {"an infinite constant factor",
       [&] {
         // The bad factor is stored while the screen-size mode is still in force. Switching the
         // mode first could let an earlier constant factor replace 0.5 as the last good one.
         scaler.ScaleFactor(inf);
         scaler.UiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
       }},
      {"a constant factor that is not a number",
       [&] {
         scaler.ScaleFactor(nan);
         scaler.UiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh watcher per round keeps the warning count to this case alone.
    testing_support::LogWatcher log;
    // On the 1000 x 500 screen, a 2000 x 500 reference matched by width gives 0.5.
    scaler.UiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.ReferenceResolution({2000, 500});
    scaler.MatchWidthOrHeight(0);
    // The previous round left a bad setting or the other mode behind, so each round must first get
    // back to a known good factor. Without it the check after spoil() would prove nothing.
    ASSERT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
    k.spoil();
    // The frame runs layout again with the bad value still set, which gives a second warning the
    // chance to show up in the count.
    player_.Step();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas.GetRect().width, 2000);
    EXPECT_FLOAT_EQ(canvas.LossyScale().x, 0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "said once, not in every layout pass";
  }
}

TEST_F(CanvasTest, ARotatedScreenResizesTheCanvasInTheLayoutPhase) {
  auto& canvas = MakeCanvas("canvas");
  auto& stretched = Rect("panel", &canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::LandscapeLeft);
  // The request is readable at once through RequestedOrientation, while Orientation and the size
  // keep their old values until the step.
  engine::Screen::Orientation(ScreenOrientation::Portrait);
  EXPECT_EQ(engine::Screen::RequestedOrientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(engine::Screen::Width(), 1000);  // the turn comes with the next frame
  player_.Step();
  EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(engine::Screen::Width(), 500);
  EXPECT_EQ(engine::Screen::Height(), 1000);
  EXPECT_FLOAT_EQ(stretched.GetRect().width, 500);
  EXPECT_FLOAT_EQ(stretched.GetRect().height, 1000);
  // The panel is stretched over the canvas with a central pivot, so its x is half the new width,
  // 500 / 2.
  EXPECT_FLOAT_EQ(stretched.Position().x, 250);
}

TEST_F(CanvasTest, AutomaticRotationFollowsTheDeviceOnlyIntoAllowedOrientations) {
  engine::Screen::AutorotateToPortrait(false);
  engine::Screen::AutorotateToPortraitUpsideDown(false);
  engine::Screen::Orientation(ScreenOrientation::AutoRotation);
  screen_->RotateDevice(ScreenOrientation::Portrait);
  // Several frames pass so that a late turn would be seen too, not just one in the next frame.
  player_.Step(3);
  EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::LandscapeLeft);
  screen_->RotateDevice(ScreenOrientation::LandscapeRight);
  player_.Step();
  EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::LandscapeRight);
  EXPECT_EQ(engine::Screen::Width(), 1000);  // landscape to landscape keeps the size
  engine::Screen::AutorotateToPortrait(true);
  screen_->RotateDevice(ScreenOrientation::Portrait);
  player_.Step();
  EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(engine::Screen::Height(), 1000);
  // The turns to LandscapeRight and to Portrait count; the refused one at the start does not.
  EXPECT_EQ(screen_->TurnCount(), 2);
}

TEST_F(CanvasTest, TheScreenKeepsItsSleepSettingAndDensity) {
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::SystemSetting);
  engine::Screen::SleepTimeout(engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 160);
}

struct RecordingLayout : engine::Component, engine::ICanvasLayout {
  // Shared by all instances and dereferenced without a check, so it must point at a live vector
  // before a layout pass reaches one of these components.
  static inline std::vector<std::string>* calls = nullptr;
  void OnCanvasLayout() override { calls->push_back(Name()); }
};

TEST_F(CanvasTest, TheLayoutPassRunsLayoutComponentsParentsFirstAfterTheCanvasTookTheScreen) {
  std::vector<std::string> calls;
  RecordingLayout::calls = &calls;
  auto& canvas = MakeCanvas("canvas");
  auto& outer = Rect("outer", &canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& inner = Rect("inner", &outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& hidden = Rect("hidden", &outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The inner object gets its component before the outer one, so the expected order can only come
  // from the hierarchy, not from the order of adding.
  inner.GetSceneObject().AddComponent<RecordingLayout>();
  outer.GetSceneObject().AddComponent<RecordingLayout>();
  hidden.GetSceneObject().AddComponent<RecordingLayout>();
  hidden.GetSceneObject().SetActive(false);
  player_.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
  calls.clear();
  // Runs a layout pass without stepping a frame. Two calls again mean the inactive object is still
  // left out.
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(calls.size(), 2u);
  RecordingLayout::calls = nullptr;
}

}  // namespace
