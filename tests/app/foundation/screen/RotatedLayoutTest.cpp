/*
 * Checks two components that size their rect from the canvas with the axes swapped: x is measured
 * against the canvas height and y against its width. The fixture puts a simulated screen into the
 * player's store and then builds a canvas with a panel in it; Add places content under that panel.
 * Sizes are set while the player steps, not when a component is added, so the tests step before
 * they read them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/foundation/screen/RotatedAspectEnvelope.h"
#include "app/foundation/screen/RotatedImage.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SimulatedScreen.h"
#include "support/LogWatcher.h"

using quor::RotatedAspectEnvelope;
using quor::RotatedImage;

namespace {

class RotatedLayoutTest : public ::testing::Test {
 protected:
  RotatedLayoutTest() {
    auto made = std::make_shared<engine::SimulatedScreen>(1000, 1000, 160.0f);
    screen = made.get();
    player.Context().Store().Set<engine::ScreenDriver>(made);
    canvas = &engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvas->AddComponent<engine::Canvas>();
    panel = &engine::CurrentWorld().CreateObject<engine::RectTransform>("panel", &canvas->GetTransform());
  }

  // Each call makes its own object under the panel, so two components in one test never size the
  // same rect. The init function sets the fields before the component starts up and reads them.
  template <class T, class Init>
  T& Add(Init init) {
    auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>("content", &panel->GetTransform());
    return o.AddComponent<T>(init);
  }
  static engine::Vector2 Size(const engine::Component& c) { return c.GetRectTransform()->SizeDelta(); }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  engine::SimulatedScreen* screen = nullptr;
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* panel = nullptr;
};

TEST_F(RotatedLayoutTest, AnEnvelopeCoversTheCanvasAtItsRatioAndFollowsItOnlyWhenUpdatable) {
  auto& fixed = Add<RotatedAspectEnvelope>([](RotatedAspectEnvelope& e) { e.fields.aspect = 16.0f / 9.0f; });
  auto& following = Add<RotatedAspectEnvelope>([](RotatedAspectEnvelope& e) {
    e.fields.aspect = 16.0f / 9.0f;
    e.fields.updatable = true;
  });
  // The canvas is found while the component is being added, and through the panel, as it is not
  // the direct parent.
  EXPECT_EQ(fixed.canvasTransform.Get(), &canvas->GetTransform());
  player.Step();
  for (auto* e : {&fixed, &following}) {
    EXPECT_FLOAT_EQ(Size(*e).x, 1000);
    // With x at the canvas height of 1000, the ratio gives y = 1000 * 16 / 9 = 1777.78, more than
    // the canvas width of 1000, so both sides are covered.
    EXPECT_NEAR(Size(*e).y, 1777.78f, 0.01f);
    EXPECT_FLOAT_EQ(e->lastCanvasAspect, 1);
  }
  screen->Resize(2000, 1000);
  player.Step(2);
  // An x of 1000 would give a y of only 1777.78, short of the canvas width of 2000. So y becomes
  // 2000 and x = 2000 * 9 / 16 = 1125.
  EXPECT_FLOAT_EQ(Size(following).x, 1125);
  EXPECT_FLOAT_EQ(Size(following).y, 2000);
  EXPECT_FLOAT_EQ(Size(fixed).x, 1000);  // keeps its first size
  // A size set by someone else stays while the ratio is unchanged.
  following.GetRectTransform()->SizeDelta({5, 5});
  player.Step();
  EXPECT_FLOAT_EQ(Size(following).x, 5);
}

TEST_F(RotatedLayoutTest, ARotatedImageTakesTheCanvasHeightByWidthOnceAtStart) {
  screen->Resize(1600, 900);
  // This step lets the canvas take its 1600 x 900 size before the image starts and reads it.
  player.Step();
  auto& image = Add<RotatedImage>([](RotatedImage&) {});
  player.Step();
  EXPECT_FLOAT_EQ(Size(image).x, 900);
  EXPECT_FLOAT_EQ(Size(image).y, 1600);
  screen->Resize(900, 1600);
  player.Step(2);
  // Following the second resize would have made x 1600; the size is taken once.
  EXPECT_FLOAT_EQ(Size(image).x, 900);
}

TEST_F(RotatedLayoutTest, OutsideACanvasOrWithoutAPositiveAspectNothingIsSized) {
  // This object has no canvas above it, and the error is logged while the component is added,
  // before any step.
  auto& lost = engine::CurrentWorld().CreateObject<engine::RectTransform>("lost").AddComponent<RotatedAspectEnvelope>();
  auto& flat = Add<RotatedAspectEnvelope>([](RotatedAspectEnvelope& e) { e.fields.aspect = 0; });
  EXPECT_TRUE(log.HasError("RotatedAspectEnvelope on lost needs a rect transform inside a canvas."));
  player.Step();
  EXPECT_FLOAT_EQ(Size(lost).x, 100);
  EXPECT_FLOAT_EQ(Size(flat).x, 100);
  // The field still holds its starting value of -1, which no canvas ratio can equal: a zero aspect
  // is turned down before a ratio is noted.
  EXPECT_FLOAT_EQ(flat.lastCanvasAspect, -1);
}

}  // namespace
