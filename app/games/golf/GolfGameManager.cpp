/*
 * Runs a golf round from course choice to stored result. CourseSelection resets the strokes and
 * places the ball, OnUpdate detects a lost course, and CourseCompleted starts the Complete
 * coroutine, which shows the result, saves the record and picks the next course. Complete spans
 * several waits while OnUpdate keeps running, so the stroke count, lastStroke_ and the ball's
 * in-hole flag hold the old state until it has finished with them. courseIndex_ is 1-based and
 * selects both the spawn point and the record key.
 */
#include "app/games/golf/GolfGameManager.h"

#include <algorithm>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/games/golf/GolfManager.h"
#include "app/games/golf/GolfSFXManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace {
constexpr float kStillSeconds = 2;
constexpr float kResultWait = 2;
constexpr float kTournamentResultWait = 0.5f;
constexpr int kPointsTable[] = {10, 9, 8, 7, 6, 5};
}  // namespace

std::optional<int> GolfGameManager::Points(int strokes) {
  // Two strokes read index 1 and give 9. Zero or seven give no points, which Complete treats as a
  // lost course even with the ball in the hole.
  if (strokes < 1 || strokes > static_cast<int>(std::size(kPointsTable))) return std::nullopt;
  return kPointsTable[strokes - 1];
}

std::string GolfGameManager::CourseRecordKey(int course) {
  return ProfileManager::ProfileScopedKey("courseStrokesToComplete" + std::to_string(course));
}

std::string GolfGameManager::BestScoreKey() { return ProfileManager::ProfileScopedKey("GolfBestScore"); }

int GolfGameManager::Strokes() const {
  const GolfStokesLeftController* strokes = fields.golfStokesLeftController.Get();
  return strokes ? strokes->Strokes() : 0;
}

void GolfGameManager::ShowCourseLabel() { CurrentCourse(std::to_string(courseIndex_) + "/10"); }

void GolfGameManager::SpawnOn(int course) {
  GolfBallManager* ball = fields.ball.Get();
  const auto& spawns = fields.courseBallSpawnPosition;
  if (!ball || course < 1 || course > static_cast<int>(spawns.size())) {
    engine::Log::Error("GolfGameManager: no ball or no spawn point for course {}.", course);
    return;
  }
  if (const engine::SceneObject* spawn = spawns[static_cast<size_t>(course - 1)].Get())
    ball->SpawnBallOnNewCourse(spawn->GetTransform());
}

void GolfGameManager::CourseSelection(bool isTournament) {
  if (GolfStokesLeftController* strokes = fields.golfStokesLeftController.Get()) strokes->Strokes(0);
  isTournament_ = isTournament;
  if (isTournament) finalScore_ = 0;
  const GolfCoursesScoreManager* picker = fields.coursesScoreManager.Get();
  // The picker counts from 0 and courses from 1, so position 2 starts course 3. A tournament
  // ignores the selection.
  CourseIndex(isTournament || !picker ? 1 : picker->SelectedPosition() + 1);
  SpawnOn(courseIndex_);
  ShowCourseLabel();
  if (GolfManager* shell = GolfManager::Instance()) shell->ChangeGolfSection(GolfSection::GOLF_COURSE);
}

void GolfGameManager::OnUpdate() {
  const GolfManager* shell = GolfManager::Instance();
  const GolfBallManager* ball = fields.ball.Get();
  const bool playing = shell && shell->CurrentGolfSection() == GolfSection::GOLF_COURSE && !gamePaused_;
  if (!playing || lastStroke_ || !ball || Strokes() != GolfBallManager::kMaxStrokes || ball->BallInHole() ||
      ball->IsBallMoving()) {
    // Any interruption restarts the count: after 1.5 seconds of stillness and a pause, the ball
    // must again stand still for the full time.
    stillTimer_ = 0;
    return;
  }
  stillTimer_ += engine::Time::DeltaTime();
  if (stillTimer_ <= kStillSeconds) return;
  stillTimer_ = 0;
  // Set before the course is ended, because the counter still reads six while Complete waits;
  // without it the loss would fire again after another two seconds.
  lastStroke_ = true;
  CourseCompleted(false);
}

void GolfGameManager::SetGamePause() {
  GolfBallManager* ball = fields.ball.Get();
  GolfManager* shell = GolfManager::Instance();
  if (!ball || !shell || gamePaused_ || ball->BallInHole() || ball->busyHitting()) return;
  GamePaused(true);
  ball->FreezeBallInTime(true);
  shell->ShowGolfPausePopup2();
}

// Does not wait for the result sequence, so the record is not yet stored when this returns.
void GolfGameManager::CourseCompleted(bool isBallInHole) { engine::Forget(Complete(isBallInHole)); }

engine::Task<void> GolfGameManager::Complete(bool isBallInHole) {
  GolfCoursesScoreManager* picker = fields.coursesScoreManager.Get();
  // A tournament advances without moving the picker's selection, so the picker is pointed at the
  // course just played; otherwise the record below would go to another course's icon.
  if (isTournament_ && picker) picker->GetCourseStrokesTest(courseIndex_ - 1);
  // Copied now, before the waits and before the counter is reset further down.
  const int strokes = Strokes();
  const std::optional<int> points = Points(strokes);
  GolfRobot* robot = fields.robot.Get();
  if (isBallInHole && points) {
    GolfSFXManager::Play(GolfSFXType::GolfGameWon, 0.5f);
    if (robot) robot->CourseResultAnimataion(true);
    co_await engine::WaitForSeconds(kResultWait);
    if (GolfManager* shell = GolfManager::Instance()) co_await shell->ShowEndCoursePopup(*points, strokes);
    finalScore_ += *points;
  } else {
    GolfSFXManager::Play(GolfSFXType::GolfGameLost, 0.5f);
    if (robot) robot->CourseResultAnimataion(false);
    co_await engine::WaitForSeconds(kResultWait);
    if (GolfManager* shell = GolfManager::Instance()) co_await shell->ShowEndCoursePopup();
  }

  // The record: a lost course stores its six strokes too, when it had none or a worse one.
  platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  // Fetched again, as the pointer taken at the start may be stale after the waits.
  picker = fields.coursesScoreManager.Get();
  const int shown = picker ? picker->SelectedCourseStrokes() : GolfCourseData::kNoRecord;
  const std::string key = CourseRecordKey(courseIndex_);
  // Fewer strokes win: a stored 4 against 6 stays 4, while a course without a record (7) finished
  // in 6 stores 6. Without preferences the shown record stands in for the stored one.
  const int record = std::min(prefs ? prefs->GetInt(key, shown) : shown, strokes);
  if (prefs) prefs->SetInt(key, record);
  if (picker) {
    picker->SelectedCourseStrokes(record);
    if (GolfCourseData* course = picker->CurrentCourseData()) course->StrokesToCompleteCourse(record);
  }
  if (GolfStokesLeftController* counter = fields.golfStokesLeftController.Get()) counter->Strokes(0);

  // With ten courses, course 3 leads on to 4, and course 10 goes to the final totals below.
  if (isTournament_ && courseIndex_ != fields.debugNumberOfCourses) {
    CourseIndex(courseIndex_ + 1);
    SpawnOn(courseIndex_);
  } else if (isTournament_) {
    int best = prefs ? prefs->GetInt(BestScoreKey(), 0) : 0;
    // finalScore_ is never negative, so neither is the maximum, and the unsigned cast below keeps
    // its value.
    best = std::max(best, finalScore_);
    if (prefs) prefs->SetInt(BestScoreKey(), best);
    AchievementStringsFactory::SaveStringOverride({"Golf", "Tourney", "BestScore"}, static_cast<std::uint32_t>(best));
    co_await engine::WaitForSeconds(kTournamentResultWait);
    GolfManager* shell = GolfManager::Instance();
    const int total = finalScore_;
    const bool again = shell && co_await shell->ShowEndGolfGamePopup(best, total);
    // Cleared only after the popup has had the total, so that a replay starts from zero.
    finalScore_ = 0;
    if (again) {
      CourseIndex(1);
      SpawnOn(1);
    } else if (GolfManager* s = GolfManager::Instance()) {
      s->ChangeGolfSection(GolfSection::GOLF_MENU);
    }
  } else {
    // Uses courseIndex_ before it goes back to 1, so the ball returns to the start of the course
    // just played.
    SpawnOn(courseIndex_);
    if (GolfManager* shell = GolfManager::Instance()) shell->ChangeGolfSection(GolfSection::GOLF_LEVELS);
    CourseIndex(1);
    finalScore_ = 0;
  }

  if (GolfBallManager* ball = fields.ball.Get()) ball->BallInHole(false);
  // Released last, once the counter is back at zero and the ball has been moved, so the loss check
  // cannot act on the finished course.
  lastStroke_ = false;
  ShowCourseLabel();
}

void GolfGameManager::Describe(engine::PropertyTableBuilder<GolfGameManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<GolfGameManager>>();
  table.Add("CourseIndex", &GolfGameManager::CourseIndex);
  table.Add("CurrentCourse", &GolfGameManager::CurrentCourse);
  table.Add("GamePaused", &GolfGameManager::GamePaused);
}

}  // namespace quor
