#pragma once

#include "engine/scene/Component.h"

namespace quor {

// The aim arrow: its object stretches along its depth axis from the ball to the first thing the
// aim meets (a wall, the hole). Its parent is the camera pivot, whose forward axis is the aim.
class GolfDirectionalArrowController : public engine::Component {
 public:
  // The length the arrow shows now.
  float Length() const { return length_; }

 protected:
  // Casts the aim ray and stretches the arrow to the hit; a ray that meets nothing (the aim looks
  // over an open edge) keeps the last length, so the arrow never reaches for the world origin.
  void OnUpdate() override;

 private:
  float length_ = 1;
};

}  // namespace quor
