#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsHandlers.h"
#include "engine/scene/Ref.h"

namespace quor {

// The hole's trigger volume: a ball that stays inside it is drawn to the hole's centre, and after
// more than a second inside it counts as holed and ends the course.
class HoleTriggerController : public Lumard::Binding::BindableComponentBase,
                              public engine::ITriggerStayHandler,
                              public engine::ITriggerExitHandler {
 public:
  struct Fields {
    // The ball moves towards the hole by at most the step time divided by this, per step.
    float debugBallAttractionForceDenominator = 1;
  };
  Fields fields;

  // Seconds the ball has stayed inside since it entered.
  float Timer() const { return timer_; }

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider* other) override;

  ENGINE_COPY_FIELDS(HoleTriggerController, fields)
  ENGINE_DESCRIBED(HoleTriggerController)

 protected:
  // Takes the hole's position and the particle effect among the children.
  void OnStart() override;

 private:
  engine::Vector3 holePosition_;
  engine::Ref<engine::ParticleSystem> particles_;
  float timer_ = 0;
};

}  // namespace quor
