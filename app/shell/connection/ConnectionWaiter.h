#pragma once

#include "app/foundation/popups/PopupManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// The older time-out watcher of the paged connection popup: once a control says the popup waits for
// the robot, it shows the fail page after 10 s unless the wait is called off first.
class ConnectionWaiter : public engine::Component {
 public:
  // Seconds a wait may take before the fail page shows.
  static constexpr float kTimeoutSeconds = 10.0f;

  struct Fields {
    engine::Ref<PopupManager> popupManager;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ConnectionWaiter, fields)

  // Set by the paged popup's controls while it waits for the robot; a plain flag.
  bool isWatingConnection = false;
  // Seconds waited so far; back to 0 whenever no wait runs.
  float Timer() const { return timer_; }

 protected:
  void OnUpdate() override;

 private:
  float timer_ = 0.0f;
};

}  // namespace quor
