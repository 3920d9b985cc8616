#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The shared flag that weak handles read; it turns false the moment its object is destroyed.
struct Liveness {
  bool alive = true;
};

// Base of every engine object with identity: scene objects and components.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // A number unique among the objects of the process; later objects have larger numbers.
  uint64_t InstanceId() const { return id_; }
  // The number the next object made will have.
  static uint64_t NextInstanceId();
  // False from the moment the object is destroyed. Read from the object itself, so the frame passes
  // do not touch the shared flag that weak handles keep.
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

 protected:
  void MarkDead() {
    alive_ = false;
    life_->alive = false;
  }

 private:
  std::shared_ptr<Liveness> life_;
  uint64_t id_;
  // Last, so a derived class's first members fill the padding after it.
  bool alive_ = true;
};

}  // namespace engine
