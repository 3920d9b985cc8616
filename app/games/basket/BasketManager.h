#pragma once

#include <string>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/BindableGamesPopupManager.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"

namespace quor {

// The basket scene's shell: shows the game's popups through the games popup and leaves for the
// home page's games section.
class BasketManager : public Lumard::Binding::BindableSingleton<BasketManager> {
 public:
  struct Fields {
    engine::Ref<BindableGamesPopupManager> gamesPopupManager;
  };
  Fields fields;

  // True from the scene's start until the way home has waited its 0.5 s.
  bool IsBasketLoaded() const { return loaded_; }
  void IsBasketLoaded(bool value) { SetProperty(loaded_, value, "IsBasketLoaded"); }

  // The results popup: true for a new game, false for home (also when another popup is open).
  engine::Task<bool> ShowBasketGameResultsPopup(int bestScore, int score);
  // Asks whether to leave, and goes home on yes; nothing while a throw is under way.
  void ShowBasketGoBackPopup();
  // Shows the pause screen until its button is pressed; nothing while a throw is under way.
  void ShowBasketPausePopup();
  // The game has no info popup; kept for the scene's info button.
  void ShowBasketInfoPopup() {}
  // Waits 0.5 s, plays the swoosh and loads the home scene on its games section.
  void GoHome();
  // Loads the named scene in place of this one 0.75 s later.
  void ChangeScene(std::string sceneName);

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const BasketManager&>(source).fields;
  }
  ENGINE_DESCRIBED(BasketManager)

 protected:
  void OnStart() override;

 private:
  engine::Task<void> GoBack();
  engine::Task<void> Pause();
  engine::Task<void> Leave();
  engine::Task<void> Change(std::string sceneName);
  static bool ThrowUnderWay();

  bool loaded_ = false;
  bool leaving_ = false;
};

}  // namespace quor
