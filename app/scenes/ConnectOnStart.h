#pragma once

#include "engine/scene/Component.h"

namespace quor {

// Starts connecting to the robot when its scene starts (the home scene's stand-in for the
// connection flow).
class ConnectOnStart : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace quor
