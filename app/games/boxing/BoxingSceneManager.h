#pragma once

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/boxing/BoxingSceneStatus.h"
#include "engine/async/Task.h"

namespace Morvane::Quor::Boxing {

// The frame around the boxing match: the scene status every boxing part reads, the flags of the
// ready, info and exit views, and the way back to the home scene.
class BoxingSceneManager : public Lumard::Binding::BindableSingleton<BoxingSceneManager> {
 public:
  BoxingSceneStatus CurrentBoxingSceneStatus() const { return status_; }
  void CurrentBoxingSceneStatus(BoxingSceneStatus value) { SetProperty(status_, value, "CurrentBoxingSceneStatus"); }
  bool ShowInfo() const { return showInfo_; }
  void ShowInfo(bool value) { SetProperty(showInfo_, value, "ShowInfo"); }
  bool ShowReadyPopup() const { return showReadyPopup_; }
  void ShowReadyPopup(bool value) { SetProperty(showReadyPopup_, value, "ShowReadyPopup"); }
  bool ShowExitPopup() const { return showExitPopup_; }
  void ShowExitPopup(bool value) { SetProperty(showExitPopup_, value, "ShowExitPopup"); }

  // Sets the scene status; the integer form is for scene controls and refuses numbers that name no
  // status with a warning.
  void SetCurrentBoxingSceneStatus(BoxingSceneStatus status) { CurrentBoxingSceneStatus(status); }
  void SetCurrentBoxingSceneStatus(int status);
  // Scene controls: show or hide the info view and the ready view.
  void SetShowInfo(bool flag) { ShowInfo(flag); }
  void SetShowReadyPopup(bool flag) { ShowReadyPopup(flag); }

  // The exit view's answer: closes the view and, when confirmed, goes home.
  void ConfirmGoHome(bool confirmed);
  // Returns to the home scene: status None, the home scene loads with its activation held, and it
  // activates 0.5 s of engine time later. No home section is named and the screen does not turn.
  engine::Task<void> GoHome();

  ENGINE_DESCRIBED(BoxingSceneManager)

 protected:
  // Start-up opens the ready view.
  void OnStart() override;

 private:
  BoxingSceneStatus status_ = BoxingSceneStatus::None;
  bool showInfo_ = false;
  bool showReadyPopup_ = false;
  bool showExitPopup_ = false;
  bool leaving_ = false;
};

}  // namespace Morvane::Quor::Boxing
