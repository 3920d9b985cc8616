#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// The basket avatar's animations.
class BasketRobot : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::Animator> animator;
  };
  Fields fields;

  // Plays the throw.
  void ThrowBallAnimation();
  // Plays the won or lost animation.
  void GameResultAnimation(bool result);

  ENGINE_COPY_FIELDS(BasketRobot, fields)
};

}  // namespace quor
