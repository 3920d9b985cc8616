/*
 * Checks the mesh data that drawing relies on: which way triangles and normals face, bounds,
 * computed normals, limits, and the merging of placed meshes. One parameterised test puts each
 * primitive shape through the same geometric checks, and the remaining tests build small meshes
 * whose results can be worked out by hand. Facing is tested throughout by the cross product of a
 * triangle's first two edges, which must point out of the front.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/MeshPrimitives.h"

using namespace engine;

namespace {

struct PrimitiveCase {
  const char* name;
  // A plain function pointer, to which lambdas without captures convert. The mesh is therefore
  // built when its test runs, not when the table is registered.
  std::shared_ptr<Mesh> (*make)();
  Vector3 size;  // of the bounds
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle of a closed convex shape centred on the origin faces away from the centre, every
// normal is of unit length and points outwards, and the bounds are the documented size.
TEST_P(PrimitiveTest, FacesOutwardWithUnitNormalsAndHasItsSize) {
  const PrimitiveCase& c = GetParam();
  auto mesh = c.make();
  // Without this an empty mesh would pass the loops below, as they would have nothing to check.
  ASSERT_GT(mesh->TriangleCount(), 0u);
  const auto& p = mesh->Vertices();
  const auto& n = mesh->Normals();
  const auto& t = mesh->Triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    // For a closed shape around the origin the centroid doubles as the outward direction, because
    // the origin lies behind every face.
    Vector3 a = p[t[i]], b = p[t[i + 1]], cc = p[t[i + 2]];
    Vector3 front = Vector3::Cross(b - a, cc - a);
    Vector3 centroid = (a + b + cc) / 3;
    // The plane's triangles face up; the closed shapes' away from their centre.
    Vector3 outward = std::string(c.name) == "plane" ? Vector3::Up() : centroid;
    EXPECT_GT(Vector3::Dot(front, outward), 0) << c.name << " triangle " << i / 3;
  }
  for (std::size_t i = 0; i < n.size(); ++i) {
    EXPECT_NEAR(n[i].Magnitude(), 1, 1e-4f) << c.name << " normal " << i;
    if (std::string(c.name) != "plane") {
      EXPECT_GE(Vector3::Dot(n[i], p[i]), 0) << c.name << " normal " << i;
    }
  }
  Vector3 size = mesh->BoundsMax() - mesh->BoundsMin();
  EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
  EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
  EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
}

// The sizes follow from the arguments. Three points around a circle of radius 1 span 1.5 one way
// and 2 x sin 60 degrees the other, which gives the coarse sphere its x and z. The short capsule
// asks for a height of 0.2, less than its two caps need, and comes out 1 high, twice its radius.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box",
                                    [] {
                                      return MeshPrimitives::Box({2, 1, 3});
                                    },
                                    {2, 1, 3}},
                      PrimitiveCase{"sphere", [] { return MeshPrimitives::Sphere(); }, {1, 1, 1}},
                      PrimitiveCase{
                          "coarse sphere", [] { return MeshPrimitives::Sphere(1, 3, 2); }, {1.5f, 2, 2 * 0.8660254f}},
                      PrimitiveCase{"capsule", [] { return MeshPrimitives::Capsule(); }, {1, 2, 1}},
                      PrimitiveCase{"short capsule", [] { return MeshPrimitives::Capsule(0.5f, 0.2f); }, {1, 1, 1}},
                      PrimitiveCase{"cylinder", [] { return MeshPrimitives::Cylinder(); }, {1, 2, 1}},
                      PrimitiveCase{"plane", [] { return MeshPrimitives::Plane(); }, {10, 0, 10}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& shape) {
      // Test names may not contain spaces, so "coarse sphere" becomes "coarse_sphere". The results
      // must stay unique within the suite.
      std::string name = shape.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(MeshTest, ComputesSmoothNormalsWhenNoneAreGiven) {
  // Two triangles folded along the x axis: the shared edge's vertices take the mean of both faces.
  auto mesh = Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}, {0, 2, 1, 0, 1, 3});
  // Vertex 2 belongs only to the first triangle, facing -z, and vertex 3 only to the second,
  // facing -y. Vertex 0 is in both: the mean (0, -0.5, -0.5) scaled to unit length has -sqrt(0.5)
  // in y and z. The triangles are equal in area, so weighting by area would give the same.
  Vector3 a = mesh->Normals()[2], b = mesh->Normals()[3], shared = mesh->Normals()[0];
  EXPECT_NEAR(a.z, -1, 1e-6f);
  EXPECT_NEAR(b.y, -1, 1e-6f);
  EXPECT_NEAR(shared.y, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(shared.z, -std::sqrt(0.5f), 1e-5f);
}

TEST(MeshTest, RefusesDataThatWouldNotDrawAndKeepsTheOldData) {
  auto mesh = Mesh::Create({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {0, 1, 2}, "tri");
  struct Case {
    std::vector<Vector3> positions, normals;
    std::vector<std::uint32_t> indices;
    const char* message;
  };
  // Each entry breaks one rule. Empty normals are allowed and mean that they are computed, whereas
  // a list that is given must have one for each vertex. The last entry is one vertex over the
  // limit.
  std::vector<Case> cases = {
      {{{0, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2}, "index 2 names vertex 2 of 2"},
      {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {0, 1}, "2 indices do not make whole triangles"},
      {{{0, 0, 0}, {0, NAN, 0}, {1, 0, 0}}, {}, {0, 1, 2}, "vertex 1 is not a finite point"},
      {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}}, {0, 1, 2}, "it has 1 normals for 3 vertices"},
      {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
       {{0, 0, 1}, {0, 0, INFINITY}, {0, 0, 1}},
       {0, 1, 2},
       "normal 1 is not a finite vector"},
      {std::vector<Vector3>(Mesh::MaxVertices + 1), {}, {}, "1048577 vertices are more than 1048576"},
  };
  for (auto& c : cases) {
    try {
      mesh->SetData(c.positions, c.normals, c.indices);
      // Reached only if SetData returned normally; without it, accepted data would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ArgumentException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("The mesh \"tri\" is refused: ") + c.message + ".");
    }
  }
  // The entries with 2 and 1048577 vertices would show here if a refused call had stored its
  // positions. The version is still the one Create left, so a refusal does not count as a change.
  EXPECT_EQ(mesh->Vertices().size(), 3u);
  EXPECT_EQ(mesh->Version(), 1u);
}

TEST(MeshTest, CombinesMeshesInWorldPlacesKeepingEveryFrontOutside) {
  auto box = MeshPrimitives::Box();
  // One box moved right and stretched, one mirrored on x and moved left, and an empty slot.
  std::vector<CombineInstance> parts = {
      {box, Matrix4x4::TRS({3, 0, 0}, Quaternion::Identity(), {2, 1, 1})},
      {box, Matrix4x4::TRS({-3, 0, 0}, Quaternion::Euler(0, 90, 0), {-1, 1, 1})},
      {nullptr, Matrix4x4::Identity()},
  };
  auto combined = Mesh::Combine(parts, "scenery");
  // A box has 24 vertices, four to a face so that each face keeps its own normals, and 12
  // triangles. Two boxes double both, and the empty slot adds nothing.
  ASSERT_EQ(combined->Vertices().size(), 48u);
  ASSERT_EQ(combined->TriangleCount(), 24u);
  // The unit box reaches 0.5 from its centre: -3 - 0.5 on the left, and 3 + 2 x 0.5 on the right
  // where it is stretched.
  EXPECT_EQ(combined->BoundsMin().x, -3.5f);
  EXPECT_EQ(combined->BoundsMax().x, 4);
  const auto& p = combined->Vertices();
  const auto& n = combined->Normals();
  const auto& t = combined->Triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    // The parts are appended in order, so the first 12 x 3 = 36 indices belong to the box at x =
    // 3.
    Vector3 centre = i < 36 ? Vector3{3, 0, 0} : Vector3{-3, 0, 0};
    Vector3 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
    // Mirroring turns a triangle's winding round, so for the second box Combine has to swap
    // corners to keep the fronts outside.
    EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3 - centre), 0) << "triangle " << i / 3;
    EXPECT_GT(Vector3::Dot(n[t[i]], a - centre), 0) << "triangle " << i / 3;
    // The stretched box's x normals would not have length 1 if they were only transformed and not
    // scaled back.
    EXPECT_NEAR(n[t[i]].Magnitude(), 1, 1e-5f);
  }
}

TEST(MeshTest, RefusesACombinationOverTheLimits) {
  // Roughly 65,000 vertices each, so a single sphere is within the limit but twenty come to about
  // 1.3 million, over the 1048576 allowed. The parts share one mesh, yet each placement counts in
  // full.
  auto sphere = MeshPrimitives::Sphere(0.5f, 256, 256);
  std::vector<CombineInstance> parts(20, {sphere, Matrix4x4::Identity()});
  EXPECT_THROW(Mesh::Combine(parts, "too much"), ArgumentException);
}

}  // namespace
