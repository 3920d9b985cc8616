#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Component;
class SceneObject;

// The shared flag that weak handles read; it turns false the moment its object is destroyed.
struct Liveness {
  bool alive = true;
};

namespace detail {

// What an object keeps apart from itself: its number, the flag weak handles share, and for a
// component its scene object and copy factory. The frame passes call a virtual hook on thousands of
// components and read little else of them, so the object itself stays small (a component with a
// field or two fits in half a cache line) and the passes stream through less memory.
struct ObjectRecord final : Liveness {
  uint64_t id = 0;
  SceneObject* sceneObject = nullptr;
  std::unique_ptr<Component> (*factory)() = nullptr;
  // The record's own hold on itself while its object lives; weak handles share it, so the object
  // itself keeps a plain pointer.
  std::shared_ptr<Liveness> self;
};

}  // namespace detail

// Base of every engine object with identity: scene objects and components.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // A number unique among the objects of the process; later objects have larger numbers.
  uint64_t InstanceId() const { return record_->id; }
  // The number the next object made will have.
  static uint64_t NextInstanceId();
  // False from the moment the object is destroyed. Read from the object itself, so the frame passes
  // do not touch the shared flag that weak handles keep.
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<Liveness>& Life() const { return record_->self; }

 protected:
  void MarkDead() {
    alive_ = false;
    record_->alive = false;
  }

 private:
  friend class Component;

  // A distinct name: a member called Record would hide the classes of that name that components
  // declare for themselves.
  detail::ObjectRecord& ColdRecord() const { return *record_; }

  detail::ObjectRecord* record_;
  // Last, so a derived class's first members fill the padding after it.
  bool alive_ = true;
};

}  // namespace engine
