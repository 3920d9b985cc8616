#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/shell/home/MainPageManager.h"
#include "tests/app/games/BasketFixture.h"

namespace {

using basket_tests::BasketRun;
using quor::BallStatus;
using quor::BasketGameManager;

TEST(BasketVerdict, IsInOnlyStrictlyInsideBothWindows) {
  // Hoop at court fraction 0.5, position half-width 0.2, target power 0.5, power half-width 0.25
  // (0.5 - 0.2 and 0.5 + 0.2 round to the floats 0.3 and 0.7, so those rows sit on the edges).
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
