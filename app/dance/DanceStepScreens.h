#pragma once

#include <vector>

#include "app/dance/DanceManagerV2.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// Shows the screen of the dance manager's current step (screen i for step i) and hides the others,
// following the manager's CurrentStep notification.
class DanceStepScreens : public engine::Component {
 public:
  struct Fields {
    engine::Ref<DanceManagerV2> manager;
    std::vector<engine::Ref<engine::SceneObject>> screens;  // by step, Intro first
  };
  Fields fields;
  ENGINE_COPY_FIELDS(DanceStepScreens, fields)

  // Makes the screens match the step.
  void Show(DanceManagerV2::DanceStep step);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::ScopedConnection connection_;
};

}  // namespace quor
