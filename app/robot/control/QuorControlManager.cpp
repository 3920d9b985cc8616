/*
 * Caches the robot-control facade when the manager registers and hands it out through static
 * lookups, which give null when either the manager or its facade is absent.
 */
#include "app/robot/control/QuorControlManager.h"

#include "engine/core/Log.h"

namespace quor {

void QuorControlManager::SuccessfulAwake() {
  BindableSingleton::SuccessfulAwake();
  // This is the only assignment, so a facade added to the object later is not picked up.
  quorControl_ = GetComponent<IQuorControl>();
}

IQuorControl* QuorControlManager::FindControl() {
  QuorControlManager* manager = Instance();
  return manager ? manager->QuorControl() : nullptr;
}

IQuorControl* QuorControlManager::FindControlFor(std::string_view caller) {
  IQuorControl* control = FindControl();
  if (!control) engine::Log::Error("{}: no robot-control facade in the scene.", caller);
  return control;
}

void QuorControlManager::Describe(engine::PropertyTableBuilder<QuorControlManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<QuorControlManager>>();
}

}  // namespace quor
