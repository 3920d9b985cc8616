#include "app/robot/control/QuorControlManager.h"

namespace quor {

void QuorControlManager::SuccessfulAwake() {
  BindableSingleton::SuccessfulAwake();
  quorControl_ = GetComponent<IQuorControl>();
}

void QuorControlManager::Describe(engine::PropertyTableBuilder<QuorControlManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<QuorControlManager>>();
}

}  // namespace quor
