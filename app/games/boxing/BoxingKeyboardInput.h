#pragma once

#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Morvane::Quor::Boxing {

// The desktop keys of the boxing controls, beside the on-screen buttons: Left and Right arrows hit,
// A and D parry on the left and right, Space raises the two-handed guard, Up taps both hit buttons
// in one frame (the super hit), P pauses and resumes, and Escape (the back key) asks to leave.
class BoxingKeyboardInput : public engine::Component {
 public:
  struct Fields {
    engine::Ref<BoxingGameManager> match;
    engine::Ref<BoxingSceneManager> scene;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(BoxingKeyboardInput, fields)

 protected:
  // Each frame: the keys that went down this frame reach the user's fighter and the match.
  void OnUpdate() override;
};

}  // namespace Morvane::Quor::Boxing
