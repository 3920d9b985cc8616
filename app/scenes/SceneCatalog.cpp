#include "app/scenes/SceneCatalog.h"

#include "app/foundation/localization/AppLanguages.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/screen/GameManager.h"
#include "app/robot/BleRobot.h"
#include "app/robot/collision/CollisionSkeletonController.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/defaultactions/DefaultActions.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionManager.h"
#include "app/scenes/DanceScene.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/scenes/BasketScene.h"
#include "app/scenes/BoxingScene.h"
#include "app/scenes/GolfScene.h"
#include "app/scenes/CodingScene.h"
#include "app/scenes/ConsoleLabel.h"
#include "app/scenes/HomeScreen.h"
#include "app/scenes/ProfileServices.h"
#include "app/scenes/StatusScreen.h"
#include "app/shell/calibration/CalibrationManager.h"
#include "app/shell/connection/BluetoothButton.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/connection/BluetoothPopup.h"
#include "app/shell/home/MainPageManager.h"
#include "app/shell/home/WelcomePopup.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <string_view>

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

// The object that drives the robot: the transport (its link status printed on standard output),
// the facade and its manager, the built-in moves, the user actions (storage, controller and
// player, the controller before the player so that it updates first) and the collision skeleton
// the player poses, kept across loads.
void BuildRobot() {
  auto& status = engine::CreateObject("Robot status");
  auto& label = status.AddComponent<ConsoleLabel>([](ConsoleLabel& l) { l.fields.prefix = "[robot] "; });
  auto& robot = engine::CreateObject("Robot");
  robot.AddComponent<BleRobot>([&label](BleRobot& r) {
    r.persistent = true;
    r.fields.text = &label;
  });
  robot.AddComponent<QuorControl>();
  robot.AddComponent<QuorControlManager>([](QuorControlManager& m) { m.persistent = true; });
  AddDefaultActions(robot);
  robot.AddComponent<UserActionManager>();
  robot.AddComponent<UserActionController>([&robot](UserActionController& c) {
    for (DefaultActionBase* move : robot.GetComponents<DefaultActionBase>())
      c.fields.DefaultActionsList.emplace_back(move);
  });
  CollisionSkeletonController::AddTo(robot);
  robot.AddComponent<UserActionPlayer>();
  engine::MarkPersistent(status);
}

// The connection manager sits on a persistent object of its own: a second copy made by a later
// load of the home scene destroys only that object.
BluetoothManager& BuildConnection() {
  return engine::CreateObject("Bluetooth").AddComponent<BluetoothManager>([](BluetoothManager& m) {
    m.persistent = true;
  });
}

// The live copy of a persistent singleton: the one a former load of the home scene made, which the
// copy made now gives way to at its creation, or the copy made now on the first load. Controls
// wired to it keep working after a return home.
template <class T>
T& Live(T& madeNow) {
  T* kept = T::Instance();
  return kept ? *kept : madeNow;
}

// The home page's managers: its popups, the connection popup and button, the calibration wizard and
// the page itself, which the section views follow.
void BuildHomePage(MainPageManager& page, BluetoothManager& bluetooth) {
  auto& popup = engine::CreateObject("Popup").AddComponent<BindablePopupManager>();
  auto& welcome = engine::CreateObject("Welcome popup").AddComponent<WelcomePopup>();
  auto& connection = engine::CreateObject("Connection popup").AddComponent<BluetoothPopup>();
  auto& button = engine::CreateObject("Connection button").AddComponent<BluetoothButton>();
  auto& calibration =
      engine::CreateObject("Calibration").AddComponent<CalibrationManager>([&popup](CalibrationManager& c) {
        c.fields.popupManager = &popup;
      });
  // The page was made with the profile services; its opening sequence reads these at start-up.
  page.fields.calibrationManager = &calibration;
  page.fields.popupManager = &popup;
  page.fields.bluetoothButton = &button;
  page.fields.welcomePopup = &welcome;
  // The real-time screen (its field camera), the mirroring, gesture-recording and dance scenes film the user.
  page.fields.needCameraSceneIndexes = {1, 2, 3, 5};

  engine::SceneObject* profiles = engine::CurrentWorld().FindObject("Profiles");
  auto* profileManager = profiles ? profiles->GetComponent<ProfileManager>() : nullptr;
  auto* creator = page.GetSceneObject().GetComponent<ProfileCreator>();
  if (!profileManager || !creator) {
    engine::Log::Error("The home page has no profile services; it is shown without its views.");
    return;
  }
  BuildHomeScreen(
      {page, Live(*profileManager), *creator, Live(bluetooth), connection, button, popup, welcome, calibration});
}

void BuildHome(const engine::Scene&) {
  // The app-wide manager that keeps the screen awake, kept across loads.
  engine::CreateObject("GameManager").AddComponent<GameManager>([](GameManager& m) { m.persistent = true; });
  BuildLocalization();
  MainPageManager& page = BuildProfileServices();
  BuildRobot();
  BuildHomePage(page, BuildConnection());
}

}  // namespace

engine::SceneList BuildSceneList() {
  engine::SceneList list;
  list.Add("Home", &BuildHome);
  // The feature scenes the home page opens by index; each is a page with its name and a way back
  // until its feature is built.
  for (const char* name : kFeatureScenes) {
    if (std::string_view(name) == "Boxing")
      list.Add(name, [](const engine::Scene&) { BuildBoxingScene(); });
    else if (std::string_view(name) == "Dance")
      list.Add(name, &BuildDanceScene);
    else if (std::string_view(name) == "Golf")
      list.Add(name, [](const engine::Scene&) { BuildGolfScene(); });
    else if (std::string_view(name) == "Basket")
      list.Add(name, [](const engine::Scene&) { BuildBasketScene(); });
    else if (std::string_view(name) == "Coding")
      list.Add(name, &BuildCodingScene);
    else
      list.Add(name, [name](const engine::Scene&) { BuildPlaceholderPage(name); });
  }
  // The memory variant of the coding screen, after the feature scenes so their indexes stay.
  list.Add(kCodingMemoScene, &BuildCodingScene);
  return list;
}

}  // namespace quor
