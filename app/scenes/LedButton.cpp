/*
 * Steps a counter through 0 to 3 and sends it to the robot; with no robot, the counter stays put.
 */
#include "app/scenes/LedButton.h"

#include "app/robot/BleRobot.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace quor {

void LedButton::NextMode() {
  auto* robot = engine::FindObjectOfType<BleRobot>();
  if (!robot) return;
  mode_ = (mode_ + 1) % 4;
  robot->SetBlueLed(static_cast<LedStatus>(mode_));
  engine::Log::Info("LED button: mode {}", mode_);
}

}  // namespace quor
