#include <gtest/gtest.h>

#include <vector>

#include "tests/app/games/GolfFixture.h"

namespace {

using golf_tests::GolfRun;

// Aim points on the way to the hole of each course, in the course's own frame: the player aims at
// the first one not yet reached and shoots with a power for its distance.
struct Waypoint {
  float x, z;
  // The power for a metre of distance; ramps take more.
  float perMetre = 0.2f;
};

const std::vector<Waypoint> kRoutes[quor::GolfCourses::kCount] = {
    {{0, 5.5f}},                              // straight
    {{0, 5.2f}, {5, 5.2f}},                   // dogleg
    {{0.85f, 2.8f}, {0.85f, 5}, {0, 7}},      // block
    {{0, 7.5f, 0.3f}},                        // ramp up
    {{0, 7}},                                 // bridge
    {{0, 3.2f}, {4, 3.2f}, {4, 8}},           // zigzag
    {{0, 9, 0.24f}},                          // hill
    {{0, 5.2f}, {3.6f, 5.2f}, {3.6f, 0.5f}},  // U-turn
    {{0.9f, 2.5f}, {0, 8}},                   // pillars
    {{0, 7, 0.28f}},                          // island
};

// Plays the selected course with the route's shots until the ball is holed or six strokes are used;
// returns the strokes of a holed course, or 0.
int PlayCourse(GolfRun& g, int course) {
  // As the picker's selection does in the scene: the course's record is shown before it is played.
  g.picker->SelectedIconId(std::to_string(course - 1));
  g.picker->GetCourseStrokes();
  g.game->CourseSelection(false);
  EXPECT_TRUE(g.Settle());
  const engine::Vector3 origin{quor::GolfCourses::kSpacing * static_cast<float>(course - 1), 0, 0};
  size_t next = 0;
  const std::vector<Waypoint>& route = kRoutes[course - 1];
  while (g.strokes->Strokes() < quor::GolfBallManager::kMaxStrokes) {
    const engine::Vector3 at = g.ball->GetTransform().Position();
    // Reached aim points (within half a metre) are passed by.
    while (next + 1 < route.size() &&
           engine::Vector3::Distance({at.x, 0, at.z}, origin + engine::Vector3{route[next].x, 0, route[next].z}) < 0.5f)
      ++next;
    const Waypoint& w = route[next];
    const engine::Vector3 target = origin + engine::Vector3{w.x, 0, w.z};
    g.AimAt(target.x, target.z);
    const float distance = engine::Vector3::Distance({at.x, 0, at.z}, target);
    g.Shoot(std::min(1.0f, std::max(0.05f, distance * w.perMetre)));
    if (!g.run.player.StepUntil(
            [&] { return g.ball->BallInHole() || g.ball->GetComponent<engine::Rigidbody>()->IsSleeping(); }, 1500)) {
      ADD_FAILURE() << "the ball never came to rest";
      return 0;
    }
    if (g.ball->BallInHole()) return g.strokes->Strokes();
  }
  return 0;
}

TEST(GolfCourses, EveryCourseIsPlayableToTheHoleWithinSixStrokes) {
  profile_tests::Device device;
  GolfRun g(device);
  g.shell->ChangeGolfSection(quor::GolfSection::GOLF_LEVELS);
  for (int course = 1; course <= quor::GolfCourses::kCount; ++course) {
    SCOPED_TRACE("course " + std::to_string(course));
    const int strokes = PlayCourse(g, course);
    EXPECT_GT(strokes, 0);
    // The course ends, the success popup is answered and the list comes back.
    ASSERT_TRUE(g.run.player.StepUntil([&] { return g.popup->IsPopupOpen(); }, 300));
    EXPECT_EQ(g.popup->GameIndex(), quor::GameIndex::GOLF_SUCCESS);
    g.popup->SetResult(true);
    ASSERT_TRUE(g.run.player.StepUntil(
        [&] { return g.shell->CurrentGolfSection() == quor::GolfSection::GOLF_LEVELS && !g.ball->BallInHole(); }, 50));
    EXPECT_EQ(g.run.prefs->GetInt("courseStrokesToComplete" + std::to_string(course), 0), strokes);
  }
}

// Where the ball of a fresh game comes to rest after a hard diagonal shot among the pillars.
engine::Vector3 PillarShot() {
  profile_tests::Device device;
  GolfRun g(device);
  g.picker->SelectedIconId("8");
  g.game->CourseSelection(false);
  EXPECT_TRUE(g.Settle());
  const engine::Vector3 start = g.ball->GetTransform().Position();
  g.AimAt(start.x + 1.1f, start.z + 5.5f);
  g.Shoot(0.9f);
  EXPECT_TRUE(g.Settle());
  return g.ball->GetTransform().Position();
}

TEST(GolfCourses, TheSameShotGivesTheSameOutcomeTwice) {
  const engine::Vector3 first = PillarShot();
  const engine::Vector3 second = PillarShot();
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.y, second.y);
  EXPECT_EQ(first.z, second.z);
}

}  // namespace
