/*
 * Polls the simulated robot each update, formats its state as one text and passes that to the
 * label when it differs from the last one passed.
 */
#include "app/scenes/RobotStateLabel.h"

#include <fmt/format.h>

#include "platform/Services.h"
#include "platform/sim/SimulatedRobot.h"

namespace quor {

void RobotStateLabel::OnUpdate() {
  auto* robot = dynamic_cast<platform::SimulatedRobot*>(platform::Services::Find<platform::IBleCentral>());
  engine::RichTextLabel* label = fields.label.Get();
  if (!robot || !label) return;
  const platform::SimulatedRobotState& s = robot->State();
  // Wheels carry a sign, so 40 shows as +40 and 0 as +0; a servo moving from 90.01 to 90.02 stays
  // 90.0 and counts as unchanged.
  std::string text =
      fmt::format("Wheels: left {:+d}, right {:+d}<br>Servos: {:.1f}  {:.1f}  {:.1f}  {:.1f}<br>LED: {}", s.leftWheel,
                  s.rightWheel, s.servoAngles[0], s.servoAngles[1], s.servoAngles[2], s.servoAngles[3], s.led);
  // Only a change reaches the label, so an idle robot costs no redraw.
  if (text == shown_) return;
  shown_ = text;
  label->Text(text);
}

}  // namespace quor
