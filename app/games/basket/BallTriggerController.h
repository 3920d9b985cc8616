#pragma once

#include "engine/physics/PhysicsHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

class BallOutOfBorderController;

// The throw trigger around the ball's spawn point: the ball teleported into it starts its rise.
class BallTriggerController : public engine::Component, public engine::ITriggerEnterHandler {
 public:
  struct Fields {
    engine::Ref<BallOutOfBorderController> ballAnimation;
  };
  Fields fields;

  void OnTriggerEnter(engine::Collider& other) override;

  ENGINE_COPY_FIELDS(BallTriggerController, fields)
};

}  // namespace quor
