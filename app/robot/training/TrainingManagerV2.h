#pragma once

#include <optional>
#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/robot/RecordingResult.h"
#include "app/robot/training/TrainingActionsList.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/values/EnumInfo.h"
#include "engine/values/PropertyTable.h"

namespace quor {

class ManagedGestureRecorder;
class BindableVideoCutter;

// The training scene's wizard: the user records a movement with the gesture recorder, trims it
// against its video in the video cutter, names it, and it is saved as a user action. Screens bind to
// the current step. The scene's videos live in their own folder, which is emptied when the scene
// starts and when it is left.
class TrainingManagerV2 : public Lumard::Binding::BindableComponentBase {
 public:
  enum class TrainingStep { Intro = 0, RecordAction = 1, CutAction = 2, SetName = 3, End = 4, Exiting = 5 };

  // The real seconds between starting the home scene's load and turning the screen.
  static constexpr float kLeaveWaitSeconds = 0.5f;

  struct Fields {
    std::string videoTempFolder = "Training";  // sub-folder of the data folder for this scene's videos
    engine::Ref<ManagedGestureRecorder> gestureRecorder;
    engine::Ref<BindableVideoCutter> videoCutter;
    engine::Ref<TrainingActionsList> actionsList;
    engine::Ref<BindablePopupManager> popupManager;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(TrainingManagerV2, fields)

  TrainingStep CurrentStep() const { return currentStep_; }
  // The screen's loading flag; the wizard itself never sets it.
  bool IsLoading() const { return isLoading_; }
  void IsLoading(bool value) { SetProperty(isLoading_, value, "IsLoading"); }
  // The name as typed in the name field.
  const std::string& ActionName() const { return actionName_; }
  void ActionName(const std::string& value) { SetProperty(actionName_, value, "ActionName"); }
  // Whether the T-pose hint shows; the screen toggles it.
  bool IsTPosePopupShowing() const { return isTPosePopupShowing_; }
  void IsTPosePopupShowing(bool value) { SetProperty(isTPosePopupShowing_, value, "IsTPosePopupShowing"); }
  // ActionName without white space at its ends and with every run of spaces made one space.
  std::string NormalizedActionName() const { return NormalizeName(actionName_); }

  // The recording made in this run of the wizard, once its video was reported.
  const std::optional<RecordingResult>& RecordingResultOfRun() const { return _recordingResult; }
  // The trimmed bounds and mirror choice taken when the cut step was left.
  float CutStartTime() const { return cutStartTime; }
  float CutEndTime() const { return cutEndTime; }
  bool CutMirrored() const { return cutMirrored; }

  // Moves the wizard on: from Intro to the recording; on the recording step it ends the running
  // recording (the step moves on once its video is reported); from the cut it takes the bounds and
  // the mirror choice and rests the robot; on SetName it saves the named action (a blank name shows a
  // hint and the wizard stays); from End it leaves the scene.
  void GoNext();
  // Moves the wizard back, after a confirmation on the cut step; closes the actions panel instead
  // while it is open, and does nothing while a popup shows. Returns at once.
  void GoBack();
  // Leaves the current step, makes `step` current and sets it up.
  void SetStep(TrainingStep step);
  // Asks whether to start the cut over; on yes the whole clip is selected again, stopped. Returns at once.
  void ResetCutAction();
  // Shows the information popup without waiting for its answer.
  void OpenInfo();
  // Deletes the files directly in the scene's video folder (sub-folders stay).
  void EmptyTempFolder();

  // The text with white space cut from both ends and every run of spaces reduced to one.
  static std::string NormalizeName(const std::string& text);

  ENGINE_DESCRIBED(TrainingManagerV2)

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Task<void> StartAsync();
  engine::Task<void> GoBackAsync();
  engine::Task<void> ResetCutActionAsync();
  engine::Task<void> LeaveSceneAsync();
  void OnRecordingEnded(RecordingResult result);
  void OnRecordingStarted();
  // Follows the cutter's error text: a clip that failed to load is reported in a popup.
  void OnCutterPropertyChanged(Lumard::Binding::IBindingNotify* sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e);
  // Saves the named action; a blank name is refused with a popup and the wizard stays.
  void SaveNamedAction();
  // Shows an information popup with the wizard's header and an OK button, without waiting.
  void ShowInformation(const std::string& text);

  TrainingStep currentStep_ = TrainingStep::Intro;
  bool isLoading_ = false;
  std::string actionName_;
  bool isTPosePopupShowing_ = true;
  // NOLINTBEGIN(readability-identifier-naming): the wizard's state keeps the system's names.
  std::optional<RecordingResult> _recordingResult;
  float cutStartTime = 0;
  float cutEndTime = 0;
  bool cutMirrored = false;
  // NOLINTEND(readability-identifier-naming)
  // The recorder and cutter subscribed to at start, so that the same ones are unsubscribed.
  engine::Ref<ManagedGestureRecorder> subscribedRecorder_;
  engine::Ref<BindableVideoCutter> subscribedCutter_;
};

ENGINE_ENUM_NAMES(TrainingManagerV2::TrainingStep, "Intro", "RecordAction", "CutAction", "SetName", "End", "Exiting")

}  // namespace quor
