#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/golf/GolfBallManager.h"
#include "app/games/golf/GolfCoursesScoreManager.h"
#include "app/games/golf/GolfRobot.h"
#include "app/games/golf/GolfStokesLeftController.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// The rules of the golf game: a single course or a tournament over all courses, strokes (at most
// six a course), a course won when the ball rests in the hole and lost when the sixth stroke has
// been used and the ball has stood still outside it for over two seconds, points by strokes, and the
// stored best stroke count of every course and best tournament total of the signed-in profile.
class GolfGameManager : public Lumard::Binding::BindableSingleton<GolfGameManager> {
 public:
  static constexpr int kCourseCount = 10;

  struct Fields {
    engine::Ref<GolfStokesLeftController> golfStokesLeftController;
    engine::Ref<GolfBallManager> ball;
    engine::Ref<GolfRobot> robot;
    engine::Ref<GolfCoursesScoreManager> coursesScoreManager;
    // The ball's start point and heading on each course, course n at index n - 1.
    std::vector<engine::Ref<engine::SceneObject>> courseBallSpawnPosition;
    // Courses in a tournament.
    int debugNumberOfCourses = kCourseCount;
  };
  Fields fields;

  // The course being played, 1-based, and its label ("3/10").
  int CourseIndex() const { return courseIndex_; }
  void CourseIndex(int value) { SetProperty(courseIndex_, value, "CourseIndex"); }
  const std::string& CurrentCourse() const { return currentCourse_; }
  void CurrentCourse(const std::string& value) { SetProperty(currentCourse_, value, "CurrentCourse"); }
  // Whether the pause or the exit popup holds the game.
  bool GamePaused() const { return gamePaused_; }
  void GamePaused(bool value) { SetProperty(gamePaused_, value, "GamePaused"); }
  bool IsTournament() const { return isTournament_; }
  // Points gathered in the running tournament.
  int FinalScore() const { return finalScore_; }
  // How long the ball has stood still after the sixth stroke.
  float StillTimer() const { return stillTimer_; }

  // The points of a course holed with `strokes` strokes (10 for one down to 5 for six), or none
  // outside the table.
  static std::optional<int> Points(int strokes);
  // The preference keys of a course's best stroke count and of the best tournament total, for the
  // signed-in profile.
  static std::string CourseRecordKey(int course);
  static std::string BestScoreKey();

  // Starts the picker's selected course (false) or a tournament from course 1 (true).
  void CourseSelection(bool isTournament);
  // Pauses the course behind the pause popup; refused while the ball is in the hole, a shot is
  // under way or a popup already holds the game.
  void SetGamePause();
  // Ends the course: won with the ball in the hole and a stroke count in the table, else lost; shows
  // the result, stores the record and goes on with the tournament or back to the course list.
  void CourseCompleted(bool isBallInHole);

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const GolfGameManager&>(source).fields;
  }
  ENGINE_DESCRIBED(GolfGameManager)

 protected:
  // The loss check. The still timer runs only while a course is being played and no popup holds
  // the game: a frozen ball stands still, and a pause or an exit must not lose the course.
  void OnUpdate() override;

 private:
  engine::Task<void> Complete(bool isBallInHole);
  // Places the ball on course `course`'s spawn point (1-based).
  void SpawnOn(int course);
  void ShowCourseLabel();
  int Strokes() const;

  int courseIndex_ = 1;
  std::string currentCourse_ = "1/10";
  bool gamePaused_ = false;
  bool isTournament_ = false;
  int finalScore_ = 0;
  bool lastStroke_ = false;
  float stillTimer_ = 0;
};

}  // namespace quor
