#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/shell/home/MainPageManager.h"
#include "tests/app/games/BasketFixture.h"

namespace {

using basket_tests::BasketRun;
using quor::BallStatus;
using quor::BasketGameManager;

TEST(BasketVerdict, IsOutExactlyAtEachEdgeOfEitherWindowAndInOneFloatInside) {
  // Windows of the game's own sizes and narrowed ones, with hoops along the court; each edge is
  // the float the verdict itself computes, so "at the edge" is exact.
  const struct {
    float hoop, target, xOffset, yOffset;
  } windows[] = {
      {0.5f, 0.5f, 0.2f, 0.1f}, {0.13f, 0.21f, 0.2f, 0.09f}, {0.87f, 0.88f, 0.2f, 0.02f}, {0.37f, 0.6f, 0.15f, 0.05f}};
  for (const auto& w : windows) {
    const float left = w.hoop - w.xOffset, right = w.hoop + w.xOffset;
    const float low = w.target - w.yOffset, high = w.target + w.yOffset;
    const struct {
      float position, power;
      BallStatus verdict;
    } cases[] = {
        {left, w.target, BallStatus::OUT_BASKET},
        {std::nextafter(left, 1.0f), w.target, BallStatus::IN_BASKET},
        {right, w.target, BallStatus::OUT_BASKET},
        {std::nextafter(right, 0.0f), w.target, BallStatus::IN_BASKET},
        {w.hoop, low, BallStatus::OUT_BASKET},
        {w.hoop, std::nextafter(low, 1.0f), BallStatus::IN_BASKET},
        {w.hoop, high, BallStatus::OUT_BASKET},
        {w.hoop, std::nextafter(high, 0.0f), BallStatus::IN_BASKET},
        // Inside one window is not enough.
        {std::nextafter(left, 1.0f), high, BallStatus::OUT_BASKET},
        {right, std::nextafter(low, 1.0f), BallStatus::OUT_BASKET},
    };
    for (const auto& c : cases)
      EXPECT_EQ(BasketGameManager::Judge(c.position, w.hoop, c.power, w.target, w.xOffset, w.yOffset), c.verdict)
          << "hoop " << w.hoop << ", target " << w.target << ": position " << c.position << ", power " << c.power;
  }
}

TEST_F(BasketRun, ThrowsAreJudgedByTheAvatarsPlaceAndThePowerAndABasketSoundsInTheHoop) {
  Player().Step();
  // The avatar stays at the court's middle; each row puts the hoop a court fraction away from it and
  // throws with a given power against a target of 0.5. Powers are exact: the edges are the game's
  // own sums with its current window, which narrows after each basket.
  enum class Power { Target, AtLow, InsideLow, AtHigh, InsideHigh };
  const struct {
    float hoopFromAvatar;
    Power power;
    BallStatus verdict;
  } cases[] = {
      {0, Power::Target, BallStatus::IN_BASKET},           {0, Power::AtHigh, BallStatus::OUT_BASKET},
      {0, Power::InsideHigh, BallStatus::IN_BASKET},       {0, Power::AtLow, BallStatus::OUT_BASKET},
      {0, Power::InsideLow, BallStatus::IN_BASKET},        {0.202f, Power::Target, BallStatus::OUT_BASKET},
      {0.198f, Power::Target, BallStatus::IN_BASKET},      {-0.202f, Power::Target, BallStatus::OUT_BASKET},
      {-0.198f, Power::InsideHigh, BallStatus::IN_BASKET}, {0.1f, Power::AtLow, BallStatus::OUT_BASKET},
  };
  int score = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("hoop " + std::to_string(c.hoopFromAvatar) + " from the avatar, power case " +
                 std::to_string(static_cast<int>(c.power)));
    lives->LifeLeft(3);
    quor::BasketHoopController* hoop = game->ActiveHoop();
    ASSERT_NE(hoop, nullptr);
    hoop->fields.yTarget = 0.5f;
    const engine::Vector3 a = game->worldPointA(), b = game->worldPointB();
    const engine::Vector3 at = hoop->GetTransform().Position();
    hoop->GetTransform().Position({a.x + (b.x - a.x) * (0.5f + c.hoopFromAvatar), at.y, at.z});
    Player().Step();  // the moved hoop trigger reaches the physics layer
    const float window = game->yBasketOffset();
    float power = 0.5f;
    if (c.power == Power::AtLow) power = 0.5f - window;
    if (c.power == Power::InsideLow) power = std::nextafter(0.5f - window, 1.0f);
    if (c.power == Power::AtHigh) power = 0.5f + window;
    if (c.power == Power::InsideHigh) power = std::nextafter(0.5f + window, 0.0f);
    sink->Clear();
    ThrowWithPower(power);
    Rise();
    ASSERT_EQ(game->Basket(), c.verdict);
    const engine::Vector3 ring = hoop->Ring()->Position();
    const engine::Vector3 dropped = ball->fields.animationBall->GetTransform().Position();
    if (c.verdict == BallStatus::IN_BASKET) {
      // A basket drops the ball through the ring.
      EXPECT_FLOAT_EQ(dropped.x, ring.x);
      EXPECT_FLOAT_EQ(dropped.z, ring.z);
      ++score;
    } else {
      EXPECT_FLOAT_EQ(dropped.z, ring.z + (0.5f < power ? 3.0f : -3.0f));
    }
    Settle();
    EXPECT_EQ(game->Score(), score);
    EXPECT_EQ(lives->LifeLeft(), c.verdict == BallStatus::IN_BASKET ? 3 : 2);
    EXPECT_EQ(Played("basketHit"), c.verdict == BallStatus::IN_BASKET ? 1 : 0);
    EXPECT_EQ(Played("fastSwingThrow"), 1);
  }
  // The position never narrows; the power window did, and a new game restores it and keeps the
  // avatar where it stands.
  EXPECT_LT(game->yBasketOffset(), 0.1f);
  game->ResetBasketGame();
  EXPECT_FLOAT_EQ(game->yBasketOffset(), 0.1f);
  EXPECT_EQ(game->Score(), 0);
  EXPECT_EQ(lives->LifeLeft(), 3);
  EXPECT_FLOAT_EQ(player->normalizedPlayerPosition(), 0.5f);
}

TEST_F(BasketRun, NewHoopsStandAlongTheCourtAtTheEightDepthsAndAskForAPowerThatLeavesRoomForTheWindow) {
  Player().Step();
  const float ax = game->worldPointA().x, bx = game->worldPointB().x;
  std::set<float> depths;
  float leftmost = bx, rightmost = ax, lowest = 1, highest = 0;
  for (int i = 0; i < 400; ++i) {
    game->SpawnNewHoop();
    const quor::BasketHoopController* hoop = game->ActiveHoop();
    ASSERT_NE(hoop, nullptr);
    const float target = hoop->fields.yTarget;
    ASSERT_GE(target, 0.2f);
    ASSERT_LE(target, 0.98f - 0.1f);
    const engine::Vector3 at = hoop->GetTransform().Position();
    ASSERT_GE(at.x, ax);
    ASSERT_LE(at.x, bx);
    ASSERT_EQ(at.y, 0.0f);
    depths.insert(at.z);
    leftmost = std::min(leftmost, at.x);
    rightmost = std::max(rightmost, at.x);
    lowest = std::min(lowest, target);
    highest = std::max(highest, target);
    // Turned half a turn to face the avatar, under the spawn area, and alone on the court.
    ASSERT_NEAR(hoop->GetTransform().Rotation().EulerAngles().y, 180, 1e-3);
    ASSERT_EQ(hoop->GetTransform().Parent(), &spawnArea->GetTransform());
    ASSERT_EQ(engine::FindObjectsOfType<quor::BasketHoopController>().size(), 1u);
    // The band covers the power window.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&band->GetTransform());
    ASSERT_NE(rect, nullptr);
    ASSERT_FLOAT_EQ(rect->AnchorMin().y, target - 0.1f);
    ASSERT_FLOAT_EQ(rect->AnchorMax().y, target + 0.1f);
  }
  EXPECT_EQ(depths, (std::set<float>{10, 10.5f, 11, 11.5f, 12, 12.5f, 13, 13.5f}));
  // The whole ranges are used, not a part of them.
  EXPECT_LT(leftmost, ax + 0.05f * (bx - ax));
  EXPECT_GT(rightmost, bx - 0.05f * (bx - ax));
  EXPECT_LT(lowest, 0.23f);
  EXPECT_GT(highest, 0.85f);
}

TEST_F(BasketRun, TheLastLifeStoresABetterScoreUnderTheProfilesKeyAndTheResultsPopupShowsTiesAsBest) {
  Player().Step();
  profile_tests::Saved(*run.scene.profiles, "7", "Seven");
  profile_tests::Saved(*run.scene.profiles, "8", "Eight");
  run.prefs->SetInt("bestScoreBasket", 20);
  const struct {
    const char* profile;  // empty: nobody signed in
    int storedBest, score;
    const char* message;
    const char* key;
    int bestAfter;
    std::uint32_t progress;  // of the signed-in profile's Basket_BestScore
  } cases[] = {
      {"", 20, 5, "", "bestScoreBasket", 20, 0},
      {"", 20, 20, "popup.games.basket.result.message1", "bestScoreBasket", 20, 0},
      {"7", 9, 5, "", "bestScoreBasket_7", 9, 0},
      {"7", 3, 4, "popup.games.basket.result.message1", "bestScoreBasket_7", 4, 4},
      {"8", 7, 7, "popup.games.basket.result.message1", "bestScoreBasket_8", 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ", score " + std::to_string(c.score));
    if (*c.profile)
      run.scene.profiles->LoadProfile(c.profile);
    else
      run.scene.profiles->ResetCurrentProfile();
    run.prefs->SetInt(c.key, c.storedBest);
    EXPECT_EQ(BasketGameManager::BestScoreKey(), c.key);
    game->Score(c.score);
    lives->LifeLeft(1);
    Miss();
    ASSERT_TRUE(Player().StepUntil([&] { return popup->IsPopupOpen(); }, 300));
    EXPECT_EQ(lives->LifeLeft(), 0);
    EXPECT_EQ(popup->GameIndex(), quor::GameIndex::BASKET);
    EXPECT_EQ(popup->Score(), std::to_string(c.score));
    EXPECT_EQ(popup->BestScore(), std::to_string(c.bestAfter));
    EXPECT_EQ(popup->Message(), c.message);
    EXPECT_EQ(run.prefs->GetInt(c.key), c.bestAfter);
    if (*c.profile) {
      EXPECT_EQ(run.scene.strings->GetStringValue("Basket_BestScore"), c.progress);
      // The best score without a profile stays apart from the profiles' ones.
      EXPECT_EQ(run.prefs->GetInt("bestScoreBasket"), 20);
    }
    // While the popup is open the throw is still under way: no new throw starts.
    player->Charging(true);
    game->ThrowBall();
    EXPECT_EQ(popup->GameIndex(), quor::GameIndex::BASKET);
    popup->SetResult(true);
    Settle();
    EXPECT_EQ(lives->LifeLeft(), 3);
    EXPECT_EQ(game->Score(), 0);
  }
}

TEST_F(BasketRun, LeavingFromTheResultsPopupStopsTheResultStepAndOpensTheGamesSection) {
  Player().Step();
  lives->LifeLeft(1);
  Miss();
  ASSERT_TRUE(Player().StepUntil([&] { return popup->IsPopupOpen(); }, 300));
  const engine::Ref<quor::BasketManager> leaving(shell);
  popup->SetResult(false);
  Player().Step();
  EXPECT_FALSE(game->BallThrown());
  EXPECT_TRUE(shell->IsBasketLoaded());
  ASSERT_TRUE(Player().StepUntil([&] { return !shell->IsBasketLoaded(); }, 30));
  EXPECT_EQ(quor::MainPageManager::startingSectionOverride(), quor::MenuSections::GamesSelection);
  // The results popup's way home leaves the scene (here the test's only scene comes up again).
  ASSERT_TRUE(Player().StepUntil([&] { return !leaving; }, 10));
}

TEST_F(BasketRun, DuringAThrowTheControlsChangeNothingAndTheShellRefusesItsPopupsUntilTheResultIsDone) {
  Player().Step();
  // Without a charge, nothing is thrown.
  game->ThrowBall();
  EXPECT_FALSE(game->BallThrown());
  player->Charging(true);
  Player().StepSeconds(0.5);
  const float power = player->ThrowPower();
  game->ThrowBall();
  ASSERT_TRUE(game->BallThrown());
  EXPECT_FALSE(player->Charging());
  const float position = player->normalizedPlayerPosition();
  const engine::Vector3 avatar = player->GetTransform().Position();
  player->MoveLeftButtonPressed(true);
  // A second throw, a new charge and the shell's popups are refused while the ball is in the air.
  player->Charging(true);
  EXPECT_FALSE(player->Charging());
  game->ThrowBall();
  shell->ShowBasketGoBackPopup();
  shell->ShowBasketPausePopup();
  EXPECT_FALSE(popup->IsPopupOpen());
  Rise();
  shell->ShowBasketGoBackPopup();
  shell->ShowBasketPausePopup();
  EXPECT_FALSE(popup->IsPopupOpen());
  Player().StepSeconds(1);
  EXPECT_EQ(player->normalizedPlayerPosition(), position);
  EXPECT_EQ(player->GetTransform().Position(), avatar);
  EXPECT_EQ(player->ThrowPower(), power);
  Settle();
  player->MoveLeftButtonPressed(false);
  EXPECT_EQ(Played("fastSwingThrow"), 1);
  // Once the result is done the back button asks again.
  shell->ShowBasketGoBackPopup();
  EXPECT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::EXIT);
  popup->SetResult(false);
  Player().Step();
  // With no lives left nothing is thrown.
  lives->LifeLeft(0);
  player->Charging(true);
  game->ThrowBall();
  EXPECT_FALSE(game->BallThrown());
}

TEST_F(BasketRun, TheCourtSoundsAMissForABasketBallAtMostOnceInThreeSeconds) {
  Player().Step();
  sink->Clear();
  const engine::Vector3 away{0, -2, 20}, onCourt{0, -4.3f, 20};
  // A ball that lands, bounces out and lands again within the cool-down is heard once; once the
  // cool-down has run out it is heard again.
  const struct {
    double waitBefore;  // s since the last landing
    long heard;         // misses heard in all after this landing
  } landings[] = {{0.1, 1}, {1.0, 1}, {1.4, 1}, {1.0, 2}, {2.5, 2}};
  for (const auto& landing : landings) {
    ballBody->Position(away);
    Player().StepSeconds(landing.waitBefore);
    ballBody->Position(onCourt);
    Player().Step(2);
    EXPECT_EQ(Played("basketMissed"), landing.heard) << "after a wait of " << landing.waitBefore;
  }
  // Another collider on the court is not a basket ball.
  Player().StepSeconds(3.5);
  auto& other = engine::CreateObject("Box");
  other.GetTransform().Position(away);
  other.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) { c.Radius(0.2f); });
  auto& otherBody = other.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.UseGravity(false); });
  Player().Step();
  otherBody.Position(onCourt);
  Player().Step(2);
  EXPECT_EQ(Played("basketMissed"), 2);
}

}  // namespace
