/*
 * Moves the golf scene between its sections and runs its popups as tasks that suspend until the
 * player answers. Section changes go through one setter, which also derives the course-ready flag.
 * The exit and pause popups both end in Resume, which releases the ball first and the pause flag
 * after a delay. The end-of-course and tournament popups change no state here and leave the next
 * step to their caller. Going home is a delayed sequence that runs once per instance.
 */
#include "app/games/golf/GolfManager.h"

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/games/golf/GolfGameManager.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace quor {

namespace {
constexpr const char* kHeader = "popup.games.golf.header";
constexpr const char* kContinue = "popup.games.golf.course.continue";
constexpr float kResumeDelay = 0.4f;

// Whether the ball is in the hole or a shot runs: the popups that hold the game are refused then.
bool BallBusy() {
  // Without a game or a ball nothing counts as busy, so the answer is false rather than an error.
  const GolfGameManager* game = GolfGameManager::Instance();
  const GolfBallManager* ball = game ? game->fields.ball.Get() : nullptr;
  return ball && (ball->BallInHole() || ball->busyHitting());
}
}  // namespace

void GolfManager::OnStart() {
  IsGolfLoaded(true);
  CurrentGolfSection(GolfSection::GOLF_MENU);
}

void GolfManager::CurrentGolfSection(GolfSection value) {
  SetProperty(section_, value, "CurrentGolfSection");
  // Derived here so that a section change cannot leave it behind: GOLF_COURSE gives true, and
  // going on to GOLF_MENU or NONE gives false.
  IsGolfCourseReady(value == GolfSection::GOLF_COURSE);
}

void GolfManager::GoBackButtonPressed() {
  switch (section_) {
    case GolfSection::GOLF_MENU: GoHome(); break;
    case GolfSection::GOLF_LEVELS: CurrentGolfSection(GolfSection::GOLF_MENU); break;
    // The popup runs as a detached task because this handler cannot wait. The section stays
    // GOLF_COURSE until the player confirms.
    case GolfSection::GOLF_COURSE: engine::Forget(ShowGolfGoBackPopup()); break;
    case GolfSection::NONE: break;
  }
}

engine::Task<void> GolfManager::ShowGolfGoBackPopup() {
  GolfGameManager* game = GolfGameManager::Instance();
  BindableGamesPopupManager* popup = fields.gamePopupManager.Get();
  // A second popup over the pause popup would unfreeze the ball at once: refused like a busy ball.
  if (!game || !popup || BallBusy() || game->GamePaused()) co_return;
  // Set before the first suspension, so another back press while the popup is open already fails
  // the GamePaused check above.
  game->GamePaused(true);
  if (GolfBallManager* ball = game->fields.ball.Get()) ball->FreezeBallInTime(true);
  const bool leave = co_await popup->ShowPopupAsync(GameIndex::EXIT, kHeader, "popup.games.golf.back.title",
                                                    "popup.games.golf.back.message", "", "", "",
                                                    "popup.games.basket.back.yes", "popup.games.basket.back.no");
  // Confirming does not skip Resume. Without it the ball would stay frozen and GamePaused would
  // stay true, and the check above would refuse the next exit popup.
  if (leave) CurrentGolfSection(GolfSection::GOLF_MENU);
  co_await Resume();
}

void GolfManager::ShowGolfPausePopup2() { engine::Forget(Pause()); }

engine::Task<void> GolfManager::Pause() {
  // Without a popup the task falls straight through to Resume, so a ball frozen by the caller is
  // not left hanging.
  if (BindableGamesPopupManager* popup = fields.gamePopupManager.Get())
    co_await popup->ShowPopupAsync(GameIndex::PAUSE, kHeader, "popup.games.golf.pause.message", "", "", "", "",
                                   "popup.games.golf.pause.continue", "");
  co_await Resume();
}

engine::Task<void> GolfManager::Resume() {
  GolfGameManager* game = GolfGameManager::Instance();
  if (GolfBallManager* ball = game ? game->fields.ball.Get() : nullptr) ball->FreezeBallInTime(false);
  co_await engine::WaitForSeconds(kResumeDelay);
  // The manager is looked up again instead of reusing the pointer from before the wait, as the
  // game may have gone away in those 0.4 s.
  if (GolfGameManager* g = GolfGameManager::Instance()) g->GamePaused(false);
}

engine::Task<void> GolfManager::ShowEndCoursePopup(int points, int golfStrokes) {
  BindableGamesPopupManager* popup = fields.gamePopupManager.Get();
  // Ends at once without a popup, so a caller that awaits the result is not held up.
  if (!popup) co_return;
  co_await popup->ShowPopupAsync(GameIndex::GOLF_SUCCESS, kHeader, "", "", std::to_string(points) + "<sub>pt</sub>",
                                 "popup.games.golf.course.strokes", std::to_string(golfStrokes), kContinue, "");
}

// The failed course has no score to pass in, so the points text is a fixed zero and the stroke
// texts stay empty.
engine::Task<void> GolfManager::ShowEndCoursePopup() {
  BindableGamesPopupManager* popup = fields.gamePopupManager.Get();
  if (!popup) co_return;
  co_await popup->ShowPopupAsync(GameIndex::GOLF_FAIL, kHeader, "", "", "0<sub>pt</sub>", "", "", kContinue, "");
}

engine::Task<bool> GolfManager::ShowEndGolfGamePopup(int golfBestScore, int finalScore) {
  BindableGamesPopupManager* popup = fields.gamePopupManager.Get();
  if (!popup) {
    engine::Log::Error("GolfManager: no games popup; the tournament result counts as exit.");
    co_return false;
  }
  // The first message appears only when the final score equals the best score passed in: 300
  // against a best of 300 shows it, 300 against 450 leaves it empty. The caller must therefore
  // update the best score before calling if a new record is to show the message.
  co_return co_await popup->ShowPopupAsync(GameIndex::GOLF, kHeader, "popup.games.golf.result.title",
                                           golfBestScore == finalScore ? "popup.games.golf.result.message1" : "",
                                           std::to_string(finalScore), "popup.games.golf.result.message2",
                                           std::to_string(golfBestScore), "popup.games.golf.result.play",
                                           "popup.games.golf.result.exit");
}

void GolfManager::ChangeScene(std::string sceneName) { engine::SceneManager::LoadScene(sceneName); }

void GolfManager::GoHome() { engine::Forget(Leave()); }

engine::Task<void> GolfManager::Leave() {
  // A second way home while one waits would load the home scene twice; it is ignored.
  if (leaving_) co_return;
  // Set before the wait, so a second call during the half second sees it. Nothing here sets it
  // back.
  leaving_ = true;
  co_await engine::WaitForSeconds(0.5f);
  // With NONE the back control does nothing while the home scene loads, and the course-ready flag
  // drops too.
  CurrentGolfSection(GolfSection::NONE);
  IsGolfLoaded(false);
  if (AudioSFXManager* sfx = AudioSFXManager::Instance()) sfx->PlayClip(AudioSFXManager::SFXType::Swoosh);
  // Written before the load starts, so the value is in place by the time the home page begins.
  MainPageManager::startingSectionOverride() = MenuSections::GamesSelection;
  engine::SceneManager::LoadSceneAsync(0);
}

void GolfManager::Describe(engine::PropertyTableBuilder<GolfManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<GolfManager>>();
  // These names are the same strings the setters pass to SetProperty, so a rename has to change
  // both.
  table.Add("CurrentGolfSection", &GolfManager::CurrentGolfSection);
  table.Add("IsGolfLoaded", &GolfManager::IsGolfLoaded);
  table.Add("IsGolfCourseReady", &GolfManager::IsGolfCourseReady);
  table.Add("IsUIVisible", &GolfManager::IsUIVisible);
}

}  // namespace quor
