#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/games/BindableGamesPopupManager.h"
#include "app/games/basket/BallOutOfBorderController.h"
#include "app/games/basket/BallTriggerController.h"
#include "app/games/basket/BasketCourtTrigger.h"
#include "app/games/basket/BasketGameManager.h"
#include "app/games/basket/BasketHoopController.h"
#include "app/games/basket/BasketLifeController.h"
#include "app/games/basket/BasketManager.h"
#include "app/games/basket/BasketPlayerManager.h"
#include "app/games/basket/BasketSFXManager.h"
#include "app/games/basket/BasketThrowRangeController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render3d/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace basket_tests {

using quor::BallStatus;
using quor::BasketGameManager;

// The basket game on the test player with the real physics layer: a camera at the origin looking
// down the depth axis, the court markers at the screen's mid height 10 units deep, the ball resting
// beside its spawn point with the throw trigger around the spawn point, a floor with the court
// trigger 4 units down, hoops whose ring holds the hoop trigger, the power window band, the games
// popup, and the game's sounds recorded by the audio sink.
class BasketRun : public ::testing::Test {
 protected:
  BasketRun() : run(device, [this] { Build(); }) {}

  void Build() {
    engine::Random::InitState(29);
    run.player.FrameSeconds(0.02);
    sink = &engine::RecordingAudioSink::Install();
    auto& sfx = engine::CreateObject("Interface sounds");
    auto& speaker = sfx.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
    sfx.AddComponent<quor::AudioSFXManager>([&](quor::AudioSFXManager& m) { m.fields.audioSource = &speaker; });
    engine::CreateObject("Basket sounds").AddComponent<quor::BasketSFXManager>([](quor::BasketSFXManager& m) {
      m.fields.basketMissed = engine::AudioClip::Make("basketMissed", 0.05);
      m.fields.basketHit = engine::AudioClip::Make("basketHit", 0.05);
      m.fields.fastSwingThrow = engine::AudioClip::Make("fastSwingThrow", 0.05);
    });
    auto& cameraObject = engine::CreateObject("Camera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    const float w = static_cast<float>(camera->PixelWidth());
    const float h = static_cast<float>(camera->PixelHeight());
    auto& a = engine::CreateObject("Point A");
    a.GetTransform().Position({0.1f * w, 0.5f * h, 10});
    auto& b = engine::CreateObject("Point B");
    b.GetTransform().Position({0.9f * w, 0.5f * h, 10});
    auto& top = engine::CreateObject("Above the screen");
    top.GetTransform().Position({0.5f * w, 1.1f * h, 0});
    popup = &engine::CreateObject("Popup").AddComponent<quor::BindableGamesPopupManager>();
    shell = &engine::CreateObject("Basket").AddComponent<quor::BasketManager>(
        [&](quor::BasketManager& m) { m.fields.gamesPopupManager = popup; });
    auto& avatar = engine::CreateObject("Avatar");
    player = &avatar.AddComponent<quor::BasketPlayerManager>(
        [](quor::BasketPlayerManager& p) { p.fields.chargeSpeed = 0.5f; });
    auto& floor = engine::CreateObject("Floor");
    floor.GetTransform().Position({0, -4.6f, 15});
    floor.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.Size({60, 0.2f, 40}); });
    auto& court = engine::CreateObject("Court trigger");
    court.GetTransform().Position({0, -4.3f, 15});
    court.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
      c.Size({60, 0.4f, 40});
      c.IsTrigger(true);
    });
    courtTrigger = &court.AddComponent<quor::BasketCourtTrigger>();
    spawnArea = &engine::CreateObject("Hoops");
    auto& spawn = engine::CreateObject("Ball spawn");
    spawn.GetTransform().Position({0, -2, 8});
    auto& trigger = engine::CreateObject("Throw trigger");
    trigger.GetTransform().Position({0, -2, 8});
    trigger.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
      c.Size({1, 1, 1});
      c.IsTrigger(true);
    });
    auto& ballObject = engine::CreateObject("Ball");
    ballObject.Tag("BasketBall");
    ballObject.GetTransform().Position({0, -2, 4});
    ballObject.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) { c.Radius(0.2f); });
    ballBody = &ballObject.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.UseGravity(false); });
    ball = &engine::CreateObject("Ball flight")
                .AddComponent<quor::BallOutOfBorderController>([&](quor::BallOutOfBorderController& f) {
                  f.fields.ballSpawnPoint = &spawn;
                  f.fields.animationBall = &ballObject;
                  f.fields.ballRigidbody = ballBody;
                  f.fields.playerCamera = camera;
                  f.fields.screenOutsideBallEnd = &top;
                });
    trigger.AddComponent<quor::BallTriggerController>(
        [&](quor::BallTriggerController& t) { t.fields.ballAnimation = ball; });
    lives = &engine::CreateObject("Lives").AddComponent<quor::BasketLifeController>();
    // The power bar: its bottom at height 100 and its top 400 higher.
    auto& bar = engine::CurrentWorld().CreateObject<engine::RectTransform>("Power bar");
    auto& barTop = engine::CurrentWorld().CreateObject<engine::RectTransform>("Top", &bar.GetTransform());
    barTop.GetTransform().Position({0, 500, 0});
    auto& bandObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("Band", &bar.GetTransform());
    bandObject.GetTransform().Position({0, 100, 0});
    band = &bandObject.AddComponent<quor::BasketThrowRangeController>(
        [&](quor::BasketThrowRangeController& r) { r.fields.topValidPower = &barTop; });
    game = &engine::CreateObject("Game").AddComponent<BasketGameManager>([&](BasketGameManager& g) {
      g.fields.basketManager = shell;
      g.fields.ballAnimation = ball;
      g.fields.player = player;
      g.fields.lifeController = lives;
      g.fields.validThrowPowerRange = band;
      g.fields.basketCamera = camera;
      g.fields.spawnArea = spawnArea;
      g.fields.pointA = &a;
      g.fields.pointB = &b;
      g.fields.yBasketOffset = 0.1f;
      g.fields.xBasketOffset = 0.2f;
      g.fields.hoop = [](engine::Transform* parent) -> engine::SceneObject& {
        auto& hoop = engine::CurrentWorld().CreateObject<engine::Transform>("Hoop", parent);
        engine::CurrentWorld().CreateObject<engine::Transform>("Board", &hoop.GetTransform());
        auto& ring = engine::CurrentWorld().CreateObject<engine::Transform>("Ring", &hoop.GetTransform());
        ring.GetTransform().LocalPosition({0, 3, 0});
        // The hoop trigger sits in the ring, where a basket drops the ball through.
        hoop.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
          c.Center({0, 3, 0});
          c.Size({0.8f, 0.4f, 0.8f});
          c.IsTrigger(true);
        });
        hoop.AddComponent<quor::BasketHoopController>();
        return hoop;
      };
    });
  }

  engine::TestPlayer& Player() { return run.player; }
  // The active hoop's place along the court, as the verdict reads it.
  float HoopFraction() const {
    const float x = game->ActiveHoop()->GetTransform().Position().x;
    return (x - game->worldPointA().x) / (game->worldPointB().x - game->worldPointA().x);
  }
  // Moves the avatar next to the hoop (or far from it) with the move buttons.
  void Walk(bool toHoop) {
    const float goal = toHoop ? HoopFraction() : (HoopFraction() < 0.5f ? 1.0f : 0.0f);
    const bool right = goal > player->normalizedPlayerPosition();
    if (right)
      player->MoveRightButtonPressed(true);
    else
      player->MoveLeftButtonPressed(true);
    ASSERT_TRUE(Player().StepUntil(
        [&] { return std::abs(player->normalizedPlayerPosition() - goal) < (toHoop ? 0.05f : 0.001f); }, 100));
    player->MoveLeftButtonPressed(false);
    player->MoveRightButtonPressed(false);
  }
  // Charges until the power is near `goal` and throws.
  void ChargeAndThrow(float goal) {
    player->Charging(true);
    ASSERT_TRUE(Player().StepUntil([&] { return std::abs(player->ThrowPower() - goal) < 0.02f; }, 500));
    game->ThrowBall();
  }
  // Starts a charge and throws at once with exactly the power `power`, before a frame swings it.
  void ThrowWithPower(float power) {
    player->Charging(true);
    ASSERT_TRUE(player->Charging());
    player->ThrowPower(power);
    game->ThrowBall();
    ASSERT_TRUE(game->BallThrown());
  }
  // A throw far from the target power, which misses wherever the avatar stands.
  void Miss() {
    const quor::BasketHoopController* hoop = game->ActiveHoop();
    ASSERT_NE(hoop, nullptr);
    ThrowWithPower(hoop->fields.yTarget < 0.5f ? 0.99f : 0.01f);
  }
  // Steps until the ball reaches the top of its rise (watchdog: 4 s).
  void Rise() {
    ASSERT_TRUE(Player().StepUntil([&] { return ball->HalfWay(); }, 200));
  }
  // Steps until the throw's result is done (watchdog: 6 s).
  void Settle() {
    ASSERT_TRUE(Player().StepUntil([&] { return !game->BallThrown(); }, 300));
  }
  // How often the sink played the clip `name`.
  long Played(const std::string& name) const {
    const auto names = sink->ClipNames();
    return std::count(names.begin(), names.end(), name);
  }

  // The run comes last: it builds the scene, which sets the pointers above it.
  profile_tests::Device device;
  engine::RecordingAudioSink* sink = nullptr;
  engine::Camera* camera = nullptr;
  quor::BindableGamesPopupManager* popup = nullptr;
  quor::BasketManager* shell = nullptr;
  quor::BasketPlayerManager* player = nullptr;
  quor::BasketCourtTrigger* courtTrigger = nullptr;
  engine::SceneObject* spawnArea = nullptr;
  engine::Rigidbody* ballBody = nullptr;
  quor::BallOutOfBorderController* ball = nullptr;
  quor::BasketLifeController* lives = nullptr;
  quor::BasketThrowRangeController* band = nullptr;
  BasketGameManager* game = nullptr;
  profile_tests::AppRun run;
};

}  // namespace basket_tests
