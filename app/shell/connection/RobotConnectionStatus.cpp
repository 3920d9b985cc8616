/*
 * Shows or hides its own object by the facade's connection state, once at start-up and again on
 * each connection event.
 */
#include "app/shell/connection/RobotConnectionStatus.h"

#include "app/robot/control/QuorControlManager.h"

namespace quor {

void RobotConnectionStatus::OnStart() {
  IQuorControl* control = QuorControlManager::FindControlFor("RobotConnectionStatus");
  if (!control) return;
  // The subscription outlasts hiding and ends only on destruction, so a hidden object can show
  // itself again.
  control->OnConnectedChanged().Add(this, &RobotConnectionStatus::OnConnectedChanged);
  subscribed_ = true;
  Apply();
}

void RobotConnectionStatus::OnDestroy() {
  if (!subscribed_) return;
  if (IQuorControl* control = QuorControlManager::FindControl())
    control->OnConnectedChanged().Remove(this, &RobotConnectionStatus::OnConnectedChanged);
}

// The event's flag is not used: the facade's own state is the one to follow.
void RobotConnectionStatus::OnConnectedChanged(bool) { Apply(); }

void RobotConnectionStatus::Apply() {
  // With a target of false, a disconnected robot gives false == false and the object shows.
  if (IQuorControl* control = QuorControlManager::FindControl())
    GetSceneObject().SetActive(control->IsConnected() == fields.targetConnectionStatus);
}

}  // namespace quor
