/*
 * Drives the home page: the section on view, the steps run when the page starts, and the change to
 * another scene. Section changes go through the CurrentSection setter, which also updates the
 * profile button and, on leaving Calibration, restores the robot's offsets; SetSection adds the
 * start of the wizard. At start a section requested by the previous scene is applied first, then
 * the stored profile is restored if that has not been done yet, then the welcome popup may open.
 * Scene changes meet in one coroutine, which holds the loaded scene back until the screen has
 * turned.
 */
#include "app/shell/home/MainPageManager.h"

#include <algorithm>
#include <exception>

#include "app/foundation/permissions/CameraPermissionManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/screen/GameManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/shell/calibration/CalibrationManager.h"
#include "app/shell/connection/BluetoothButton.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/home/WelcomePopup.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/SceneManager.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace {

// A type of its own, because the run's store is asked for its entries by type.
struct StartingSectionSlot {
  std::optional<MenuSections> value;
};

// Looked up on each call and not cached; callers must handle null.
IQuorControl* Control() { return QuorControlManager::FindControlFor("MainPageManager"); }

}  // namespace

std::optional<MenuSections>& MainPageManager::startingSectionOverride() {
  return engine::RuntimeContext::Current().Store().Get<StartingSectionSlot>().value;
}

// The cast is unchecked, so the source must be a MainPageManager. The section and loading state
// are not copied here.
void MainPageManager::CopyEditorFields(const engine::Component& source) {
  BindableSingleton::CopyEditorFields(source);
  fields = static_cast<const MainPageManager&>(source).fields;
}

void MainPageManager::CurrentSection(MenuSections value) {
  // Read before SetProperty overwrites it; otherwise the test for leaving Calibration below would
  // compare the new value with itself.
  const MenuSections previous = currentSection_;
  SetProperty(currentSection_, value, "CurrentSection");
  if (ProfileManager* profiles = ProfileManager::Instance())
    profiles->ShowProfileButton(value == MenuSections::Home || value == MenuSections::GamesSelection);
  // The wizard zeroes the offsets while the user sets the arms; whichever control leaves the
  // section, the robot goes back to its stored calibration.
  if (previous == MenuSections::Calibration && value != MenuSections::Calibration)
    CalibrationManager::SendCalibration();
}

// The section is set before the wizard's Setup runs. Entering Calibration while already there runs
// Setup again, since the test looks at the requested section and not at a change.
void MainPageManager::SetSection(MenuSections section) {
  CurrentSection(section);
  if (section != MenuSections::Calibration) return;
  if (CalibrationManager* calibration = fields.calibrationManager.Get()) {
    calibration->Setup(*this);
  } else {
    engine::Log::Error("MainPageManager: no calibration manager in the scene.");
  }
}

void MainPageManager::SetSection(int section) {
  // The upper bound is the last enumerator, so 0 to 5 pass while -1 and 6 are refused. A section
  // added after GamesSelection must also move this bound.
  if (section < 0 || section > static_cast<int>(MenuSections::GamesSelection)) {
    engine::Log::Warning("MainPageManager: there is no section {}.", section);
    return;
  }
  SetSection(static_cast<MenuSections>(section));
}

void MainPageManager::OnStart() {
  // The two flags are portrait and landscape, in that order. The turn is not awaited, so the rest
  // of the start runs on.
  GameManager::SetScreenOrientationAsync(false, true).Forget();
  if (std::optional<MenuSections>& requested = startingSectionOverride()) {
    // Copied out first because requested refers to the stored slot itself. The reset makes the
    // request count for one start only.
    const MenuSections section = *requested;
    requested.reset();
    SetSection(section);
  }
  ProfileManager* profiles = ProfileManager::Instance();
  // LoadScene sets Opened, so later starts of the home scene skip the restore and keep the
  // requested section. When it does run and no profile can be signed in, its Profile section
  // replaces the one applied above.
  if (profiles && !profiles->Opened()) LoadScene();
  // Home is the initial value of currentSection_, so without a request the setter may not have run
  // yet and the button must be shown here.
  if (currentSection_ == MenuSections::Home && profiles) profiles->ShowProfileButton(true);
  if (WelcomePopup::ShouldShowOnStartup()) {
    if (WelcomePopup* welcome = fields.welcomePopup.Get()) welcome->ShowPopupAsync().Forget();
  }
}

void MainPageManager::LoadScene() {
  ProfileManager* profiles = ProfileManager::Instance();
  if (!profiles) {
    engine::Log::Error("MainPageManager: no profile manager in the scene.");
    return;
  }
  platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  const std::string id = prefs ? prefs->GetString(ProfileManager::ProfileIdKey) : std::string();
  // Set only after LoadProfile returns, so a missing store, an empty id and a throwing load all
  // end in the Profile section below.
  bool loaded = false;
  if (!id.empty()) {
    try {
      profiles->LoadProfile(id);
      loaded = true;
      engine::Log::Info("Signed in the stored profile {}", id);
    } catch (const std::exception& e) {
      engine::Log::Warning("The stored profile {} cannot be signed in ({}); it is forgotten.", id, e.what());
      // prefs cannot be null here: a non-empty id can only have come from it. With the key gone,
      // the next run does not try the same id again.
      prefs->DeleteKey(ProfileManager::ProfileIdKey);
    }
  }
  if (!loaded) {
    engine::Log::Info("No profile is signed in.");
    CurrentSection(MenuSections::Profile);
  }
  // Reached whether or not a profile was signed in, so a user without one is not sent to the
  // Profile section at each return home.
  profiles->Opened(true);
}

void MainPageManager::ChangeScene(int sceneIndex) { ChangeSceneWithOrientation(sceneIndex, false, true); }
void MainPageManager::ChangeSceneToPortrait(int sceneIndex) { ChangeSceneWithOrientation(sceneIndex, true, false); }

void MainPageManager::ChangeSceneToGames(int index) {
  const BluetoothManager* bluetooth = BluetoothManager::Instance();
  // A missing Bluetooth manager counts as not connected and leads to the connection button.
  if (bluetooth && bluetooth->IsConnected()) {
    ChangeScene(index);
    return;
  }
  if (BluetoothButton* button = fields.bluetoothButton.Get()) {
    button->Clicked();
  } else {
    engine::Log::Error("MainPageManager: no connection button in the scene.");
  }
}

void MainPageManager::ChangeSceneWithOrientation(int sceneIndex, bool portrait, bool landscape) {
  ChangeSceneAsync(sceneIndex, portrait, landscape).Forget();
}

// Passes the guards, then loads the scene with its activation held. The checks before
// IsLoading(true) leave no state behind when they refuse, so the same request can be made again.
engine::Task<void> MainPageManager::ChangeSceneAsync(int sceneIndex, bool portrait, bool landscape) {
  // The popup guard comes before the camera gate and the loading guard after it: a request made
  // while the camera explanation is open is refused by the first, one made during a change by the last.
  if (BindablePopupManager* popup = fields.popupManager.Get(); popup && popup->IsShowing()) co_return;
  const auto& cameraScenes = fields.needCameraSceneIndexes;
  if (std::find(cameraScenes.begin(), cameraScenes.end(), sceneIndex) != cameraScenes.end() &&
      !CameraPermissionManager::Instance().HasCameraPermission()) {
    // The explanation is optional: without a popup manager the permission is requested straight
    // away.
    if (BindablePopupManager* popup = fields.popupManager.Get())
      co_await popup->ShowPopupAsync("popup.permissions.title", "popup.permissions.camera.text", "", "popup.button.ok",
                                     "");
    const PermissionResult result = co_await CameraPermissionManager::Instance().RequestCameraPermission();
    if (result != PermissionResult::SUCCESS) co_return;
  }
  // Tested after the awaits above, since another change may have begun while this one waited for
  // the user. Nothing suspends between this test and the set, so two requests cannot both pass.
  if (isLoading_) co_return;
  IsLoading(true);
  if (ProfileManager* profiles = ProfileManager::Instance()) profiles->ShowProfileButton(false);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneIndex);
  if (!load) co_return;  // an unknown scene, logged by the scene manager
  // The current scene stays up through the wait of 0.75 seconds and the turn; activating earlier
  // would show the new scene in the old orientation.
  load->AllowSceneActivation(false);
  co_await engine::WaitForSeconds(kLoadWaitSeconds);
  co_await GameManager::SetScreenOrientationAsync(portrait, landscape);
  load->AllowSceneActivation(true);
}

// Both offsets are taken from the angles before the rest pose is requested.
void MainPageManager::QuorCalibration() {
  IQuorControl* control = Control();
  if (!control) return;
  control->RightArmOffset(control->RightArmAngle());
  control->LeftArmOffset(control->LeftArmAngle());
  control->SetRestPose(true);
}

void MainPageManager::ResetQuorCalibration() {
  IQuorControl* control = Control();
  if (!control) return;
  control->RightArmOffset(0);
  control->LeftArmOffset(0);
  control->SetRestPose(true);
}

// The names must match those given to SetProperty, which announces changes under the same strings.
void MainPageManager::Describe(engine::PropertyTableBuilder<MainPageManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<MainPageManager>>();
  table.Add("CurrentSection", &MainPageManager::CurrentSection);
  table.Add("ShowInfo", &MainPageManager::ShowInfo);
  table.Add("IsLoading", &MainPageManager::IsLoading);
}

}  // namespace quor
