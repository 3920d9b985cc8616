#pragma once

#include <optional>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/shell/home/MenuSections.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"

namespace quor {

class BluetoothButton;
class CalibrationManager;
class WelcomePopup;

// The home page's manager: the section shown, the opening sequence (the section a returning scene
// asked for, the restore of the last profile, the welcome popup) and the guarded change to a
// feature scene by its index in the scene list.
class MainPageManager : public Lumard::Binding::BindableSingleton<MainPageManager> {
 public:
  struct Fields {
    engine::Ref<CalibrationManager> calibrationManager;  // started when Calibration is entered
    engine::Ref<BindablePopupManager> popupManager;      // the camera explanation; blocks changes while open
    engine::Ref<BluetoothButton> bluetoothButton;        // opens the connection popup from the games entry
    std::vector<int> needCameraSceneIndexes;             // scenes that use the camera
    engine::Ref<WelcomePopup> welcomePopup;              // shown at start when due
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override;

  // Seconds the held load of a feature scene waits before the screen turns.
  static constexpr float kLoadWaitSeconds = 0.75f;

  // The section the next start of the home scene opens, written by a scene just before it returns
  // home; emptied when applied. Kept with the run.
  static std::optional<MenuSections>& startingSectionOverride();

  MenuSections CurrentSection() const { return currentSection_; }
  // Sets the section; the profile button shows on Home and GamesSelection only (written on every
  // set). Leaving Calibration puts the stored calibration back on the robot.
  void CurrentSection(MenuSections value);
  bool ShowInfo() const { return showInfo_; }
  void ShowInfo(bool value) { SetProperty(showInfo_, value, "ShowInfo"); }
  bool IsLoading() const { return isLoading_; }

  // Shows a section; entering Calibration starts the calibration wizard each time.
  void SetSection(MenuSections section);
  // The same for controls that pass the section as its number; other numbers are refused with a warning.
  void SetSection(int section);
  // Opens the scene in landscape.
  void ChangeScene(int sceneIndex);
  // Opens the scene in portrait.
  void ChangeSceneToPortrait(int sceneIndex);
  // Opens the game scene while the robot is connected; otherwise opens the connection popup.
  void ChangeSceneToGames(int index);
  // The guarded scene change; returns at once, the change runs on by itself.
  void ChangeSceneWithOrientation(int sceneIndex, bool portrait, bool landscape);
  // Restores the last signed-in profile from "ProfileId", or opens the Profile section; a stored id
  // that cannot be signed in is deleted with a warning.
  void LoadScene();
  // The arms' current angles become their offsets, then the rest pose with the LED off.
  void QuorCalibration();
  // Zero arm offsets, then the rest pose with the LED off.
  void ResetQuorCalibration();

  ENGINE_DESCRIBED(MainPageManager)

 protected:
  // The opening sequence runs before the home scene's first update.
  void OnStart() override;

 private:
  engine::Task<void> ChangeSceneAsync(int sceneIndex, bool portrait, bool landscape);
  void IsLoading(bool value) { SetProperty(isLoading_, value, "IsLoading"); }

  MenuSections currentSection_ = MenuSections::Home;
  bool showInfo_ = false;
  bool isLoading_ = false;
};

}  // namespace quor
