#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// A hoop on the basket court: the power it asks for and the trigger in its ring, which plays the
// hit sound and the hoop's particles for anything that passes.
class BasketHoopController : public engine::Component, public engine::ITriggerEnterHandler {
 public:
  struct Fields {
    float yTarget = 0.5f;  // the target power, 0..1
    float minThrowRange = 0.2f;
    float maxThrowRange = 0.98f;
  };
  Fields fields;

  // The ring (the hoop's second child), whose place the ball drops from; null when the hoop has none.
  engine::Transform* Ring() const;

  void OnTriggerEnter(engine::Collider& other) override;

  ENGINE_COPY_FIELDS(BasketHoopController, fields)

 protected:
  // Finds the particle effect among the children.
  void OnCreate() override;

 private:
  engine::Ref<engine::ParticleSystem> particles_;
};

}  // namespace quor
