/*
 * Fills the bindable lines of a mini-game popup, then lets the base open it and wait for the
 * answer. The opening scope covers the announcements, during which listeners run while the lines
 * are only partly set. The property table makes the added lines available to bindings by name,
 * beside those of the base.
 */
#include "app/games/BindableGamesPopupManager.h"

namespace quor {

engine::Task<bool> BindableGamesPopupManager::ShowPopupAsync(quor::GameIndex gameIndex, std::string header,
                                                             std::string title, std::string message, std::string score,
                                                             std::string bottomMessage, std::string bestScore,
                                                             std::string confirm, std::string cancel) {
  // This test comes before any setter, so a refused request leaves the open popup's lines intact.
  if (IsPopupOpen()) return engine::Task<bool>::FromResult(false);
  {
    // A listener that asks for another popup while the lines are announced is refused.
    OpeningScope opening(*this);
    // The kind goes first, so listeners to the later lines already see which popup is being
    // filled.
    GameIndex(gameIndex);
    Header(header);
    Title(title);
    Message(message);
    Score(score);
    PopupMiddleImage(gameIndex == quor::GameIndex::PAUSE ? fields.matchPauseImage : fields.matchResultImage);
    BottomMessage(bottomMessage);
    BestScore(bestScore);
    Confirm(confirm);
    Cancel(cancel);
  }
  // The popup opens only after the scope has ended and every line is set, so it does not open with
  // lines left from the previous one.
  return OpenAndAwaitAnswer();
}

void BindableGamesPopupManager::SetResult(bool confirmed) { BindablePopupManager::SetResult(confirmed); }

void BindableGamesPopupManager::Describe(engine::PropertyTableBuilder<BindableGamesPopupManager>& table) {
  // Header, title and the other inherited lines come from the base's table; only the properties
  // declared by this class are added here.
  table.Base<BindablePopupManager>();
  table.Add("Score", &BindableGamesPopupManager::Score);
  table.Add("PopupMiddleImage", &BindableGamesPopupManager::PopupMiddleImage);
  table.Add("BottomMessage", &BindableGamesPopupManager::BottomMessage);
  table.Add("BestScore", &BindableGamesPopupManager::BestScore);
  table.Add("GameIndex", &BindableGamesPopupManager::GameIndex);
}

}  // namespace quor
