#pragma once

#include "engine/animation/SkeletonGraphic.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// The animated character shown while a program plays: hidden until the first run, it plays its
// appearing animation and then idles, and plays its leaving animation when the run has ended.
class PlayAnimation : public engine::Component {
 public:
  // Shows the object, plays "appear" once and then "idle" looping.
  void Appear();
  // Plays "disappear_add" once; the object stays shown.
  void Disappear();

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::SkeletonGraphic> graphic_;
};

}  // namespace quor
