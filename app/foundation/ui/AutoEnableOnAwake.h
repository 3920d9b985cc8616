#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// Switches objects at its creation: first it activates every inactive object of objectsToEnable,
// then it deactivates every active object of objectsToDisable, each list in order. An object in
// both lists ends inactive; objects destroyed meanwhile are skipped.
class AutoEnableOnAwake : public engine::Component {
 public:
  struct Fields {
    std::vector<engine::Ref<engine::SceneObject>> objectsToEnable;
    std::vector<engine::Ref<engine::SceneObject>> objectsToDisable;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(AutoEnableOnAwake, fields)

 protected:
  void OnCreate() override;
};

}  // namespace quor
