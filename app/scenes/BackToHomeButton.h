#pragma once

#include "engine/scene/Component.h"

namespace quor {

// The back control of a scene whose feature is not built yet: returns to the home scene.
class BackToHomeButton : public engine::Component {
 public:
  // Loads scene 0 at the end of this frame.
  void GoHome();
};

}  // namespace quor
