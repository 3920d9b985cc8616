/*
 * Asks the robot-control facade to begin connecting once the scene starts, or logs an error and
 * leaves when there is none.
 */
#include "app/scenes/ConnectOnStart.h"

#include "app/robot/control/QuorControlManager.h"
#include "engine/core/Log.h"

namespace quor {

void ConnectOnStart::OnStart() {
  auto* manager = QuorControlManager::Instance();
  if (!manager || !manager->QuorControl()) {
    engine::Log::Error("ConnectOnStart: no robot-control facade in the scene.");
    return;
  }
  manager->QuorControl()->StartConnecting();
}

}  // namespace quor
