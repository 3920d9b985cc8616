#pragma once

#include <string_view>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/robot/control/IQuorControl.h"

namespace quor {

// The one way features reach the robot: QuorControlManager::Instance()->QuorControl() is the
// IQuorControl component on the manager's own object.
class QuorControlManager : public Lumard::Binding::BindableSingleton<QuorControlManager> {
 public:
  // The facade on this object, or null when it holds none.
  IQuorControl* QuorControl() const { return quorControl_; }

  // The facade of the registered manager, or null when there is none.
  static IQuorControl* FindControl();
  // The same, logging an error that names the caller when there is none.
  static IQuorControl* FindControlFor(std::string_view caller);

  ENGINE_DESCRIBED(QuorControlManager)

 protected:
  // After registering, takes the facade of its own object.
  void SuccessfulAwake() override;

 private:
  IQuorControl* quorControl_ = nullptr;
};

}  // namespace quor
