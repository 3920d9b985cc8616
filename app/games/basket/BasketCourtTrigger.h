#pragma once

#include "engine/physics/PhysicsHandlers.h"
#include "engine/scene/Component.h"

namespace quor {

// The court's floor trigger: a basket ball landing on it plays the miss sound, at most once every
// cool-down, so a bouncing ball is heard once.
class BasketCourtTrigger : public engine::Component, public engine::ITriggerEnterHandler {
 public:
  struct Fields {
    float coolDown = 3;  // s
  };
  Fields fields;

  void OnTriggerEnter(engine::Collider& other) override;

  ENGINE_COPY_FIELDS(BasketCourtTrigger, fields)

 protected:
  void OnUpdate() override;

 private:
  float remaining_ = 0;
};

}  // namespace quor
