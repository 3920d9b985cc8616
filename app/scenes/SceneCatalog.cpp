#include "app/scenes/SceneCatalog.h"

#include "app/foundation/screen/GameManager.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/scenes/ConnectOnStart.h"
#include "app/scenes/ConsoleLabel.h"
#include "app/scenes/ProfileServices.h"
#include "app/scenes/StatusScreen.h"
#include "engine/scene/World.h"

namespace quor {

namespace {

// The object that drives the robot: the transport, the facade and its manager, kept across loads.
void BuildRobot(const StatusScreen& screen) {
  auto& status = engine::CreateObject("Robot status");
  auto& label = status.AddComponent<ConsoleLabel>([&screen](ConsoleLabel& l) {
    l.fields.prefix = "[robot] ";
    l.fields.shown = screen.status;
  });
  auto& robot = engine::CreateObject("Robot");
  robot.AddComponent<BleRobot>([&label](BleRobot& r) {
    r.persistent = true;
    r.fields.text = &label;
  });
  robot.AddComponent<QuorControl>();
  robot.AddComponent<QuorControlManager>([](QuorControlManager& m) { m.persistent = true; });
  engine::MarkPersistent(status);
}

void BuildHome(const engine::Scene&) {
  // The app-wide manager that keeps the screen awake, kept across loads.
  engine::CreateObject("GameManager").AddComponent<GameManager>([](GameManager& m) { m.persistent = true; });
  BuildProfileServices();
  BuildRobot(BuildStatusScreen());
  engine::CreateObject("Home").AddComponent<ConnectOnStart>();
}

}  // namespace

engine::SceneList BuildSceneList() {
  engine::SceneList list;
  list.Add("Home", &BuildHome);
  return list;
}

}  // namespace quor
