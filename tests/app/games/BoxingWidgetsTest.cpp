/*
 * Runs the boxing widgets frame by frame: a property set on the fighter or the scene manager
 * reaches a widget bound to it by name, which then changes a fill, a mesh colour or a button. Each
 * test gets a fresh fighter and match manager that have already run one frame. The gauge needs
 * further frames to reach its value, so its tests count steps against its time. The colour and the
 * pause button are read straight after the set, with no frame in between.
 */
#include <gtest/gtest.h>

#include "app/games/boxing/BoundRadialImageSmoothed.h"
#include "app/games/boxing/BoxingEntity.h"
#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "app/games/boxing/ChangeMeshColorOnStatus.h"
#include "app/games/boxing/PauseButtonController.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Morvane::Quor::Boxing;

// A fighter and a match manager, frames of 0.02 s.
class BoxingWidgets : public ::testing::Test {
 protected:
  BoxingWidgets() : player(0.02) {
    match = &engine::CreateObject("match").AddComponent<BoxingGameManager>();
    fighter = &engine::CreateObject("fighter").AddComponent<BoxingEntity>();
    player.Step();
  }
  // The source and path are filled in inside AddComponent's callback, so the binding is complete
  // by the time AddComponent returns. The path has to be the property's name as the source knows
  // it.
  template <class View>
  View& Bound(engine::SceneObject& o, engine::Ref<Lumard::Binding::IBindingNotify> source, const char* path) {
    return o.AddComponent<View>([&](View& v) {
      v.binding.bindingTarget.targetComponent = source;
      v.binding.bindingTarget.targetProperty = path;
    });
  }

  engine::TestPlayer player;
  BoxingGameManager* match = nullptr;
  BoxingEntity* fighter = nullptr;
};

TEST_F(BoxingWidgets, FourQuickHealthChangesEndTheGaugeAtTheLastAndAPauseHoldsIt) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>("gauge");
  auto& image = o.AddComponent<engine::Image>();
  auto& gauge = o.AddComponent<BoundRadialImageSmoothed>([&](BoundRadialImageSmoothed& g) {
    // At 0.02 s a frame, 0.2 s is ten frames; the step counts below are chosen around that.
    g.fields.time = 0.2f;
    g.binding.bindingTarget.targetComponent = fighter;
    g.binding.bindingTarget.targetProperty = "PercentageEntityHealth";
  });
  (void)gauge;
  fighter->EntityHealth(100);
  // Twenty frames are twice the gauge's time, so the fill has settled at 1 before the quick
  // changes begin.
  player.Step(20);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1);
  // The changes come one frame apart, so each new target arrives while the gauge is still on its
  // way to the one before.
  for (float health : {90.0f, 70.0f, 40.0f, 25.0f}) {
    fighter->EntityHealth(health);
    player.Step();
  }
  // Paused, the fill stands where it is.
  match->GamePaused(true);
  const float held = image.FillAmount();
  // Thirty frames would be three times what the gauge needs to finish if the pause did not hold
  // it.
  player.Step(30);
  EXPECT_FLOAT_EQ(image.FillAmount(), held);
  // Shows that the pause caught the gauge on its way down; had it already reached 0.25, standing
  // still would prove nothing.
  EXPECT_GT(held, 0.25f);
  match->GamePaused(false);
  player.Step(30);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
}

TEST_F(BoxingWidgets, AnInvertedGaugeFillsWithTheShareLostAndTakesTimeToGetThere) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>("gauge");
  auto& image = o.AddComponent<engine::Image>();
  o.AddComponent<BoundRadialImageSmoothed>([&](BoundRadialImageSmoothed& g) {
    g.fields.time = 0.2f;
    // Inverted, full health gives 0 and health 50 of 100 gives a fill of 0.5.
    g.fields.invert = true;
    g.binding.bindingTarget.targetComponent = fighter;
    g.binding.bindingTarget.targetProperty = "PercentageEntityHealth";
  });
  fighter->EntityHealth(100);
  player.Step(20);
  EXPECT_NEAR(image.FillAmount(), 0, 1e-6);
  fighter->EntityHealth(50);
  // Five frames are 0.1 s, half the gauge's time, so the fill must lie between its start and its
  // target.
  player.Step(5);
  EXPECT_GT(image.FillAmount(), 0.1f);
  EXPECT_LT(image.FillAmount(), 0.5f);
  player.Step(10);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
}

TEST_F(BoxingWidgets, AFightersColourFollowsItsStatus) {
  auto& o = engine::CreateObject("body");
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  Bound<ChangeMeshColorOnStatus>(o, fighter, "EntityStatus");
  player.Step();
  const struct {
    BoxingEntityStatus status;
    engine::Color color;
  } cases[] = {{BoxingEntityStatus::LeftParry, {0, 0, 1, 1}},
               {BoxingEntityStatus::RightParry, {0, 0, 1, 1}},
               {BoxingEntityStatus::BothParry, {0, 0, 1, 1}},
               {BoxingEntityStatus::LeftHit, {1, 0, 0, 1}},
               {BoxingEntityStatus::RightHit, {1, 0, 1, 1}},
               {BoxingEntityStatus::SuperHit, {0, 0, 0, 1}},
               {BoxingEntityStatus::Stunned, {1, 0.92156863f, 0.015686275f, 1}},
               {BoxingEntityStatus::Recovery, {0.5f, 0.5f, 0.5f, 1}},
               {BoxingEntityStatus::None, {1, 1, 1, 1}}};
  // None comes last, after the grey of Recovery, so its white has to be set anew and cannot be
  // left over from the start.
  for (const auto& c : cases) {
    fighter->EntityStatus(c.status);
    EXPECT_EQ(renderer.MaterialColor(), c.color) << static_cast<int>(c.status);
  }
}

TEST_F(BoxingWidgets, ThePauseButtonIsUsableAndOpaqueOnlyWhilePlaying) {
  auto& sceneManager = engine::CreateObject("scene").AddComponent<BoxingSceneManager>();
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>("pause");
  auto& button = o.AddComponent<engine::Button>();
  auto& group = o.AddComponent<engine::CanvasGroup>();
  Bound<PauseButtonController>(o, &sceneManager, "CurrentBoxingSceneStatus");
  player.Step();
  // Walks the statuses by number from 0 to Lost; one numbered above Lost would not be visited.
  for (int s = 0; s <= static_cast<int>(BoxingSceneStatus::Lost); ++s) {
    sceneManager.SetCurrentBoxingSceneStatus(s);
    const bool playing = s == static_cast<int>(BoxingSceneStatus::Playing);
    EXPECT_EQ(button.Interactable(), playing) << s;
    EXPECT_FLOAT_EQ(group.Alpha(), playing ? 1.0f : 0.5f) << s;
  }
}

}  // namespace
