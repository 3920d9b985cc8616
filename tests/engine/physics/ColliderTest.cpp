/*
 * Checks that colliders and scene objects refuse bad meshes, sizes and layers with a log message
 * while keeping their last good value, and that plane colliders and copied objects behave properly
 * in the simulation. A log watcher is set up before the bad calls so that it sees their messages.
 * Downward raycasts show whether a shape is really present in the physics world, beyond what its
 * properties report.
 */
#include <limits>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Vector3;
using physics_tests::PhysicsTest;

// Every ordered comparison with NaN is false, so a check such as "less than zero" alone would let
// it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores; the error is a fragment of the expected log message.
struct BadMesh {
  const char* name;
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
  const char* error;
};

class BadMeshes : public PhysicsTest, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshes, BadTrianglesAreRefusedAndTheColliderKeepsItsMesh) {
  testing_support::LogWatcher log;
  auto& ground = engine::CreateObject("ground");
  auto& mesh = ground.AddComponent<engine::MeshCollider>();
  // A good triangle goes in first, so that there is a mesh to keep. It surrounds the origin, where
  // the ray below comes down.
  ASSERT_TRUE(mesh.SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2}));
  const auto kept = mesh.Mesh();
  EXPECT_FALSE(mesh.SetMesh(GetParam().vertices, GetParam().indices));
  EXPECT_TRUE(log.HasError(GetParam().error));
  EXPECT_EQ(mesh.Mesh(), kept);
  // Comparing the stored mesh is not enough: the hit shows that the physics shape survived the
  // refusal too.
  EXPECT_TRUE(Physics().Raycast({0, 1, 0}, Vector3::Down()));
}

// With three vertices the valid indices are 0 to 2, so 3 is the first bad one. 0xFFFFFFFF would
// turn into -1 if read as signed and slip under an upper limit. Vertices are numbered from zero in
// the message.
INSTANTIATE_TEST_SUITE_P(
    Data, BadMeshes,
    ::testing::Values(BadMesh{"IndicesNotInThrees", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, "three indices"},
                      BadMesh{"IndexPastTheVertices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, "outside its 3"},
                      BadMesh{"HugeIndex", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 0xFFFFFFFFu, 2}, "outside its 3"},
                      BadMesh{"VertexNotFinite", {{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 1}}, {0, 1, 2}, "Vertex 1"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, StaticGeometryShapesOnABodyAreLeftOutWithAWarning) {
  testing_support::LogWatcher log;
  auto& o = engine::CreateObject("board");
  o.GetTransform().Position({0, 5, 0});
  o.AddComponent<engine::PlaneCollider>();
  o.AddComponent<engine::Rigidbody>();
  EXPECT_TRUE(log.HasWarning("\"board\": a plane collider is static geometry and cannot move with a Rigidbody"));
  // The ray starts at height 10 and would cross the plane at 5 if it were still in the world.
  EXPECT_FALSE(Physics().Raycast({0, 10, 0}, Vector3::Down()));
  // Without the body it is a floor again.
  engine::Destroy(Body(o));
  // No frame is stepped after the body is destroyed, so the plane must be back by the time of this
  // query.
  EXPECT_TRUE(Physics().Raycast({0, 10, 0}, Vector3::Down()));
}

TEST_F(PhysicsTest, BadSizesAreRefusedAndTheShapeKeepsItsSize) {
  testing_support::LogWatcher log;
  auto& o = engine::CreateObject("o");
  auto& sphere = o.AddComponent<engine::SphereCollider>();
  auto& box = o.AddComponent<engine::BoxCollider>();
  auto& capsule = o.AddComponent<engine::CapsuleCollider>();
  sphere.Radius(-1);
  box.Size({1, kNaN, 1});
  capsule.Height(kNaN);
  capsule.Direction(3);
  sphere.Center({kNaN, 0, 0});
  // One warning for each of the five refused calls. The values checked below are the defaults,
  // since nothing valid was set before.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5);
  EXPECT_TRUE(log.HasWarning("the sphere collider's radius must be finite and not negative"));
  EXPECT_TRUE(log.HasWarning("a capsule's direction is 0, 1 or 2"));
  EXPECT_EQ(sphere.Radius(), 0.5f);
  EXPECT_EQ(box.Size(), Vector3::One());
  EXPECT_EQ(capsule.Height(), 2);
  EXPECT_EQ(capsule.Direction(), 1);
  EXPECT_EQ(sphere.Center(), Vector3::Zero());
}

TEST_F(PhysicsTest, ACopiedObjectCollidesLikeItsOriginal) {
  Floor();
  auto& ball = Ball("ball", {0, 3, 0}, 0.2f);
  ball.Layer(7);
  Body(ball).Mass(3);
  Get<engine::SphereCollider>(ball).IsTrigger(false);
  auto& copy = engine::Instantiate(ball);
  // The copy is moved two units aside, well clear of the original's radius of 0.2, so the two
  // balls do not touch.
  copy.GetTransform().Position({2, 3, 0});
  EXPECT_EQ(copy.Layer(), 7);
  EXPECT_EQ(Get<engine::SphereCollider>(copy).Radius(), 0.2f);
  EXPECT_EQ(Body(copy).Mass(), 3);
  ASSERT_TRUE(player.StepUntil([&] { return Body(copy).IsSleeping(); }, 200));
  // At rest the centre lies one radius above the floor, so a copy with the default radius of 0.5
  // would fail here.
  EXPECT_NEAR(copy.GetTransform().Position().y, 0.2f, 0.01f);
}

TEST(SceneObjectLayer, ALayerOutsideTheRangeIsRefusedWithAnError) {
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  auto& o = engine::CreateObject("o");
  // A valid layer is set first, so that keeping the old value can be told from falling back to a
  // default. 32 and -1 are the nearest values outside the range.
  o.Layer(5);
  o.Layer(32);
  o.Layer(-1);
  EXPECT_EQ(o.Layer(), 5);
  EXPECT_TRUE(log.HasError("Layer 32 of \"o\" is outside 0 to 31; it keeps layer 5."));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
