/*
 * Steps bodies through 0.02 s fixed steps and checks how they fall, rest, sleep and answer to
 * forces, settings and poses set by code. Most tests build a scene with the fixture, change a body
 * through its setters, step the player and then read the velocity or the transform. Some effects
 * must show before the next step, such as an impulse, and others only after it, such as a force,
 * so the place of each step between the calls matters. Exact comparisons stand where a value must
 * not drift at all, and tolerances where the solver or rounding has a say.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::Quaternion;
using engine::Vector3;
using physics_tests::PhysicsTest;

// Both stand at namespace scope so that the captureless lambdas in the case tables can use them.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(PhysicsTest, ADroppedSphereLandsOnAPlaneAndReadsExactlyZeroSpeedWithinBoundedTime) {
  Floor();
  auto& ball = Ball("ball", {0, 3, 0});
  player.Step();
  // Proves that the ball is really falling, so the zero speed read later comes from landing and
  // not from a body that never moved.
  ASSERT_GT(Body(ball).Velocity().Magnitude(), 0);
  // A fall of 2.5 m takes about 0.7 s; the ball must be at rest within 2 s.
  ASSERT_TRUE(player.StepUntil([&] { return Body(ball).IsSleeping(); }, 100));
  // Exact on purpose: a sleeping body must read zero, not a small leftover from the solver.
  EXPECT_EQ(Body(ball).Velocity(), Vector3::Zero());
  EXPECT_EQ(Body(ball).AngularVelocity(), Vector3::Zero());
  const Vector3 rest = ball.GetTransform().Position();
  EXPECT_NEAR(rest.y, 0.5f, 0.005f);
  EXPECT_FLOAT_EQ(rest.x, 0);
  player.Step(100);
  // Another 2 s of steps must not shift a resting body by even one rounding error.
  EXPECT_EQ(ball.GetTransform().Position(), rest);
  EXPECT_EQ(Body(ball).Velocity(), Vector3::Zero());
}

struct RestCase {
  const char* shape;
  Vector3 scale;
  // The height of the object's origin at rest, which differs from the height of the shape's centre
  // when the collider is offset.
  float restHeight;
};

class ShapesRest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ShapesRest, EveryShapeComesToRestOnTheFloorAtItsScaledHeight) {
  const RestCase& c = GetParam();
  Floor();
  auto& o = engine::CreateObject(c.shape);
  o.GetTransform().Position({0, 4, 0});
  o.GetTransform().LocalScale(c.scale);
  const std::string shape = c.shape;
  // The name picks the collider. A new case needs a branch here, since an unknown name would leave
  // the body without a shape to land on.
  if (shape == "sphere") o.AddComponent<engine::SphereCollider>();
  if (shape == "box") o.AddComponent<engine::BoxCollider>();
  if (shape == "capsule") o.AddComponent<engine::CapsuleCollider>();
  if (shape == "offset box") o.AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.Center({0, 1, 0}); });
  o.AddComponent<engine::Rigidbody>();
  player.Step();
  // 200 steps are 4 s, time enough for the fall from y = 4 and for settling.
  ASSERT_TRUE(player.StepUntil([&] { return Body(o).IsSleeping(); }, 200));
  EXPECT_NEAR(o.GetTransform().Position().y, c.restHeight, 0.02f);
  EXPECT_EQ(Body(o).Velocity(), Vector3::Zero());
}

// A sphere takes the largest axis of the scale, so {2, 1, 1} turns radius 0.5 into 1. A box scales
// per axis: a height of 3 rests at 1.5. The offset box has its underside 0.5 above the origin,
// which therefore ends at -0.5. The cases are named by index because a test name may not contain
// the space of "offset box", and some shapes appear twice.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapesRest,
                         ::testing::Values(RestCase{"sphere", Vector3::One(), 0.5f},
                                           RestCase{"box", Vector3::One(), 0.5f},
                                           RestCase{"capsule", Vector3::One(), 1.0f},
                                           RestCase{"sphere", {2, 1, 1}, 1.0f}, RestCase{"box", {1, 3, 1}, 1.5f},
                                           RestCase{"capsule", {1, 0.5f, 1}, 0.5f},
                                           // The object's origin rests a centre's height below the box.
                                           RestCase{"offset box", Vector3::One(), -0.5f}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

struct ImpulseCase {
  float mass;
  Vector3 impulse;
  // The impulse divided by the mass, for a body that starts at rest.
  Vector3 velocity;
};

class Impulses : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(Impulses, AnImpulseChangesTheVelocityByImpulseOverMass) {
  const ImpulseCase& c = GetParam();
  auto& ball = Ball("ball", {0, 10, 0});
  Body(ball).Mass(c.mass);
  Body(ball).UseGravity(false);
  Body(ball).AddForce(c.impulse, ForceMode::Impulse);
  // No step has run yet: an impulse changes the velocity within the call, unlike a plain force.
  EXPECT_EQ(Body(ball).Velocity(), c.velocity);
  player.Step();
  // No drag and no gravity: the body keeps that speed and covers one step's distance.
  EXPECT_EQ(Body(ball).Velocity(), c.velocity);
  const Vector3 moved = ball.GetTransform().Position() - Vector3{0, 10, 0};
  // One step lasts 0.02 s, so a speed of 2 moves the ball by 0.04.
  EXPECT_NEAR(moved.x, c.velocity.x * 0.02f, 1e-5f);
  EXPECT_NEAR(moved.z, c.velocity.z * 0.02f, 1e-5f);
}

// The quotients, such as 10 / 4 = 2.5 and 3 / 0.5 = 6, have exact float values, which lets the
// test compare velocities without a tolerance.
INSTANTIATE_TEST_SUITE_P(Masses, Impulses,
                         ::testing::Values(ImpulseCase{1, {2, 0, 0}, {2, 0, 0}},
                                           ImpulseCase{4, {0, 0, 10}, {0, 0, 2.5f}},
                                           ImpulseCase{0.5f, {3, 4, 0}, {6, 8, 0}}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(PhysicsTest, AForceActsOverTheNextFixedStepOnly) {
  auto& ball = Ball("ball", {0, 10, 0});
  Body(ball).Mass(2);
  Body(ball).UseGravity(false);
  // Without a mode the force is held back until the next step, so the velocity read right after it
  // is still zero.
  Body(ball).AddForce({10, 0, 0});
  EXPECT_EQ(Body(ball).Velocity(), Vector3::Zero());
  player.Step();
  // Force over mass times step: 10 / 2 * 0.02 = 0.1. The second step adds nothing, because the
  // force is used up by the first.
  EXPECT_FLOAT_EQ(Body(ball).Velocity().x, 0.1f);
  player.Step();
  EXPECT_FLOAT_EQ(Body(ball).Velocity().x, 0.1f);
}

TEST_F(PhysicsTest, DragTakesTheVelocityDownByItsRatePerSecond) {
  auto& ball = Ball("ball", {0, 10, 0});
  Coast(ball, {4, 0, 0});
  Body(ball).Drag(1);
  player.Step(50);
  // 50 steps make one second, so a drag of 1 leaves 4 / e, about 1.4715. The tolerance is tight
  // enough to demand true exponential decay: multiplying by 1 - 0.02 in each step would end near
  // 1.457 and fail.
  EXPECT_NEAR(Body(ball).Velocity().x, 4 * std::exp(-1.0f), 1e-3f);
}

TEST_F(PhysicsTest, WorldSettingsThatAreNotFiniteAreRefused) {
  testing_support::LogWatcher log;
  Physics().Gravity({0, kNaN, 0});
  // Finite but negative, and refused like the others. Each of the four calls must log one warning
  // and leave its setting at the default read back below.
  Physics().RestSpeed(-1);
  Physics().RestAngularSpeed(kInf);
  Physics().RestTime(kNaN);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
  EXPECT_TRUE(log.HasWarning("Gravity must be finite; it stays (0, -9.81, 0)."));
  EXPECT_EQ(Physics().Gravity(), (Vector3{0, -9.81f, 0}));
  EXPECT_EQ(Physics().RestSpeed(), 0.05f);
  EXPECT_EQ(Physics().RestAngularSpeed(), 0.5f);
  EXPECT_EQ(Physics().RestTime(), 0.2f);
  // A new gravity reaches bodies that exist already.
  auto& ball = Ball("ball", {0, 10, 0});
  Physics().Gravity({1, 0, 0});
  player.Step();
  // One step of the new gravity gives 1 * 0.02. The zero in y shows that the old pull is replaced,
  // not added to.
  EXPECT_FLOAT_EQ(Body(ball).Velocity().x, 0.02f);
  EXPECT_EQ(Body(ball).Velocity().y, 0);
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseIt) {
  auto& pulled = Ball("pulled", {0, 10, 0});
  auto& floating = Ball("floating", {5, 10, 0});
  Body(floating).UseGravity(false);
  player.Step(10);
  // Ten steps are 0.2 s, so the speed is about -1.962.
  EXPECT_NEAR(Body(pulled).Velocity().y, -9.81f * 0.2f, 1e-4f);
  EXPECT_EQ(floating.GetTransform().Position(), (Vector3{5, 10, 0}));
  // The body has hung still for those 0.2 s, and the very next step must pull it all the same.
  Body(floating).UseGravity(true);
  player.Step();
  EXPECT_LT(Body(floating).Velocity().y, 0);
}

TEST_F(PhysicsTest, MakingABodyKinematicZeroesItsVelocityAndKeepsItWhereCodePutsIt) {
  testing_support::LogWatcher log;
  auto& ball = Ball("ball", {0, 10, 0});
  Coast(ball, {3, 0, 0});
  player.Step(5);
  Body(ball).IsKinematic(true);
  EXPECT_EQ(Body(ball).Velocity(), Vector3::Zero());
  // A kinematic body has no velocity of its own to set, so this is refused with a warning that
  // names the object.
  Body(ball).Velocity({1, 0, 0});
  EXPECT_TRUE(log.HasWarning("\"ball\" is kinematic"));
  // The impulse must leave no trace either: the velocity is still zero after the steps below, and
  // also once the body is dynamic again.
  Body(ball).AddForce({0, 100, 0}, ForceMode::Impulse);
  ball.GetTransform().Position({-4, 2, 0});
  player.Step(5);
  // Exact, because neither gravity, the impulse nor the solver may move a kinematic body away from
  // the pose set by code.
  EXPECT_EQ(ball.GetTransform().Position(), (Vector3{-4, 2, 0}));
  EXPECT_EQ(Body(ball).Velocity(), Vector3::Zero());
  // Dynamic again, it starts from rest.
  Body(ball).IsKinematic(false);
  EXPECT_EQ(Body(ball).Velocity(), Vector3::Zero());
}

TEST_F(PhysicsTest, AFrozenBodyContinuesWithTheVelocityGivenBackToIt) {
  auto& ball = Ball("ball", {0, 10, 0});
  Coast(ball, {2, 0, 1});
  player.Step(3);
  // Must be read before the switch to kinematic, which sets the velocity to zero.
  const Vector3 saved = Body(ball).Velocity();
  const Vector3 at = ball.GetTransform().Position();
  Body(ball).IsKinematic(true);
  player.Step(10);
  EXPECT_EQ(ball.GetTransform().Position(), at);
  // The order matters: a velocity given while the body is still kinematic would be refused, and
  // the ball would then start again from rest.
  Body(ball).IsKinematic(false);
  Body(ball).Velocity(saved);
  player.Step();
  EXPECT_EQ(Body(ball).Velocity(), saved);
  // A single step at the saved x speed of 2 covers 0.04; the ten frozen steps add nothing.
  EXPECT_NEAR(ball.GetTransform().Position().x, at.x + 0.04f, 1e-5f);
}

TEST_F(PhysicsTest, APoseSetOnTheTransformMovesTheBodyAndKeepsItsVelocity) {
  auto& ball = Ball("ball", {0, 10, 0});
  Coast(ball, {1, 0, 0});
  player.Step(2);
  ball.GetTransform().Position({7, 3, 0});
  player.Step();
  // The step first takes over the pose from the transform and then moves the body by 1 * 0.02,
  // giving 7.02.
  EXPECT_NEAR(ball.GetTransform().Position().x, 7.02f, 1e-5f);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 3);
  EXPECT_EQ(Body(ball).Velocity(), (Vector3{1, 0, 0}));
  Body(ball).Position({0, 5, 0});
  // The other direction needs no step: a position set on the body shows on the transform at once.
  EXPECT_EQ(ball.GetTransform().Position(), (Vector3{0, 5, 0}));
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenPushedOrMoved) {
  Floor();
  // Placed at its own radius, the ball already touches the floor, so it has one second to fall
  // asleep without a fall first.
  auto& ball = Ball("ball", {0, 0.5f, 0});
  ASSERT_TRUE(player.StepUntil([&] { return Body(ball).IsSleeping(); }, 50));
  Body(ball).AddForce({2, 0, 0}, ForceMode::Impulse);
  // The impulse wakes the body within the call, before a step runs, and the next step must carry
  // it along x.
  EXPECT_FALSE(Body(ball).IsSleeping());
  player.Step();
  EXPECT_GT(ball.GetTransform().Position().x, 0);
}

struct BadNumber {
  const char* what;
  // Makes the one bad call on a ball that is already moving. The two strings are the label printed
  // when the warning is missing and the text looked for in the log.
  std::function<void(engine::Rigidbody&)> apply;
  const char* warning;
};

class BadNumbers : public PhysicsTest, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(BadNumbers, NumbersThatAreNotFiniteAreRefusedAndTheBodyGoesOnUnharmed) {
  testing_support::LogWatcher log;
  auto& ball = Ball("ball", {0, 10, 0});
  Coast(ball, {1, 0, 0});
  player.Step();
  const Vector3 at = ball.GetTransform().Position();
  GetParam().apply(Body(ball));
  // The warning is looked for after this step because a bad transform is noticed here, while the
  // body's own setters refuse their input within the call.
  player.Step();
  EXPECT_TRUE(log.HasWarning(GetParam().warning)) << GetParam().what;
  EXPECT_EQ(Body(ball).Mass(), 1);
  const Vector3 now = ball.GetTransform().Position();
  // The ball must go on from its last good pose as if nothing had happened: 0.02 further in x and
  // the same height.
  EXPECT_NEAR(now.x, at.x + 0.02f, 1e-5f);
  EXPECT_EQ(now.y, at.y);
  EXPECT_EQ(Body(ball).Velocity(), (Vector3{1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadNumbers,
                         ::testing::Values(BadNumber{"NaN force",
                                                     [](engine::Rigidbody& b) {
                                                       b.AddForce({kNaN, 0, 0});
                                                     },
                                                     "a force must be finite"},
                                           BadNumber{"infinite impulse",
                                                     [](engine::Rigidbody& b) {
                                                       // An impulse acts at once, so letting this through
                                                       // would make the velocity infinite before the next
                                                       // step.
                                                       b.AddForce({0, kInf, 0}, ForceMode::Impulse);
                                                     },
                                                     "a force must be finite"},
                                           BadNumber{"NaN velocity",
                                                     [](engine::Rigidbody& b) {
                                                       b.Velocity({0, 0, kNaN});
                                                     },
                                                     "a velocity must be finite"},
                                           BadNumber{"infinite angular velocity",
                                                     [](engine::Rigidbody& b) {
                                                       b.AngularVelocity({kInf, 0, 0});
                                                     },
                                                     "an angular velocity must be finite"},
                                           BadNumber{"NaN position",
                                                     [](engine::Rigidbody& b) {
                                                       b.Position({kNaN, 0, 0});
                                                     },
                                                     "a position must be finite"},
                                           BadNumber{"NaN rotation",
                                                     [](engine::Rigidbody& b) {
                                                       b.Rotation({kNaN, 0, 0, 1});
                                                     },
                                                     "a rotation must be finite"},
                                           BadNumber{"zero rotation",
                                                     [](engine::Rigidbody& b) {
                                                       // These numbers are finite, but a quaternion of
                                                       // length zero cannot be normalized and describes no
                                                       // rotation, so it gets the same refusal.
                                                       b.Rotation({0, 0, 0, 0});
                                                     },
                                                     "a rotation must be finite"},
                                           BadNumber{"NaN mass", [](engine::Rigidbody& b) { b.Mass(kNaN); },
                                                     "a mass must be finite and positive"},
                                           BadNumber{"zero mass", [](engine::Rigidbody& b) { b.Mass(0); },
                                                     "a mass must be finite and positive"},
                                           BadNumber{"negative drag", [](engine::Rigidbody& b) { b.Drag(-1); },
                                                     "a drag must be finite"},
                                           // A transform set directly is read at the next step and refused there.
                                           BadNumber{"NaN transform position",
                                                     [](engine::Rigidbody& b) {
                                                       b.GetTransform().Position({0, kNaN, 0});
                                                     },
                                                     "not finite"},
                                           BadNumber{"infinite transform rotation",
                                                     [](engine::Rigidbody& b) {
                                                       b.GetTransform().Rotation({0, 0, kInf, 1});
                                                     },
                                                     "not finite"}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// Does not use the fixture, because each run needs a player of its own: the first world is gone
// before the second is built, so nothing can carry over between them.
TEST(Physics, TheSameSceneGivesTheSameTrajectoryTwice) {
  auto run = [] {
    engine::TestPlayer player(0.02);
    auto& floor = engine::CreateObject("floor");
    floor.AddComponent<engine::PlaneCollider>();
    std::vector<engine::SceneObject*> bodies;
    for (int i = 0; i < 12; ++i) {
      auto& o = engine::CreateObject("b" + std::to_string(i));
      // Three columns stand only 0.3 apart, far less than the bodies' width of 1, and the tilts
      // differ, so the bodies strike one another and tumble. That gives the solver many contacts
      // whose order could change the result. The last body starts at 1 + 1.1 * 11 = 13.1.
      o.GetTransform().Position({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f});
      o.GetTransform().EulerAngles({10.0f * static_cast<float>(i), 0, 5});
      if (i % 2 == 0) {
        o.AddComponent<engine::BoxCollider>();
      } else {
        o.AddComponent<engine::SphereCollider>();
      }
      o.AddComponent<engine::Rigidbody>();
      bodies.push_back(&o);
    }
    std::vector<Vector3> track;
    for (int frame = 0; frame < 300; ++frame) {
      // A push after 0.6 s puts input from code into the run as well; it must land on the same
      // frame both times.
      if (frame == 30)
        physics_tests::PhysicsTest::Get<engine::Rigidbody>(*bodies[3]).AddForce({5, 0, 2}, ForceMode::Impulse);
      player.Step();
      // Stores copies of the positions, 12 per frame and 3600 in total, so the track stays valid
      // after the player and its objects are gone.
      for (auto* o : bodies) track.push_back(o->GetTransform().Position());
    }
    return track;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  // Bitwise drift counts as failure, hence no tolerance. ASSERT stops at the first difference, and
  // the sample number tells where the runs part: sample 25 is body 1 in frame 2, both counted from
  // zero.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

}  // namespace

namespace {

// The stack starts slightly wrong on purpose: gaps of 0.02 between the boxes and a sideways shift
// of 0.01 per level, which puts the top box 0.05 off the lowest. It has 5 s to come to rest.
TEST_F(PhysicsTest, AStackOfBoxesSettlesAndSleepsWithoutSinkingOrJitter) {
  Floor();
  std::vector<engine::SceneObject*> boxes;
  for (int i = 0; i < 6; ++i) {
    auto& box = engine::CreateObject("box" + std::to_string(i));
    box.GetTransform().Position({0.01f * static_cast<float>(i), 0.5f + 1.02f * static_cast<float>(i), 0});
    box.AddComponent<engine::BoxCollider>();
    box.AddComponent<engine::Rigidbody>();
    boxes.push_back(&box);
  }
  // The boxes must be asleep at the same moment. One that keeps jittering would make this time
  // out.
  ASSERT_TRUE(player.StepUntil(
      [&] { return std::all_of(boxes.begin(), boxes.end(), [](auto* b) { return Body(*b).IsSleeping(); }); }, 250));
  // Heights are measured from the floor, so the top box, due at 5.5, would show the overlap of the
  // contacts below it added up.
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(boxes[static_cast<size_t>(i)]->GetTransform().Position().y, 0.5f + static_cast<float>(i), 0.02f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, CollidersOnTheChildOfAMovingBodyFollowItAndAreToldApart) {
  testing_support::LogWatcher log;
  auto& ball = Ball("ball", {0, 0, 0});
  Coast(ball, {5, 0, 0});
  // The child has a collider but no Rigidbody, so it does not become a part of the ball's body,
  // and adding the collider must log the warning checked below.
  auto& sensor = engine::CreateObject("sensor", &ball.GetTransform());
  sensor.GetTransform().LocalPosition({0, 3, 0});
  sensor.AddComponent<engine::BoxCollider>([](engine::BoxCollider& box) { box.IsTrigger(true); });
  EXPECT_TRUE(log.HasWarning("\"sensor\" is below the Rigidbody of \"ball\" but not part of that body"));
  player.Step(10);
  // Ten steps at a speed of 5 cover 5 * 0.2 = 1, which is where the ray is aimed.
  ASSERT_NEAR(ball.GetTransform().Position().x, 1, 1e-4f);
  // The ray meets the sensor where the ball took it, not where it was made.
  auto hit = Physics().Raycast({1, 10, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "sensor");
  // The sensor's centre is at y = 3 and its top at 3.5, so the ray travels 6.5. Had the sensor
  // stayed behind at x = 0, the ray would have missed it and met the ball further down.
  EXPECT_NEAR(hit->distance, 6.5f, 1e-4f);
}

}  // namespace
