#pragma once

#include "engine/scene/Component.h"

namespace quor {

// Shows its object only in one connection state of the robot (for example a "connect first" hint
// while disconnected).
class RobotConnectionStatus : public engine::Component {
 public:
  struct Fields {
    bool targetConnectionStatus = true;  // the state in which the object is shown
  };
  Fields fields;
  ENGINE_COPY_FIELDS(RobotConnectionStatus, fields)

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnConnectedChanged(bool connected);
  void Apply();

  bool subscribed_ = false;
};

}  // namespace quor
