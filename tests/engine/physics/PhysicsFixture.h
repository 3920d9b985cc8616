#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsHandlers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"

namespace physics_tests {

// Writes every trigger and collision callback of its object into a journal as
// "<object>.<event>:<other object>", and keeps what the collisions carried.
class ContactLog : public engine::Component,
                   public engine::ITriggerEnterHandler,
                   public engine::ITriggerStayHandler,
                   public engine::ITriggerExitHandler,
                   public engine::ICollisionEnterHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  // Runs after each entry is written, with the event's name and the other collider (null for the
  // exit of a destroyed one): tests destroy and deactivate things here.
  std::function<void(const std::string& event, engine::Collider* other)> then;
  // The tag and relative speed of each collision enter, in order.
  std::vector<std::string> tags;
  std::vector<float> speeds;

  void OnTriggerEnter(engine::Collider& other) override { Write("enter", &other); }
  void OnTriggerStay(engine::Collider& other) override { Write("stay", &other); }
  void OnTriggerExit(engine::Collider* other) override { Write("exit", other); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    tags.push_back(collision.collider.Tag());
    speeds.push_back(collision.relativeVelocity.Magnitude());
    Write("hit", &collision.collider);
  }

 private:
  void Write(const std::string& event, engine::Collider* other) {
    journal->push_back(Name() + "." + event + ":" + (other ? other->Name() : "(destroyed)"));
    if (then) then(event, other);
  }
};

// A fresh context stepped at one fixed step (0.02 s) per frame, with builders for the usual bodies.
class PhysicsTest : public ::testing::Test {
 public:
  // The object's component of type T; a test that asks for one the object lacks fails.
  template <class T>
  static T& Get(engine::SceneObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) throw std::logic_error("\"" + object.Name() + "\" has no such component");
    return *component;
  }

 protected:
  engine::TestPlayer player{0.02};
  std::vector<std::string> journal;

  engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Get(); }

  // An endless floor through y = 0.
  engine::SceneObject& Floor(const std::string& name = "floor") {
    auto& o = engine::CreateObject(name);
    o.AddComponent<engine::PlaneCollider>();
    return o;
  }
  // A dynamic sphere of radius `radius` and mass 1.
  engine::SceneObject& Ball(const std::string& name, engine::Vector3 at, float radius = 0.5f) {
    auto& o = engine::CreateObject(name);
    o.GetTransform().Position(at);
    o.AddComponent<engine::SphereCollider>([radius](engine::SphereCollider& c) { c.Radius(radius); });
    o.AddComponent<engine::Rigidbody>();
    return o;
  }
  // A static box, or a trigger box.
  engine::SceneObject& Box(const std::string& name, engine::Vector3 at, engine::Vector3 size, bool trigger = false) {
    auto& o = engine::CreateObject(name);
    o.GetTransform().Position(at);
    o.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) {
      c.Size(size);
      c.IsTrigger(trigger);
    });
    return o;
  }
  // A journal of the object's physics callbacks.
  ContactLog& Watch(engine::SceneObject& object) {
    return object.AddComponent<ContactLog>([this](ContactLog& log) { log.journal = &journal; });
  }
  static engine::Rigidbody& Body(engine::SceneObject& object) { return Get<engine::Rigidbody>(object); }
  // A body that floats at a constant velocity.
  static void Coast(engine::SceneObject& object, engine::Vector3 velocity) {
    Body(object).UseGravity(false);
    Body(object).Velocity(velocity);
  }
};

}  // namespace physics_tests
