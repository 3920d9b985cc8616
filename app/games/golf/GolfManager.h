#pragma once

#include <string>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/BindableGamesPopupManager.h"
#include "app/games/golf/GolfSection.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"

namespace quor {

// The golf scene's frame: its sections (menu, course list, course), the back control, the golf
// popups through the games popup, the ball frozen while a popup holds the game, and the way back to
// the home page's games section.
class GolfManager : public Lumard::Binding::BindableSingleton<GolfManager> {
 public:
  struct Fields {
    engine::Ref<BindableGamesPopupManager> gamePopupManager;
  };
  Fields fields;

  // The section shown; the scene's panels follow it.
  GolfSection CurrentGolfSection() const { return section_; }
  void CurrentGolfSection(GolfSection value);
  // Flags for the scene's views: the scene has started and not begun to leave; a course is being
  // played; the interface shows.
  bool IsGolfLoaded() const { return loaded_; }
  void IsGolfLoaded(bool value) { SetProperty(loaded_, value, "IsGolfLoaded"); }
  bool IsGolfCourseReady() const { return courseReady_; }
  void IsGolfCourseReady(bool value) { SetProperty(courseReady_, value, "IsGolfCourseReady"); }
  bool IsUIVisible() const { return uiVisible_; }
  void IsUIVisible(bool value) { SetProperty(uiVisible_, value, "IsUIVisible"); }

  // Back: from the menu home, from the course list to the menu, from a course the exit popup.
  void GoBackButtonPressed();
  void ChangeGolfSection(GolfSection section) { CurrentGolfSection(section); }
  // Loads the named scene in place of this one at once.
  void ChangeScene(std::string sceneName);
  // The golf game has no info popup; kept for the scene's info control.
  void ShowInfoPopup() {}

  // The pause popup, opened by the game manager after it froze the ball: when it closes the ball
  // goes on, and 0.4 s later the game is no longer paused.
  void ShowGolfPausePopup2();
  // The course-success popup with the points and strokes, and the course-fail popup; each ends
  // when its popup is closed.
  engine::Task<void> ShowEndCoursePopup(int points, int golfStrokes);
  engine::Task<void> ShowEndCoursePopup();
  // The tournament result: true for play again, false for exit (also without a popup).
  engine::Task<bool> ShowEndGolfGamePopup(int golfBestScore, int finalScore);
  // Waits 0.5 s, plays the swoosh and loads the home scene on its games section.
  void GoHome();

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const GolfManager&>(source).fields;
  }
  ENGINE_DESCRIBED(GolfManager)

 protected:
  void OnStart() override;

 private:
  engine::Task<void> ShowGolfGoBackPopup();
  engine::Task<void> Pause();
  // Unfreezes the ball and clears the pause 0.4 s later.
  engine::Task<void> Resume();
  engine::Task<void> Leave();

  GolfSection section_ = GolfSection::NONE;
  bool loaded_ = false;
  bool courseReady_ = false;
  bool uiVisible_ = true;
  bool leaving_ = false;
};

}  // namespace quor
