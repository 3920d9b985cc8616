#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

// The cost of one fixed step of our physics layer against Bullet stepping the same world by itself,
// in the same run: a ball rolling over a course of 200 static boxes, and 200 bodies dropped onto a
// floor. Each iteration plays a run of 250 steps (5 s) from the start, so that rolling, falling,
// piling up and coming to rest all count; building the scene is not timed. The plain world is made
// with the settings our layer gives Bullet, so the ratio of the two is what our layer adds: poses
// read from and written to transforms, the contact callbacks and the bookkeeping around them.

namespace {

constexpr int kSteps = 250;
constexpr float kStep = 0.02f;

struct BodyPlan {
  bool sphere;
  engine::Vector3 position;
  // The box's edge lengths, or the sphere's radius in x.
  engine::Vector3 size;
  bool dynamic;
  engine::Vector3 velocity;
};

float F(int i) { return static_cast<float>(i); }

// 100 floor tiles, a wall of 40 boxes around them and 60 posts, and a ball sent across.
std::vector<BodyPlan> Course() {
  std::vector<BodyPlan> plans;
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z)
      plans.push_back({false, {-9.0f + 2.0f * F(x), -0.1f, -9.0f + 2.0f * F(z)}, {2, 0.2f, 2}, false, {}});
  for (int i = 0; i < 10; ++i) {
    const float at = -9.0f + 2.0f * F(i);
    plans.push_back({false, {at, 0.25f, -10.1f}, {2, 0.3f, 0.2f}, false, {}});
    plans.push_back({false, {at, 0.25f, 10.1f}, {2, 0.3f, 0.2f}, false, {}});
    plans.push_back({false, {-10.1f, 0.25f, at}, {0.2f, 0.3f, 2}, false, {}});
    plans.push_back({false, {10.1f, 0.25f, at}, {0.2f, 0.3f, 2}, false, {}});
  }
  for (int i = 0; i < 60; ++i)
    plans.push_back({false, {-7.5f + 2.5f * F(i % 7), 0.25f, -8.0f + 2.7f * F(i / 7)}, {0.3f, 0.5f, 0.3f}, false, {}});
  plans.push_back({true, {-9.5f, 0.1f, -9.5f}, {0.1f, 0, 0}, true, {4, 0, 3}});
  return plans;
}

// A floor and 200 boxes and balls in layers above it.
std::vector<BodyPlan> Pile() {
  std::vector<BodyPlan> plans;
  plans.push_back({false, {0, -0.5f, 0}, {60, 1, 60}, false, {}});
  for (int i = 0; i < 200; ++i) {
    const engine::Vector3 at{-6.0f + 1.3f * F(i % 10), 1.0f + 1.2f * F(i / 50), -13.0f + 5.2f * F((i / 10) % 5)};
    if (i % 2 == 0) {
      plans.push_back({false, at, {0.8f, 0.8f, 0.8f}, true, {}});
    } else {
      plans.push_back({true, at, {0.4f, 0, 0}, true, {}});
    }
  }
  return plans;
}

// Our layer: a runtime context with one object per body.
class LayerWorld {
 public:
  explicit LayerWorld(const std::vector<BodyPlan>& plans) : context_(std::make_unique<engine::ManualClock>()) {
    context_.Logger().EchoToStderr(false);
    for (const BodyPlan& plan : plans) {
      auto& o = engine::CreateObject("body");
      o.GetTransform().Position(plan.position);
      if (plan.sphere) {
        o.AddComponent<engine::SphereCollider>([&](engine::SphereCollider& c) { c.Radius(plan.size.x); });
      } else {
        o.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) { c.Size(plan.size); });
      }
      if (plan.dynamic) o.AddComponent<engine::Rigidbody>([&](engine::Rigidbody& b) { b.Velocity(plan.velocity); });
    }
  }
  void Step() { engine::PhysicsWorld::Get().PhysicsStep(); }

 private:
  engine::RuntimeContext context_;
};

// Bullet by itself, set up as our layer sets it up.
class PlainWorld {
 public:
  explicit PlainWorld(const std::vector<BodyPlan>& plans) {
    world_.getSolverInfo().m_splitImpulsePenetrationThreshold = -0.001f;
    world_.getSolverInfo().m_erp2 = 0.8f;
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(btVector3(0, -9.81f, 0));
    for (const BodyPlan& plan : plans) {
      std::unique_ptr<btCollisionShape> shape;
      if (plan.sphere) {
        shape = std::make_unique<btSphereShape>(plan.size.x);
      } else {
        shape = std::make_unique<btBoxShape>(btVector3(plan.size.x, plan.size.y, plan.size.z) * 0.5f);
      }
      const btTransform pose(btQuaternion::getIdentity(), btVector3(plan.position.x, plan.position.y, plan.position.z));
      if (plan.dynamic) {
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
        info.m_friction = 0.6f;
        info.m_restitution = 0;
        info.m_startWorldTransform = pose;
        info.m_linearSleepingThreshold = 0.05f;
        info.m_angularSleepingThreshold = 0.5f;
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        auto body = std::make_unique<btRigidBody>(info);
        btVector3 low;
        btVector3 high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const btScalar smallest = std::min({half.x(), half.y(), half.z()});
        body->setCcdMotionThreshold(smallest);
        body->setCcdSweptSphereRadius(smallest * 0.8f);
        body->setLinearVelocity(btVector3(plan.velocity.x, plan.velocity.y, plan.velocity.z));
        world_.addRigidBody(body.get());
        objects_.push_back(std::move(body));
      } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        object->setFriction(0.6f);
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        object->setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(object.get());
        objects_.push_back(std::move(object));
      }
      shapes_.push_back(std::move(shape));
    }
  }
  PlainWorld(const PlainWorld&) = delete;
  PlainWorld& operator=(const PlainWorld&) = delete;
  ~PlainWorld() {
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }
  void Step() {
    gDeactivationTime = 0.2f - kStep / 2;
    world_.stepSimulation(kStep, 0, kStep);
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

template <class World>
void Run(benchmark::State& state, const std::vector<BodyPlan>& plans) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>(plans);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Step();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  // Seconds per fixed step (shown with a unit prefix: "12u" is 12 microseconds).
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PhysicsStepBallOnCourse(benchmark::State& state) { Run<LayerWorld>(state, Course()); }
void BulletStepBallOnCourse(benchmark::State& state) { Run<PlainWorld>(state, Course()); }
void PhysicsStep200DynamicBodies(benchmark::State& state) { Run<LayerWorld>(state, Pile()); }
void BulletStep200DynamicBodies(benchmark::State& state) { Run<PlainWorld>(state, Pile()); }

BENCHMARK(PhysicsStepBallOnCourse)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletStepBallOnCourse)->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStep200DynamicBodies)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletStep200DynamicBodies)->Unit(benchmark::kMillisecond);

}  // namespace
