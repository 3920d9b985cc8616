#include <gtest/gtest.h>

#include <string>

#include "app/robot/collision/CollisionSkeletonController.h"
#include "app/robot/collision/SkeletonArm.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

namespace collision_tests {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A robot whose arm boxes hang from its sides: each shoulder box sits beside the body and holds its
// forearm box a little further out, so the skeleton's own boxes never touch. A forearm box is a
// trigger one unit long, hanging down from its pivot, on a kinematic body (moved only by turning);
// the left one carries the SkeletonArm.
class CollisionSkeletonTest : public ::testing::Test {
 protected:
  CollisionSkeletonTest() {
    auto& robot = engine::CreateObject("Robot");
    root = &robot.GetTransform();
    quor::CollisionSkeletonController::Fields boxes;
    boxes.LeftShoulderCube = Box("left shoulder", root, {-1, 0, 0}, {0.2f, 0.2f, 0.2f}, {});
    boxes.LeftWristCube =
        Box("left wrist", boxes.LeftShoulderCube.Get(), {-0.3f, 0, 0}, {0.2f, 1, 0.2f}, {0, -0.5f, 0});
    boxes.RightShoulderCube = Box("right shoulder", root, {1, 0, 0}, {0.2f, 0.2f, 0.2f}, {});
    boxes.RightWristCube =
        Box("right wrist", boxes.RightShoulderCube.Get(), {0.3f, 0, 0}, {0.2f, 1, 0.2f}, {0, -0.5f, 0});
    boxes.SkeletonArm = &boxes.LeftWristCube->GetSceneObject().AddComponent<quor::SkeletonArm>();
    skeleton = &robot.AddComponent<quor::CollisionSkeletonController>(
        [&boxes](quor::CollisionSkeletonController& c) { c.fields = boxes; });
    player.Step();
  }

  static engine::Transform* Box(const std::string& name, engine::Transform* parent, Vector3 at, Vector3 size,
                                Vector3 center) {
    auto& o = engine::CreateObject(name, parent);
    o.GetTransform().LocalPosition(at);
    o.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) {
      c.Size(size);
      c.Center(center);
      c.IsTrigger(true);
    });
    o.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.IsKinematic(true); });
    return &o.GetTransform();
  }

  // A solid static box, something an arm may reach.
  static engine::SceneObject& Obstacle(const std::string& name, Vector3 at) {
    auto& o = engine::CreateObject(name);
    o.GetTransform().Position(at);
    o.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.Size({0.4f, 0.4f, 0.4f}); });
    return o;
  }

  static void ExpectRotation(Quaternion actual, Vector3 euler, const char* what) {
    EXPECT_LT(Quaternion::Angle(actual, Quaternion::Euler(euler)), 0.01f)
        << what << ": wanted (" << euler.x << ", " << euler.y << ", " << euler.z << "), got (" << actual.EulerAngles().x
        << ", " << actual.EulerAngles().y << ", " << actual.EulerAngles().z << ")";
  }

  bool Colliding() const { return skeleton->fields.SkeletonArm->Colliding(); }

  engine::TestPlayer player{0.02};
  engine::Transform* root = nullptr;
  quor::CollisionSkeletonController* skeleton = nullptr;
};

TEST_F(CollisionSkeletonTest, ShouldersTurnInTheWorldAndWristsAboutTheirOwnAxisByTheServoAnglesLessNinety) {
  // The robot itself is turned: the shoulders' world rotation ignores it, the wrists' local one too.
  root->Rotation(Quaternion::Euler(0, 40, 0));
  struct Case {
    float leftX, leftY, rightX, rightY;
  };
  for (const Case& c : {Case{90, 90, 90, 90}, Case{0, 65, 0, 65}, Case{30, 120, -45, 10}, Case{180, 0, 135, 180}}) {
    SCOPED_TRACE(testing::Message() << c.leftX << ", " << c.leftY << ", " << c.rightX << ", " << c.rightY);
    EXPECT_TRUE(skeleton->CheckCollisions(c.leftX, c.leftY, c.rightX, c.rightY));
    ExpectRotation(skeleton->fields.LeftShoulderCube->Rotation(), {0, c.leftX, 0}, "left shoulder");
    ExpectRotation(skeleton->fields.RightShoulderCube->Rotation(), {0, c.rightX, 0}, "right shoulder");
    ExpectRotation(skeleton->fields.LeftWristCube->LocalRotation(), {c.leftY - 90, 0, 0}, "left wrist");
    ExpectRotation(skeleton->fields.RightWristCube->LocalRotation(), {c.rightY - 90, 0, 0}, "right wrist");
  }
  // Arms at 90 hold the forearms straight: no turn about x at all.
  skeleton->CheckCollisions(0, 90, 0, 90);
  EXPECT_EQ(skeleton->fields.LeftWristCube->LocalRotation(), Quaternion::Identity());

  // The rest pose, and the servo angles that give the same wrists.
  skeleton->ResetPose();
  for (const auto* shoulder : {skeleton->fields.LeftShoulderCube.Get(), skeleton->fields.RightShoulderCube.Get()})
    ExpectRotation(shoulder->Rotation(), {0, 0, 0}, "shoulder at rest");
  const Quaternion rest = skeleton->fields.LeftWristCube->LocalRotation();
  ExpectRotation(rest, {-25, 0, 0}, "wrist at rest");
  ExpectRotation(skeleton->fields.RightWristCube->LocalRotation(), {-25, 0, 0}, "wrist at rest");
  skeleton->CheckCollisions(0, 65, 0, 65);
  EXPECT_LT(Quaternion::Angle(skeleton->fields.LeftWristCube->LocalRotation(), rest), 0.01f);
}

TEST_F(CollisionSkeletonTest, AForearmTurnedIntoSomethingIsCollidingUntilItTurnsAway) {
  // Behind the left forearm's pivot (the robot faces +z): reached when the arm swings back.
  Obstacle("behind", {-1.3f, 0, -0.8f});
  skeleton->CheckCollisions(0, 90, 0, 90);  // hanging down
  player.Step(2);
  EXPECT_FALSE(Colliding());

  skeleton->CheckCollisions(0, 180, 0, 90);  // swung back, into the obstacle
  player.Step();
  EXPECT_TRUE(Colliding());
  player.Step(3);  // staying inside keeps it
  EXPECT_TRUE(Colliding());

  // The shoulder turned half round takes the same forearm angle to the front, away from it.
  skeleton->CheckCollisions(180, 180, 0, 90);
  player.Step();
  EXPECT_FALSE(Colliding());

  // Back into it, then the rest pose leaves it again.
  skeleton->CheckCollisions(0, 180, 0, 90);
  player.Step();
  EXPECT_TRUE(Colliding());
  skeleton->ResetPose();
  player.Step();
  EXPECT_FALSE(Colliding());
}

TEST_F(CollisionSkeletonTest, CollidingIsOneFlagSoTheFirstOfTwoVolumesToLeaveClearsIt) {
  auto& behind = Obstacle("behind", {-1.3f, 0, -0.8f});
  Obstacle("also behind", {-1.3f, 0.3f, -0.8f});
  skeleton->CheckCollisions(0, 180, 0, 90);
  player.Step();
  EXPECT_TRUE(Colliding());
  engine::Destroy(behind);
  player.Step();
  EXPECT_FALSE(Colliding()) << "an exit clears the flag though the other volume is still inside";
}

TEST_F(CollisionSkeletonTest, AMissingBoxIsSkippedWithOneWarningAndTheOthersArePosed) {
  testing_support::LogWatcher log;
  skeleton->fields.RightWristCube = nullptr;
  skeleton->CheckCollisions(30, 120, 60, 90);
  ExpectRotation(skeleton->fields.LeftShoulderCube->Rotation(), {0, 30, 0}, "left shoulder");
  ExpectRotation(skeleton->fields.LeftWristCube->LocalRotation(), {30, 0, 0}, "left wrist");
  ExpectRotation(skeleton->fields.RightShoulderCube->Rotation(), {0, 60, 0}, "right shoulder");
  skeleton->ResetPose();
  EXPECT_TRUE(
      log.HasWarning("The collision skeleton of Robot lacks one of its four boxes; the boxes it has are posed."));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace collision_tests
