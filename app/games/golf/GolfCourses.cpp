#include "app/games/golf/GolfCourses.h"

#include <cmath>
#include <string>

#include "app/games/golf/HoleTriggerController.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render3d/MeshFilter.h"
#include "engine/render3d/MeshPrimitives.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/scene/World.h"

namespace quor {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr engine::Color kGrass{0.28f, 0.66f, 0.32f, 1};
constexpr engine::Color kRampGrass{0.34f, 0.72f, 0.36f, 1};
constexpr engine::Color kWall{0.62f, 0.42f, 0.26f, 1};
constexpr engine::Color kRock{0.5f, 0.5f, 0.56f, 1};
constexpr float kFloorThickness = 0.2f;
constexpr float kWallThickness = 0.1f;
// Walls reach this far above the floor they stand on, and below it into the floor.
constexpr float kWallHeight = 0.35f;
constexpr float kWallFoot = 0.2f;

// Builds the parts of one course in its own frame (x across, z along the first heading, y up).
class CourseKit {
 public:
  explicit CourseKit(engine::Transform& root) : root_(root) {}

  // A flat floor over the rectangle (x0, z0)-(x1, z1) whose top is at height `top`.
  void Floor(float x0, float z0, float x1, float z1, float top = 0) {
    GolfCourses::Block(&root_, "Floor", {(x0 + x1) / 2, top - kFloorThickness / 2, (z0 + z1) / 2},
                       {x1 - x0, kFloorThickness, z1 - z0}, Quaternion::Identity(), kGrass, "");
  }
  // A floor sloping along z from height y0 at z0 to y1 at z1.
  void Ramp(float x0, float z0, float x1, float z1, float y0, float y1) {
    const float dz = z1 - z0;
    const float dy = y1 - y0;
    const float length = std::sqrt(dz * dz + dy * dy);
    const float degrees = std::atan2(dy, dz) * engine::Mathf::Rad2Deg;
    // A turn about x by -a lifts the forward axis by a; the box's up axis leans back with it.
    const Quaternion tilt = Quaternion::Euler(-degrees, 0, 0);
    const Vector3 up = tilt * Vector3::Up();
    const Vector3 top{(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2};
    GolfCourses::Block(&root_, "Ramp", top - up * (kFloorThickness / 2), {x1 - x0, kFloorThickness, length}, tilt,
                       kRampGrass, "");
  }
  // A wall along x at z, from x0 to x1, standing on a floor at height `base`.
  void WallX(float z, float x0, float x1, float base = 0) {
    Wall({(x0 + x1) / 2, z}, {x1 - x0 + kWallThickness, kWallThickness}, base, kWallHeight);
  }
  // A wall along z at x, from z0 to z1, standing on a floor at height `base` (up to `height` above it).
  void WallZ(float x, float z0, float z1, float base = 0, float height = kWallHeight) {
    Wall({x, (z0 + z1) / 2}, {kWallThickness, z1 - z0 + kWallThickness}, base, height);
  }
  // A square obstacle of side `side` at (x, z).
  void Pillar(float x, float z, float side, float base = 0) {
    GolfCourses::Block(&root_, "Obstacle", {x, base + (kWallHeight - kWallFoot) / 2, z},
                       {side, kWallHeight + kWallFoot, side}, Quaternion::Identity(), kRock, "golfWall");
  }
  // The hole at (x, z) on a floor at height `base`.
  void Hole(float x, float z, float base = 0) { GolfCourses::Hole(&root_, {x, base + GolfCourses::kBallRadius, z}); }

 private:
  void Wall(engine::Vector2 at, engine::Vector2 size, float base, float height) {
    GolfCourses::Block(&root_, "Wall", {at.x, base + (height - kWallFoot) / 2, at.y},
                       {size.x, height + kWallFoot, size.y}, Quaternion::Identity(), kWall, "golfWall");
  }

  engine::Transform& root_;
};

// A straight lane: the simplest first course.
void Straight(CourseKit& k) {
  k.Floor(-0.8f, -1, 0.8f, 7);
  k.WallZ(-0.8f, -1, 7);
  k.WallZ(0.8f, -1, 7);
  k.WallX(-1, -0.8f, 0.8f);
  k.WallX(7, -0.8f, 0.8f);
  k.Hole(0, 5.5f);
}

// A lane that turns right at its end.
void Dogleg(CourseKit& k) {
  k.Floor(-0.8f, -1, 0.8f, 6);
  k.Floor(0.8f, 4.4f, 6, 6);
  k.WallZ(-0.8f, -1, 6);
  k.WallX(6, -0.8f, 6);
  k.WallX(-1, -0.8f, 0.8f);
  k.WallZ(0.8f, -1, 4.4f);
  k.WallX(4.4f, 0.8f, 6);
  k.WallZ(6, 4.4f, 6);
  k.Hole(5, 5.2f);
}

// A wide lane with a block across most of it: the way round is on the right.
void Block(CourseKit& k) {
  k.Floor(-1.2f, -1, 1.2f, 8);
  k.WallZ(-1.2f, -1, 8);
  k.WallZ(1.2f, -1, 8);
  k.WallX(-1, -1.2f, 1.2f);
  k.WallX(8, -1.2f, 1.2f);
  k.WallX(3.75f, -1.2f, 0.45f);
  k.WallX(3.85f, -1.2f, 0.45f);
  k.Hole(0, 7);
}

// Up a ramp to a higher green.
void RampUp(CourseKit& k) {
  k.Floor(-0.8f, -1, 0.8f, 2);
  k.Ramp(-0.8f, 2, 0.8f, 5, 0, 0.4f);
  k.Floor(-0.8f, 5, 0.8f, 9, 0.4f);
  k.WallZ(-0.8f, -1, 9, 0, 0.8f);
  k.WallZ(0.8f, -1, 9, 0, 0.8f);
  k.WallX(-1, -0.8f, 0.8f);
  k.WallX(9, -0.8f, 0.8f, 0.4f);
  k.Hole(0, 7.5f, 0.4f);
}

// A narrow bridge with open edges between two greens.
void Bridge(CourseKit& k) {
  k.Floor(-1, -1, 1, 1.5f);
  k.Floor(-0.35f, 1.5f, 0.35f, 5.5f);
  k.Floor(-1, 5.5f, 1, 8);
  k.WallX(-1, -1, 1);
  k.WallZ(-1, -1, 1.5f);
  k.WallZ(1, -1, 1.5f);
  k.WallZ(-1, 5.5f, 8);
  k.WallZ(1, 5.5f, 8);
  k.WallX(8, -1, 1);
  k.Hole(0, 7);
}

// Right, then left again: an S of three lanes.
void Zigzag(CourseKit& k) {
  k.Floor(-0.8f, -1, 0.8f, 4);
  k.Floor(0.8f, 2.4f, 4.8f, 4);
  k.Floor(3.2f, 4, 4.8f, 9);
  k.WallZ(-0.8f, -1, 4);
  k.WallX(-1, -0.8f, 0.8f);
  k.WallX(4, -0.8f, 3.2f);
  k.WallZ(0.8f, -1, 2.4f);
  k.WallX(2.4f, 0.8f, 4.8f);
  k.WallZ(4.8f, 2.4f, 9);
  k.WallZ(3.2f, 4, 9);
  k.WallX(9, 3.2f, 4.8f);
  k.Hole(4, 8);
}

// Over a hill: up, a short top, and down to the hole.
void Hill(CourseKit& k) {
  k.Floor(-0.8f, -1, 0.8f, 2);
  k.Ramp(-0.8f, 2, 0.8f, 4, 0, 0.3f);
  k.Floor(-0.8f, 4, 0.8f, 5, 0.3f);
  k.Ramp(-0.8f, 5, 0.8f, 7, 0.3f, 0);
  k.Floor(-0.8f, 7, 0.8f, 10);
  k.WallZ(-0.8f, -1, 10, 0, 0.7f);
  k.WallZ(0.8f, -1, 10, 0, 0.7f);
  k.WallX(-1, -0.8f, 0.8f);
  k.WallX(10, -0.8f, 0.8f);
  k.Hole(0, 9);
}

// Up, across and back down: a U.
void UTurn(CourseKit& k) {
  k.Floor(-0.8f, -1, 0.8f, 6);
  k.Floor(0.8f, 4.4f, 2.8f, 6);
  k.Floor(2.8f, -1, 4.4f, 6);
  k.WallZ(-0.8f, -1, 6);
  k.WallX(6, -0.8f, 4.4f);
  k.WallZ(4.4f, -1, 6);
  k.WallX(-1, -0.8f, 0.8f);
  k.WallX(-1, 2.8f, 4.4f);
  k.WallZ(0.8f, -1, 4.4f);
  k.WallZ(2.8f, -1, 4.4f);
  k.WallX(4.4f, 0.8f, 2.8f);
  k.Hole(3.6f, 0.5f);
}

// A wide green with pillars in the way.
void Pillars(CourseKit& k) {
  k.Floor(-2, -1, 2, 9);
  k.WallZ(-2, -1, 9);
  k.WallZ(2, -1, 9);
  k.WallX(-1, -2, 2);
  k.WallX(9, -2, 2);
  k.Pillar(0, 2.5f, 0.4f);
  k.Pillar(-1, 5, 0.4f);
  k.Pillar(1, 5.5f, 0.4f);
  k.Hole(0, 8);
}

// Up a narrow ramp without rails to an island green.
void Island(CourseKit& k) {
  k.Floor(-1, -1, 1, 1.5f);
  k.Ramp(-0.4f, 1.5f, 0.4f, 4.5f, 0, 0.3f);
  k.Floor(-1.2f, 4.5f, 1.2f, 8, 0.3f);
  k.WallX(-1, -1, 1);
  k.WallZ(-1, -1, 1.5f);
  k.WallZ(1, -1, 1.5f);
  k.WallZ(-1.2f, 4.5f, 8, 0.3f);
  k.WallZ(1.2f, 4.5f, 8, 0.3f);
  k.WallX(8, -1.2f, 1.2f, 0.3f);
  k.Hole(0, 7, 0.3f);
}

// Spawned ball and aim of every course: at the local origin, facing +z.
void (*const kCourses[GolfCourses::kCount])(CourseKit&) = {Straight, Dogleg, Block, RampUp,  Bridge,
                                                           Zigzag,   Hill,   UTurn, Pillars, Island};

}  // namespace

engine::SceneObject& GolfCourses::Block(engine::Transform* parent, const char* name, engine::Vector3 center,
                                        engine::Vector3 size, engine::Quaternion rotation, engine::Color color,
                                        const char* tag) {
  auto& o = engine::CurrentWorld().CreateObject<engine::Transform>(name, parent);
  o.GetTransform().LocalPosition(center);
  o.GetTransform().LocalRotation(rotation);
  if (tag[0] != '\0') o.Tag(tag);
  o.AddComponent<engine::MeshFilter>([&](engine::MeshFilter& f) { f.SharedMesh(engine::MeshPrimitives::Box(size)); });
  o.AddComponent<engine::MeshRenderer>().GetMaterial().SetColor("_Color", color);
  o.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) { c.Size(size); });
  return o;
}

HoleTriggerController& GolfCourses::Hole(engine::Transform* parent, engine::Vector3 position) {
  auto& hole = engine::CurrentWorld().CreateObject<engine::Transform>("Hole", parent);
  hole.GetTransform().LocalPosition(position);
  auto& cup = engine::CurrentWorld().CreateObject<engine::Transform>("Cup", &hole.GetTransform());
  cup.GetTransform().LocalPosition({0, 0.005f - kBallRadius, 0});
  cup.AddComponent<engine::MeshFilter>(
      [](engine::MeshFilter& f) { f.SharedMesh(engine::MeshPrimitives::Cylinder(0.14f, 0.01f)); });
  cup.AddComponent<engine::MeshRenderer>().GetMaterial().SetColor("_Color", {0.08f, 0.08f, 0.1f, 1});
  auto& flag = engine::CurrentWorld().CreateObject<engine::Transform>("Flag", &hole.GetTransform());
  flag.GetTransform().LocalPosition({0, 0.4f, 0});
  flag.AddComponent<engine::MeshFilter>([](engine::MeshFilter& f) {
    f.SharedMesh(engine::MeshPrimitives::Box({0.02f, 1, 0.02f}));
  });
  flag.AddComponent<engine::MeshRenderer>().GetMaterial().SetColor("_Color", {0.95f, 0.2f, 0.2f, 1});
  auto& burst = engine::CurrentWorld().CreateObject<engine::Transform>("Hole burst", &hole.GetTransform());
  // A short burst of confetti when the ball is holed; nothing before.
  burst.AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
    p.Duration(1);
    p.Looping(false);
    p.PlayOnAwake(false);
    p.StartLifetime(1);
    p.StartSpeed(2);
    p.StartSize(0.06f);
    p.StartColor({1, 0.85f, 0.2f, 1});
    p.EndColor({0.95f, 0.3f, 0.2f, 0});
    p.GravityModifier(0.5f);
    p.EmissionRate(0);
    p.BurstCount(40);
    p.ShapeRadius(0.1f);
  });
  hole.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
    c.Size({0.36f, 0.3f, 0.36f});
    c.IsTrigger(true);
  });
  return hole.AddComponent<HoleTriggerController>(
      [](HoleTriggerController& h) { h.fields.debugBallAttractionForceDenominator = 0.5f; });
}

GolfCourses::Built GolfCourses::Build() {
  Built built;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "Course " + std::to_string(i + 1);
    auto& root = engine::CreateObject(name);
    root.GetTransform().Position({kSpacing * static_cast<float>(i), 0, 0});
    CourseKit kit(root.GetTransform());
    kCourses[i](kit);
    auto& spawn = engine::CurrentWorld().CreateObject<engine::Transform>("Spawn", &root.GetTransform());
    spawn.GetTransform().LocalPosition({0, kBallRadius, 0});
    built.spawns.emplace_back(&spawn);
    if (engine::Transform* hole = root.GetTransform().Find("Hole"))
      built.holes.emplace_back(hole->GetSceneObject().GetComponent<HoleTriggerController>());
  }
  return built;
}

}  // namespace quor
