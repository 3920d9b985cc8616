#include "app/scenes/SceneCatalog.h"

#include "app/foundation/localization/AppLanguages.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/screen/GameManager.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/defaultactions/DefaultActions.h"
#include "app/scenes/ConnectOnStart.h"
#include "app/scenes/ConsoleLabel.h"
#include "app/scenes/ProfileServices.h"
#include "app/scenes/StatusScreen.h"
#include "engine/scene/World.h"

namespace quor {

namespace {

// The texts of the whole app in the device's language, English where a text has no translation.
void BuildLocalization() {
  engine::CreateObject("LocalizationManager").AddComponent<LocalizationManager>([](LocalizationManager& m) {
    AppLanguages languages = AppLanguages::Make();
    m.persistent = true;
    m.fields.supportedLanguages = languages.All();
    m.fields.fallbackLanguage = languages.english;
  });
}

// A listed move, filed under its group; block coding shows it by the key of its name.
template <class Move>
void AddVisibleMove(engine::SceneObject& robot, UserActionType group) {
  robot.AddComponent<Move>([group](Move& m) {
    m.action.BlockGroup = group;
    m.action.LocalizationString = std::string(m.Move().nameKey);
  });
}

// The built-in moves, in the order the real-time screen and block coding list them.
void AddDefaultActions(engine::SceneObject& robot) {
  robot.AddComponent<HiddenForwardAction>();
  robot.AddComponent<HiddenBackwardsAction>();
  robot.AddComponent<HiddenLeftAction>();
  robot.AddComponent<HiddenRightAction>();
  AddVisibleMove<LeftBasketAction>(robot, UserActionType::BASKETBALL);
  AddVisibleMove<RightBasketAction>(robot, UserActionType::BASKETBALL);
  AddVisibleMove<PickupAction>(robot, UserActionType::BASKETBALL);
  AddVisibleMove<ReleaseAction>(robot, UserActionType::BASKETBALL);
  AddVisibleMove<LeftGolfAction>(robot, UserActionType::GOLF);
  AddVisibleMove<RightGolfAction>(robot, UserActionType::GOLF);
  AddVisibleMove<LeftHookAction>(robot, UserActionType::BOXING);
  AddVisibleMove<RightHookAction>(robot, UserActionType::BOXING);
  AddVisibleMove<LeftMastAction>(robot, UserActionType::BOXING);
  AddVisibleMove<RightMastAction>(robot, UserActionType::BOXING);
  AddVisibleMove<LeftParryAction>(robot, UserActionType::BOXING);
  AddVisibleMove<RightParryAction>(robot, UserActionType::BOXING);
  AddVisibleMove<UltimateAction>(robot, UserActionType::OTHER);
}

// The object that drives the robot: the transport, the facade and its manager and the built-in
// moves, kept across loads.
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
  AddDefaultActions(robot);
  engine::MarkPersistent(status);
}

void BuildHome(const engine::Scene&) {
  // The app-wide manager that keeps the screen awake, kept across loads.
  engine::CreateObject("GameManager").AddComponent<GameManager>([](GameManager& m) { m.persistent = true; });
  BuildLocalization();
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
