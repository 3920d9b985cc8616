#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/games/BindableGamesPopupManager.h"
#include "app/games/basket/BallOutOfBorderController.h"
#include "app/games/basket/BasketGameManager.h"
#include "app/games/basket/BasketHoldButton.h"
#include "app/games/basket/BasketLifeController.h"
#include "app/games/basket/BasketManager.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/input/SimulatedKeyboard.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SimulatedPointer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"
#include "tests/app/scenes/AppBoot.h"

namespace {

using scene_tests::On;

// Boots the app's scene list on the device's folders and opens the basket scene.
void OpenBasket(const profile_tests::Device& device, engine::TestPlayer& player) {
  scene_tests::BootApp(device, player, std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite"));
  // The interface sounds' speaker, kept across the load as the app's sound manager is; the basket
  // sounds play on it.
  auto& sfx = engine::CreateObject("Interface sounds");
  auto& speaker = sfx.AddComponent<engine::AudioSource>([](engine::AudioSource& a) { a.PlayOnAwake(false); });
  sfx.AddComponent<quor::AudioSFXManager>([&](quor::AudioSFXManager& m) {
    m.persistent = true;
    m.fields.audioSource = &speaker;
  });
  player.Step();
  engine::SceneManager::LoadScene("Basket");
  player.Step(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Basket");
}

TEST(BasketSceneTest, TheBuiltSceneStartsQuietWithTheBallOutsideItsTriggersAndItsFirstThrowRises) {
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  engine::RecordingAudioSink& sink = engine::RecordingAudioSink::Install();
  engine::SimulatedKeyboard& keys = engine::SimulatedKeyboard::Install();
  ASSERT_NO_FATAL_FAILURE(OpenBasket(device, player));
  auto* game = quor::BasketGameManager::Instance();
  auto* flight = engine::FindObjectOfType<quor::BallOutOfBorderController>();
  auto* popup = engine::FindObjectOfType<quor::BindableGamesPopupManager>();
  auto* charge = On<quor::BasketHoldButton>("Charge and throw");
  ASSERT_TRUE(game && flight && popup && charge);
  // A ball resting in the court trigger at the start would sound a miss; one in the throw trigger
  // would never rise.
  player.StepSeconds(1);
  const auto played = sink.ClipNames();
  EXPECT_EQ(std::count(played.begin(), played.end(), "basketMissed"), 0);
  EXPECT_FALSE(flight->AnimationInProgress());
  charge->fields.onPress.Invoke();
  player.StepSeconds(0.3);
  charge->fields.onRelease.Invoke();
  ASSERT_TRUE(game->BallThrown());
  // The back and pause keys are refused while the ball is in the air, as the buttons are.
  keys.Press(engine::KeyCode::Escape);
  player.Step();
  keys.Press(engine::KeyCode::P);
  player.Step();
  EXPECT_FALSE(popup->IsPopupOpen());
  ASSERT_TRUE(player.StepUntil([&] { return flight->HalfWay(); }, 100));
  EXPECT_NE(game->Basket(), quor::BallStatus::NONE);
  // The game's sounds reach the speaker: the throw's swing was heard.
  const auto heard = sink.ClipNames();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "fastSwingThrow"), 1);
  // Once the result is done, P pauses and Escape asks to leave.
  ASSERT_TRUE(player.StepUntil([&] { return !game->BallThrown(); }, 400));
  keys.Press(engine::KeyCode::P);
  player.Step();
  ASSERT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::PAUSE);
  popup->SetResult(true);
  player.Step(2);
  keys.Press(engine::KeyCode::Escape);
  player.Step();
  ASSERT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::EXIT);
}

TEST(BasketSceneTest, TheBuiltSceneThrowsWithItsControlsPausesAndLeavesForTheHomePage) {
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  testing_support::LogWatcher log;
  ASSERT_NO_FATAL_FAILURE(OpenBasket(device, player));
  auto* game = quor::BasketGameManager::Instance();
  auto* shell = quor::BasketManager::Instance();
  auto* lives = engine::FindObjectOfType<quor::BasketLifeController>();
  auto* popup = engine::FindObjectOfType<quor::BindableGamesPopupManager>();
  auto* charge = On<quor::BasketHoldButton>("Charge and throw");
  ASSERT_TRUE(game && shell && lives && popup && charge);
  EXPECT_TRUE(shell->IsBasketLoaded());
  ASSERT_NE(game->ActiveHoop(), nullptr);

  // A charge held for half a second and let go throws; the result is a point or a life.
  charge->fields.onPress.Invoke();
  player.StepSeconds(0.5);
  charge->fields.onRelease.Invoke();
  EXPECT_TRUE(game->BallThrown());
  ASSERT_TRUE(player.StepUntil([&] { return !game->BallThrown(); }, 400));
  EXPECT_EQ(game->Score() + lives->LifeLeft(), game->Score() == 1 ? 4 : 2);

  // The pause button opens the pause screen; its one button closes it.
  auto* pause = On<engine::Button>("Pause");
  ASSERT_NE(pause, nullptr);
  pause->onClick.Invoke();
  EXPECT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::PAUSE);
  auto* confirm = On<engine::Button>("Popup confirm");
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->GetSceneObject().ActiveInHierarchy());
  confirm->onClick.Invoke();
  player.Step(2);
  EXPECT_FALSE(popup->IsPopupOpen());

  // The back button asks, and yes goes home.
  auto* back = On<engine::Button>("Back");
  ASSERT_NE(back, nullptr);
  back->onClick.Invoke();
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::EXIT);
  confirm->onClick.Invoke();
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 100));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A tap of the simulated pointer at the centre of the named object's rect; the frames run until the
// pointer is done.
void Tap(engine::TestPlayer& player, engine::SimulatedPointer& pointer, const std::string& name) {
  auto* rect = On<engine::RectTransform>(name);
  ASSERT_NE(rect, nullptr) << name;
  const auto corners = rect->GetWorldCorners();
  pointer.Press({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  pointer.Release();
  ASSERT_TRUE(player.StepUntil([&] { return pointer.Pending() == 0; }, 100));
  player.Step(2);
}

TEST(BasketSceneTest, TheBackButtonAndTheLeavePopupAnswerTapsAndLeadToTheGamesSection) {
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  engine::SimulatedPointer& pointer = engine::SimulatedPointer::Install();
  ASSERT_NO_FATAL_FAILURE(OpenBasket(device, player));
  auto* popup = engine::FindObjectOfType<quor::BindableGamesPopupManager>();
  ASSERT_NE(popup, nullptr);
  player.Step(5);
  ASSERT_NO_FATAL_FAILURE(Tap(player, pointer, "Back"));
  ASSERT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::EXIT);
  ASSERT_NO_FATAL_FAILURE(Tap(player, pointer, "Popup confirm"));
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 100));
}

}  // namespace
