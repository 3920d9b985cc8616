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

  // A number unique among the objects of the process.
  uint64_t InstanceId() const { return id_; }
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
  bool alive_ = true;
  std::shared_ptr<Liveness> life_;
  uint64_t id_;
};

}  // namespace engine
