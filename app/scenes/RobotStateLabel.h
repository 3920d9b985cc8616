#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Shows on a label what the simulated robot made of the frames it received (wheels, servos, LED),
// so a desktop run shows the robot's state on screen. Without a simulated robot it shows nothing.
class RobotStateLabel : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::RichTextLabel> label;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(RobotStateLabel, fields)

 protected:
  void OnUpdate() override;

 private:
  std::string shown_;
};

}  // namespace quor
