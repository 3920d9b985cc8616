/*
 * Casts rays into small scenes of one or two colliders and checks what comes back: the collider,
 * point, distance and normal of the nearest surface, or no hit. The fixture's builders place the
 * colliders, and the casts go straight to the physics world without stepping the player, so poses,
 * layers and settings must count as soon as they are set. A table of cases covers the layer masks.
 * The expected distances are worked out from the shapes' sizes.
 */
#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::PhysicsWorld;
using engine::Vector3;
using physics_tests::PhysicsTest;

// The unit box has its near face at z = -0.5, so a ray from z = -5 travels 4.5 to reach it and the
// normal points back along the ray.
TEST_F(PhysicsTest, ARayReportsThePointDistanceNormalAndColliderItMeets) {
  auto& box = Box("box", {0, 0, 0}, Vector3::One());
  auto hit = Physics().Raycast({0.25f, 0, -5}, Vector3::Forward());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), box.GetComponent<engine::BoxCollider>());
  EXPECT_NEAR(hit->point.x, 0.25f, 1e-5f);
  EXPECT_NEAR(hit->point.z, -0.5f, 1e-4f);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-5f);
  // Too short, or going the other way: no hit.
  EXPECT_FALSE(Physics().Raycast({0.25f, 0, -5}, Vector3::Forward(), 4));
  // The shorter ray above ends at z = -1, half a unit before the face; this one points away from
  // the box.
  EXPECT_FALSE(Physics().Raycast({0.25f, 0, -5}, Vector3::Back()));
  // Curved surfaces are met exactly too: a ball of radius 1, half a unit off the ray's line.
  auto& ball = Ball("ball", {10, 0, 0}, 1);
  Body(ball).UseGravity(false);
  hit = Physics().Raycast({10.5f, 5, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  // At x = 10.5 the sphere's surface is at height sqrt(1 - 0.5 * 0.5) = 0.866, so the ray travels
  // about 4.134. The normal is the offset from the centre divided by the radius, (0.5, 0.866, 0).
  EXPECT_NEAR(hit->distance, 5 - std::sqrt(0.75f), 1e-5f);
  EXPECT_NEAR(hit->normal.x, 0.5f, 1e-5f);
  EXPECT_NEAR(hit->normal.y, std::sqrt(0.75f), 1e-5f);
}

struct MaskCase {
  const char* name;
  int layer;
  // Bit n of the mask stands for layer n, so 1 << 7 sees layer 7 and not layer 0.
  int mask;
  bool hits;
};

class LayerMasks : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMasks, ARaySeesOnlyTheLayersOfItsMask) {
  const MaskCase& c = GetParam();
  auto& box = Box("box", {0, 0, 0}, Vector3::One());
  // The layer changes after the collider was added and no step follows, so the cast must read the
  // current layer.
  box.Layer(c.layer);
  EXPECT_EQ(Physics().Raycast({0, 5, 0}, Vector3::Down(), 10, c.mask).has_value(), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMasks,
                         ::testing::Values(MaskCase{"DefaultSeesLayer0", 0, PhysicsWorld::kDefaultRaycastLayers, true},
                                           MaskCase{"DefaultSeesLayer7", 7, PhysicsWorld::kDefaultRaycastLayers, true},
                                           MaskCase{"DefaultIgnoresLayer2", 2, PhysicsWorld::kDefaultRaycastLayers,
                                                    false},
                                           MaskCase{"AllLayersSeeLayer2", 2, PhysicsWorld::kAllLayers, true},
                                           MaskCase{"MaskOfLayer7SeesIt", 7, 1 << 7, true},
                                           MaskCase{"MaskOfLayer7IgnoresLayer0", 0, 1 << 7, false},
                                           MaskCase{"MaskOfLayer31SeesIt", 31, 1 << 31, true},
                                           MaskCase{"EmptyMaskSeesNothing", 0, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, RaysHitTriggersUnlessTheSettingSaysNot) {
  // The trigger spans y = 1.5 to 2.5 and hides the floor, whose top is at 0.1. Once triggers are
  // skipped, the ray goes on to the floor and travels 5 - 0.1 = 4.9.
  auto& zone = Box("zone", {0, 2, 0}, Vector3::One(), true);
  auto& floor = Box("floor", {0, 0, 0}, {4, 0.2f, 4});
  auto hit = Physics().Raycast({0, 5, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), zone.Name());
  Physics().QueriesHitTriggers(false);
  hit = Physics().Raycast({0, 5, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), floor.Name());
  EXPECT_NEAR(hit->distance, 4.9f, 1e-4f);
}

TEST_F(PhysicsTest, ARayFromInsideABallFindsTheFloorUnderIt) {
  // The golf ball's floor check: cast from the ball's centre, on the default layers.
  Box("course", {0, -0.1f, 0}, {10, 0.2f, 10});
  auto& ball = Ball("ball", {0, 0.05f, 0}, 0.05f);
  // Layer 7 is within the default mask, so the mask does not hide the ball here: it goes
  // unreported because the ray starts inside it.
  ball.Layer(7);
  auto hit = Physics().Raycast(ball.GetTransform().Position(), Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "course");
  EXPECT_NEAR(hit->distance, 0.05f, 1e-5f);
  // Off the course there is nothing under the ball.
  ball.GetTransform().Position({20, 0.05f, 0});
  EXPECT_FALSE(Physics().Raycast(ball.GetTransform().Position(), Vector3::Down()));
}

TEST_F(PhysicsTest, AnEndlessRayMeetsFarCollidersPrecisely) {
  Box("far", {0, 0, 5000}, {2, 2, 2});
  // The direction has length 3, yet the distance must come back in world units: 4999 to the near
  // face, not 4999 / 3. Neighbouring floats of that size lie about 0.0005 apart, so the tolerance
  // leaves room for about two of them.
  auto hit = Physics().Raycast({0, 0, 0}, {0, 0, 3});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4999, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4999, 1e-3f);
}

TEST_F(PhysicsTest, ARayMeetsMeshesShapesOfBodiesAndPosesSetThisFrame) {
  auto& ground = engine::CreateObject("ground");
  auto& mesh = ground.AddComponent<engine::MeshCollider>();
  ASSERT_TRUE(mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3}));
  auto hit = Physics().Raycast({1, 3, 2}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), &mesh);
  EXPECT_NEAR(hit->distance, 3, 1e-5f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-5f);
  // The mesh scales with its object, and a pose set on the transform counts at once.
  ground.GetTransform().LocalScale({0.1f, 1, 0.1f});
  // Scaled by 0.1, the ground reaches only 0.5 from its centre, so a ray at x = 1, z = 2 passes
  // beside it.
  EXPECT_FALSE(Physics().Raycast({1, 3, 2}, Vector3::Down()));
  ground.GetTransform().Position({0, 1, 0});
  hit = Physics().Raycast({0, 3, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2, 1e-5f);
  // A disabled collider is not there.
  mesh.Enabled(false);
  EXPECT_FALSE(Physics().Raycast({0, 3, 0}, Vector3::Down()));
}

TEST_F(PhysicsTest, ATurnedArmIsMetWhereItsTurnPutsIt) {
  // A long trigger box on a kinematic body, turned upright by code.
  auto& arm = Box("arm", {0, 0, 0}, {4, 0.2f, 0.2f}, true);
  arm.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.IsKinematic(true); });
  auto hit = Physics().Raycast({0, 5, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.9f, 1e-4f);
  // No step runs between the turn and the cast. The half length of 2 now points up, so the
  // distance drops from 5 - 0.1 to 5 - 2.
  arm.GetTransform().EulerAngles({0, 0, 90});
  hit = Physics().Raycast({0, 5, 0}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3, 1e-4f);
}

TEST_F(PhysicsTest, ARayWithBadNumbersIsRefusedAndHitsNothing) {
  testing_support::LogWatcher log;
  Box("box", {0, 0, 0}, Vector3::One());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Physics().Raycast({0, 5, 0}, Vector3::Zero()));
  EXPECT_TRUE(log.HasWarning("a direction of non-zero length"));
  log.Clear();
  EXPECT_FALSE(Physics().Raycast({nan, 5, 0}, Vector3::Down()));
  EXPECT_FALSE(Physics().Raycast({0, 5, 0}, Vector3::Down(), nan));
  // The log was cleared after the zero direction, so these two are the NaN origin and the NaN
  // distance, one warning for each refused cast.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.HasWarning("finite numbers"));
  // A distance of zero or below is a ray of no length, not an error.
  EXPECT_FALSE(Physics().Raycast({0, 5, 0}, Vector3::Down(), -1));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
