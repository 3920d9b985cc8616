/*
 * Shows the basket popups and changes scenes, each as a task that outlives the call that started
 * it. The public methods check whether a throw is under way where that matters, then start a
 * private coroutine and forget it. The results popup is different: it is awaited by the game,
 * which acts on the answer. Both ways home, from the results and from the back popup, meet in
 * GoHome.
 */
#include "app/games/basket/BasketManager.h"

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/games/basket/BasketGameManager.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace quor {

namespace {
constexpr const char* kHeader = "popup.games.basket.header";

void PlaySwoosh() {
  if (AudioSFXManager* sfx = AudioSFXManager::Instance()) sfx->PlayClip(AudioSFXManager::SFXType::Swoosh);
}
}  // namespace

void BasketManager::OnStart() {
  IsBasketLoaded(true);
  PlaySwoosh();
}

bool BasketManager::ThrowUnderWay() {
  const BasketGameManager* game = BasketGameManager::Instance();
  // Without a game manager no throw can be under way, so the popups stay available.
  return game && game->BallThrown();
}

engine::Task<bool> BasketManager::ShowBasketGameResultsPopup(int bestScore, int score) {
  BindableGamesPopupManager* popup = fields.gamesPopupManager.Get();
  if (!popup) {
    engine::Log::Error("BasketManager: no games popup; the results count as the way home.");
    co_return false;
  }
  co_return co_await popup->ShowPopupAsync(GameIndex::BASKET, kHeader, "popup.games.basket.result.title",
                                           bestScore == score ? "popup.games.basket.result.message1" : "",
                                           std::to_string(score), "popup.games.basket.result.message2",
                                           std::to_string(bestScore), "popup.games.basket.result.play",
                                           "popup.games.basket.result.exit");
}

void BasketManager::ShowBasketGoBackPopup() {
  if (ThrowUnderWay()) return;
  engine::Forget(GoBack());
}

engine::Task<void> BasketManager::GoBack() {
  BindableGamesPopupManager* popup = fields.gamesPopupManager.Get();
  // With no popup to ask, the player stays in the scene, whereas missing results count as the way
  // home.
  if (!popup) co_return;
  const bool leave = co_await popup->ShowPopupAsync(GameIndex::EXIT, kHeader, "popup.games.basket.back.title",
                                                    "popup.games.basket.back.message", "", "", "",
                                                    "popup.games.basket.back.yes", "popup.games.basket.back.no");
  if (leave) GoHome();
}

void BasketManager::ShowBasketPausePopup() {
  if (ThrowUnderWay()) return;
  engine::Forget(Pause());
}

engine::Task<void> BasketManager::Pause() {
  BindableGamesPopupManager* popup = fields.gamesPopupManager.Get();
  if (!popup) co_return;
  // The answer is not used: the pause screen has one button and changes no game state.
  co_await popup->ShowPopupAsync(GameIndex::PAUSE, kHeader, "popup.games.basket.pause.message", "", "", "", "",
                                 "popup.games.basket.pause.continue", "");
}

void BasketManager::GoHome() { engine::Forget(Leave()); }

engine::Task<void> BasketManager::Leave() {
  // A second way home while one waits would load the home scene twice; it is ignored.
  if (leaving_) co_return;
  // Set before the first wait, so a second call during the half second finds it; it is not cleared
  // again, as the scene is being left.
  leaving_ = true;
  co_await engine::WaitForSeconds(0.5f);
  IsBasketLoaded(false);
  PlaySwoosh();
  // Chosen before the load starts, so the section is already set when the home scene comes up.
  MainPageManager::startingSectionOverride() = MenuSections::GamesSelection;
  engine::SceneManager::LoadSceneAsync(0);
}

// The name is passed by value and moved into the coroutine, which needs its own copy: the caller's
// string may be gone when the wait ends.
void BasketManager::ChangeScene(std::string sceneName) { engine::Forget(Change(std::move(sceneName))); }

engine::Task<void> BasketManager::Change(std::string sceneName) {
  co_await engine::WaitForSeconds(0.75f);
  engine::SceneManager::LoadScene(sceneName);
}

void BasketManager::Describe(engine::PropertyTableBuilder<BasketManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BasketManager>>();
  table.Add("IsBasketLoaded", &BasketManager::IsBasketLoaded);
}

}  // namespace quor
