#pragma once

#include "engine/physics/PhysicsHandlers.h"
#include "engine/scene/Component.h"

namespace quor {

// Sits on an arm box of the collision skeleton, whose trigger volume it watches: `Colliding` turns on
// when another volume enters the box and off when one leaves it. It is one flag, not a count, so
// with two volumes inside, the first to leave clears it while the other still overlaps; nothing in
// the app acts on it yet, and the flag is kept that simple on purpose.
class SkeletonArm : public engine::Component, public engine::ITriggerEnterHandler, public engine::ITriggerExitHandler {
 public:
  // Whether a volume entered the box's trigger since one last left it.
  bool Colliding() const { return colliding_; }
  // Sets the flag; the next enter or exit sets it again.
  void Colliding(bool colliding) { colliding_ = colliding; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  bool colliding_ = false;
};

}  // namespace quor
