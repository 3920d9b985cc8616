#pragma once

#include "engine/scene/Component.h"

namespace quor {

// The home screen's LED button: each click moves the robot's LED to the next mode (off, on, flash,
// fade, then off again) through the robot's transport.
class LedButton : public engine::Component {
 public:
  // Sets the next LED mode and logs it.
  void NextMode();

 private:
  int mode_ = 0;
};

}  // namespace quor
