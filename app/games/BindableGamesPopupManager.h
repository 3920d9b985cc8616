#pragma once

#include <memory>
#include <string>

#include "app/foundation/popups/BindablePopupManager.h"
#include "app/games/GameIndex.h"
#include "engine/graphics/Sprite.h"

namespace quor {

// The mini-games' awaitable popup: results, pause screen, leave question and course results. It
// adds to the text popup a score line, a best-score line, a bottom message, a middle picture and
// the kind of popup, all bindable, so the scene's labels and images follow them. The lines set by
// one popup stay until the next popup sets them.
class BindableGamesPopupManager : public BindablePopupManager {
 public:
  struct Fields {
    std::shared_ptr<engine::Sprite> matchResultImage;  // middle picture of every popup but the pause screen
    std::shared_ptr<engine::Sprite> matchPauseImage;   // middle picture of the pause screen
  };
  Fields fields;

  // Ready text of the score line (a number or rich text).
  const std::string& Score() const { return score_; }
  void Score(const std::string& value) { SetProperty(score_, value, "Score"); }
  // The middle picture shown.
  const std::shared_ptr<engine::Sprite>& PopupMiddleImage() const { return popupMiddleImage_; }
  void PopupMiddleImage(const std::shared_ptr<engine::Sprite>& value) {
    SetProperty(popupMiddleImage_, value, "PopupMiddleImage");
  }
  // Localization key of the line under the score.
  const std::string& BottomMessage() const { return bottomMessage_; }
  void BottomMessage(const std::string& value) { SetProperty(bottomMessage_, value, "BottomMessage"); }
  // Ready text of the best-score line.
  const std::string& BestScore() const { return bestScore_; }
  void BestScore(const std::string& value) { SetProperty(bestScore_, value, "BestScore"); }
  // The kind of popup shown.
  quor::GameIndex GameIndex() const { return gameIndex_; }
  void GameIndex(quor::GameIndex value) { SetProperty(gameIndex_, value, "GameIndex"); }

  // Shows a popup of the given kind and completes with true for confirm and false for cancel. While
  // a popup is open it completes with false at once and changes nothing. The lines are set in the
  // order kind, header, title, message, score, middle picture (the pause picture for PAUSE, the
  // result picture otherwise), bottom message, best score, confirm, cancel; then the popup opens as
  // the base's does.
  engine::Task<bool> ShowPopupAsync(quor::GameIndex gameIndex, std::string header, std::string title,
                                    std::string message, std::string score, std::string bottomMessage,
                                    std::string bestScore, std::string confirm, std::string cancel);

  // Answers the open popup, as the base does: nothing when no answer is pending.
  void SetResult(bool confirmed) override;

  ENGINE_COPY_FIELDS(BindableGamesPopupManager, fields)
  ENGINE_DESCRIBED(BindableGamesPopupManager)

 private:
  std::string score_;
  std::shared_ptr<engine::Sprite> popupMiddleImage_;
  std::string bottomMessage_;
  std::string bestScore_;
  quor::GameIndex gameIndex_ = quor::GameIndex::BASKET;
};

}  // namespace quor
