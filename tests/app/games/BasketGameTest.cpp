#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/games/BindableGamesPopupManager.h"
#include "app/games/basket/BallOutOfBorderController.h"
#include "app/games/basket/BallTriggerController.h"
#include "app/games/basket/BasketGameManager.h"
#include "app/games/basket/BasketHoopController.h"
#include "app/games/basket/BasketLifeController.h"
#include "app/games/basket/BasketManager.h"
#include "app/games/basket/BasketPlayerManager.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render3d/Camera.h"
#include "engine/scene/World.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace {

using quor::BallStatus;
using quor::BasketGameManager;

TEST(BasketVerdict, IsInOnlyStrictlyInsideBothWindows) {
  // Hoop at court fraction 0.5, position half-width 0.2, target power 0.5, power half-width 0.25
  // (powers of two, so the edges are exact floats).
  const struct {
    float position, power;
    BallStatus verdict;
  } cases[] = {
      {0.5f, 0.5f, BallStatus::IN_BASKET},       {0.3f, 0.5f, BallStatus::OUT_BASKET},
      {0.7f, 0.5f, BallStatus::OUT_BASKET},      {0.5f, 0.25f, BallStatus::OUT_BASKET},
      {0.5f, 0.75f, BallStatus::OUT_BASKET},     {0.3001f, 0.2501f, BallStatus::IN_BASKET},
      {0.6999f, 0.7499f, BallStatus::IN_BASKET}, {0.9f, 0.5f, BallStatus::OUT_BASKET},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BasketGameManager::Judge(c.position, 0.5f, c.power, 0.5f, 0.2f, 0.25f), c.verdict)
        << "position " << c.position << ", power " << c.power;
}

// The basket game on the test player with the real physics layer: a camera at the origin looking
// down the depth axis, the court markers at the screen's mid height 10 units deep, the ball resting
// beside its spawn point with the throw trigger around the spawn point, and the games popup.
class BasketRun : public ::testing::Test {
 protected:
  BasketRun() : run(device, [this] { Build(); }) {}

  void Build() {
    engine::Random::InitState(29);
    run.player.FrameSeconds(0.02);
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
    auto& body = ballObject.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.UseGravity(false); });
    ball = &engine::CreateObject("Ball flight")
                .AddComponent<quor::BallOutOfBorderController>([&](quor::BallOutOfBorderController& f) {
                  f.fields.ballSpawnPoint = &spawn;
                  f.fields.animationBall = &ballObject;
                  f.fields.ballRigidbody = &body;
                  f.fields.playerCamera = camera;
                  f.fields.screenOutsideBallEnd = &top;
                });
    trigger.AddComponent<quor::BallTriggerController>(
        [&](quor::BallTriggerController& t) { t.fields.ballAnimation = ball; });
    lives = &engine::CreateObject("Lives").AddComponent<quor::BasketLifeController>();
    game = &engine::CreateObject("Game").AddComponent<BasketGameManager>([&](BasketGameManager& g) {
      g.fields.basketManager = shell;
      g.fields.ballAnimation = ball;
      g.fields.player = player;
      g.fields.lifeController = lives;
      g.fields.basketCamera = camera;
      g.fields.pointA = &a;
      g.fields.pointB = &b;
      g.fields.yBasketOffset = 0.1f;
      g.fields.xBasketOffset = 0.2f;
      g.fields.hoop = [](engine::Transform* parent) -> engine::SceneObject& {
        auto& hoop = engine::CurrentWorld().CreateObject<engine::Transform>("Hoop", parent);
        engine::CurrentWorld().CreateObject<engine::Transform>("Board", &hoop.GetTransform());
        auto& ring = engine::CurrentWorld().CreateObject<engine::Transform>("Ring", &hoop.GetTransform());
        ring.GetTransform().LocalPosition({0, 3, 0});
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
  // Steps until the throw's result is done (watchdog: 6 s).
  void Settle() {
    ASSERT_TRUE(Player().StepUntil([&] { return !game->BallThrown(); }, 300));
  }

  // The run comes last: it builds the scene, which sets the pointers above it.
  profile_tests::Device device;
  engine::Camera* camera = nullptr;
  quor::BindableGamesPopupManager* popup = nullptr;
  quor::BasketManager* shell = nullptr;
  quor::BasketPlayerManager* player = nullptr;
  quor::BallOutOfBorderController* ball = nullptr;
  quor::BasketLifeController* lives = nullptr;
  BasketGameManager* game = nullptr;
  profile_tests::AppRun run;
};

TEST_F(BasketRun, AThrowNearTheHoopWithTheTargetPowerScoresAndNarrowsThePowerWindow) {
  Player().Step();
  const quor::BasketHoopController* hoop = game->ActiveHoop();
  ASSERT_NE(hoop, nullptr);
  const float target = hoop->fields.yTarget;
  Walk(true);
  ChargeAndThrow(target);
  EXPECT_TRUE(game->BallThrown());
  // While the ball is in the air the pause and leave popups are refused.
  shell->ShowBasketPausePopup();
  shell->ShowBasketGoBackPopup();
  EXPECT_FALSE(popup->IsPopupOpen());
  ASSERT_TRUE(Player().StepUntil([&] { return ball->HalfWay(); }, 200));
  EXPECT_EQ(game->Basket(), BallStatus::IN_BASKET);
  Settle();
  EXPECT_EQ(game->Score(), 1);
  EXPECT_EQ(lives->LifeLeft(), 3);
  EXPECT_FLOAT_EQ(game->yBasketOffset(), 0.09f);
  EXPECT_EQ(player->ThrowPower(), 0.0f);
  // Once the result is done the pause screen opens again.
  shell->ShowBasketPausePopup();
  EXPECT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::PAUSE);
}

TEST_F(BasketRun, ThreeMissesStoreTheBestScoreAndTheResultsPopupOffersANewGame) {
  Player().Step();
  run.prefs->SetInt("bestScoreBasket", 0);
  for (int miss = 0; miss < 3; ++miss) {
    Walk(false);
    ChargeAndThrow(0.5f);
    ASSERT_TRUE(Player().StepUntil([&] { return ball->HalfWay(); }, 200));
    EXPECT_EQ(game->Basket(), BallStatus::OUT_BASKET);
    if (miss < 2) Settle();
  }
  ASSERT_TRUE(Player().StepUntil([&] { return popup->IsPopupOpen(); }, 300));
  EXPECT_EQ(lives->LifeLeft(), 0);
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::BASKET);
  EXPECT_EQ(popup->Score(), "0");
  EXPECT_EQ(popup->BestScore(), "0");
  EXPECT_EQ(popup->Message(), "popup.games.basket.result.message1");
  popup->SetResult(true);
  Settle();
  EXPECT_EQ(lives->LifeLeft(), 3);
  EXPECT_EQ(game->Score(), 0);
}

TEST_F(BasketRun, LeavingOnYesGoesToTheGamesSectionHalfASecondLater) {
  Player().Step();
  shell->ShowBasketGoBackPopup();
  ASSERT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::EXIT);
  popup->SetResult(false);
  Player().StepSeconds(1);
  EXPECT_TRUE(shell->IsBasketLoaded());
  shell->ShowBasketGoBackPopup();
  popup->SetResult(true);
  Player().StepSeconds(0.4);
  EXPECT_TRUE(shell->IsBasketLoaded());
  // Half a second after the answer the scene names the games section and loads the home scene
  // (here the test's only scene, so a new basket shell comes up in it).
  const engine::Ref<quor::BasketManager> leaving(shell);
  ASSERT_TRUE(Player().StepUntil([&] { return !shell->IsBasketLoaded(); }, 10));
  EXPECT_EQ(quor::MainPageManager::startingSectionOverride(), quor::MenuSections::GamesSelection);
  ASSERT_TRUE(Player().StepUntil([&] { return !leaving; }, 10));
}

TEST_F(BasketRun, ThePowerWindowNarrowsByATwentiethOfThePositionWindowUntilAStepWouldReachTwoHundredthsOrLess) {
  Player().Step();
  // 0.1 narrows by 0.01 per basket. In 32-bit floats the eighth step lands just above 0.02
  // (0.020000014) and is taken; the ninth would give about 0.01 and is not.
  const float expected[] = {0.09f, 0.08f, 0.07f, 0.06f, 0.05f, 0.04f, 0.03f, 0.02f, 0.02f};
  for (float offset : expected) {
    const quor::BasketHoopController* hoop = game->ActiveHoop();
    ASSERT_NE(hoop, nullptr);
    const float target = hoop->fields.yTarget;
    // New hoops ask for a power in [0.2, 0.98 - window] and stand 10 to 13.5 deep in steps of 0.5.
    EXPECT_GE(target, 0.2f);
    EXPECT_LE(target, 0.98f - game->yBasketOffset());
    const float z = hoop->GetTransform().Position().z;
    EXPECT_TRUE(z >= 10 && z <= 13.5f && std::fmod(z, 0.5f) == 0) << z;
    Walk(true);
    ChargeAndThrow(target);
    Settle();
    EXPECT_NEAR(game->yBasketOffset(), offset, 1e-6f);
  }
  EXPECT_GT(game->yBasketOffset(), 0.02f);
  EXPECT_EQ(game->Score(), 9);
}

TEST_F(BasketRun, AMissDropsTheBallBehindTheRingWhenTooStrongAndBeforeItWhenTooWeak) {
  Player().Step();
  for (bool strong : {true, false}) {
    const quor::BasketHoopController* hoop = game->ActiveHoop();
    ASSERT_NE(hoop, nullptr);
    const float ringZ = hoop->Ring()->Position().z;
    const float target = hoop->fields.yTarget;
    Walk(true);
    ChargeAndThrow(strong ? std::min(target + 0.15f, 0.99f) : std::max(target - 0.15f, 0.05f));
    ASSERT_TRUE(Player().StepUntil([&] { return ball->HalfWay(); }, 200));
    EXPECT_EQ(game->Basket(), BallStatus::OUT_BASKET);
    EXPECT_FLOAT_EQ(ball->fields.animationBall->GetTransform().Position().z, ringZ + (strong ? 3.0f : -3.0f));
    Settle();
  }
  EXPECT_EQ(lives->LifeLeft(), 1);
  EXPECT_EQ(game->Score(), 0);
}

}  // namespace
