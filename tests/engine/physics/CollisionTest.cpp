#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Vector3;
using physics_tests::PhysicsTest;

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, ABallHittingAWallHearsItsTagAndTheImpactSpeedOnce) {
  auto& wall = Box("wall", {2, 0, 0}, {0.2f, 2, 2});
  wall.Tag("golfWall");
  auto& wallLog = Watch(wall);
  auto& ball = Ball("ball", {0, 0, 0}, 0.25f);
  ball.Tag("golfBall");
  auto& ballLog = Watch(ball);
  Coast(ball, {3, 0, 0});
  ASSERT_TRUE(player.StepUntil([&] { return !journal.empty(); }, 100));
  EXPECT_EQ(journal, (Lines{"wall.hit:ball", "ball.hit:wall"}));
  ASSERT_EQ(ballLog.speeds.size(), 1u);
  EXPECT_EQ(ballLog.tags, (Lines{"golfWall"}));
  EXPECT_EQ(wallLog.tags, (Lines{"golfBall"}));
  // No gravity and no drag: the ball met the wall at exactly the speed it was given.
  EXPECT_FLOAT_EQ(ballLog.speeds[0], 3);
  EXPECT_FLOAT_EQ(wallLog.speeds[0], 3);
  // The ball does not bounce; resting against the wall is not a new collision.
  player.Step(30);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_LT(Body(ball).Velocity().Magnitude(), 0.01f);
}

TEST_F(PhysicsTest, ADroppedBallMeetsTheFloorAtTheSpeedOfItsFall) {
  auto& floor = Floor();
  floor.Tag("court");
  auto& ball = Ball("ball", {0, 2.5f, 0});
  auto& log = Watch(ball);
  player.Step(100);
  ASSERT_EQ(log.tags, (Lines{"court"}));
  // A fall of 2 m: sqrt(2 g h), give or take one step of gravity.
  EXPECT_NEAR(log.speeds[0], std::sqrt(2 * 9.81f * 2), 9.81f * 0.02f);
}

TEST_F(PhysicsTest, OnlyDynamicBodiesCollide) {
  auto& wall = Box("wall", {0, 0, 0}, Vector3::One());
  Watch(wall);
  auto& paddle = Box("paddle", {3, 0, 0}, Vector3::One());
  paddle.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.IsKinematic(true); });
  auto& other = Box("other", {-3, 0, 0}, Vector3::One());
  other.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.IsKinematic(true); });
  player.Step();
  paddle.GetTransform().Position({0.5f, 0, 0});
  other.GetTransform().Position({-0.5f, 0, 0});
  player.Step(3);
  EXPECT_TRUE(journal.empty());
  // A kinematic body pushes a dynamic one, and that is a collision.
  auto& ball = Ball("ball", {1.6f, 0, 0}, 0.25f);
  Body(ball).UseGravity(false);
  Watch(ball);
  paddle.GetTransform().Position({0.9f, 0, 0});
  player.Step(3);
  EXPECT_EQ(journal, (Lines{"ball.hit:paddle"}));
  EXPECT_GT(ball.GetTransform().Position().x, 1.6f);
}

TEST_F(PhysicsTest, AHandlerMayDestroyBothSidesOfACollision) {
  Floor();
  auto& ball = Ball("ball", {0, 1, 0});
  auto& other = Ball("other", {3, 1, 0});
  Watch(ball).then = [&](const std::string& event, engine::Collider* hit) {
    if (event != "hit") return;
    engine::Destroy(ball);
    engine::Destroy(hit->GetSceneObject());
    engine::Destroy(other);
  };
  Watch(other);
  player.Step(100);
  // Both balls land in the same step; the other one is gone before its turn comes.
  EXPECT_EQ(journal, (Lines{"ball.hit:floor"}));
  EXPECT_EQ(engine::CurrentWorld().FindObject("floor"), nullptr);
}

TEST_F(PhysicsTest, CollidersOfOneBodyMoveTogetherAndReportThemselves) {
  Floor();
  auto& dumbbell = engine::CreateObject("dumbbell");
  dumbbell.GetTransform().Position({0, 2, 0});
  auto& left = dumbbell.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) {
    c.Radius(0.25f);
    c.Center({-1, 0, 0});
  });
  dumbbell.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) {
    c.Radius(0.25f);
    c.Center({1, 0, 0});
  });
  dumbbell.AddComponent<engine::Rigidbody>();
  ASSERT_TRUE(player.StepUntil([&] { return Body(dumbbell).IsSleeping(); }, 200));
  EXPECT_NEAR(dumbbell.GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_EQ(left.AttachedRigidbody(), &Body(dumbbell));
  auto hit = Physics().Raycast({-1, 5, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &left);
}

}  // namespace
