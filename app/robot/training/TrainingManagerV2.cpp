/*
 * Leads the user through a wizard that records a gesture, cuts its video, names it and saves it
 * through the facade. GoNext and GoBack choose the step, and SetStep makes the change: it closes
 * the tool of the step being left, then prepares that of the new one. The recorder's end event
 * also drives GoNext. _recordingResult carries the recording from the record step to cutting and
 * naming, joined by the cut times and mirroring that are read when cutting ends.
 */
#include "app/robot/training/TrainingManagerV2.h"

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/screen/GameManager.h"
#include "app/foundation/storage/MediaFolder.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/recording/ManagedGestureRecorder.h"
#include "app/robot/videocut/BindableVideoCutter.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Utf8Codec.h"
#include "engine/text/WhiteSpace.h"

namespace quor {

namespace {

constexpr const char* kOwner = "TrainingManagerV2";
// The home scene, where the wizard returns.
constexpr int kHomeScene = 0;

}  // namespace

std::string TrainingManagerV2::NormalizeName(const std::string& text) {
  // White space at the ends as .NET trims it (any Unicode white space); inside, only runs of plain
  // spaces are joined, as the name field's users type them.
  size_t begin = text.size();
  // A begin equal to text.size() means that no visible character was found yet. For "  wave   hand
  // " the loop leaves begin at 2 and end at 13, and the result is "wave hand". Blank text leaves
  // end at 0 and returns an empty name.
  size_t end = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    uint32_t codePoint = 0;
    // Next moves pos forward, which is why the loop has no step of its own. Bytes that do not
    // decode count as visible and stay in the name.
    const bool valid = engine::Utf8Codec::Next(text, pos, codePoint);
    if (valid && engine::WhiteSpace::IsWhiteSpace(codePoint)) continue;
    if (begin == text.size()) begin = at;
    end = pos;
  }
  if (begin >= end) return {};
  std::string out;
  out.reserve(end - begin);
  // Working byte by byte is enough here: in UTF-8 the byte of a plain space never occurs inside a
  // longer character.
  for (size_t i = begin; i < end; ++i)
    if (text[i] != ' ' || out.empty() || out.back() != ' ') out += text[i];
  return out;
}

void TrainingManagerV2::OnStart() { engine::Forget(StartAsync()); }

engine::Task<void> TrainingManagerV2::StartAsync() {
  EmptyTempFolder();
  co_await engine::NextFrame();
  SetStep(TrainingStep::Intro);
  // Kept apart from the field so that OnDestroy removes the listeners from the very object they
  // were added to, even if the field has changed since.
  subscribedRecorder_ = fields.gestureRecorder;
  if (ManagedGestureRecorder* recorder = subscribedRecorder_.Get()) {
    recorder->OnRecordingEnded().AddListener(this, &TrainingManagerV2::OnRecordingEnded);
    recorder->OnRecordingStarted().AddListener(this, &TrainingManagerV2::OnRecordingStarted);
  }
  subscribedCutter_ = fields.videoCutter;
  if (BindableVideoCutter* cutter = subscribedCutter_.Get())
    cutter->PropertyChanged.Add(this, &TrainingManagerV2::OnCutterPropertyChanged);
}

void TrainingManagerV2::OnDestroy() {
  if (ManagedGestureRecorder* recorder = subscribedRecorder_.Get()) {
    recorder->OnRecordingEnded().RemoveListener(this, &TrainingManagerV2::OnRecordingEnded);
    recorder->OnRecordingStarted().RemoveListener(this, &TrainingManagerV2::OnRecordingStarted);
  }
  if (BindableVideoCutter* cutter = subscribedCutter_.Get())
    cutter->PropertyChanged.Remove(this, &TrainingManagerV2::OnCutterPropertyChanged);
}

void TrainingManagerV2::SetStep(TrainingStep step) {
  ManagedGestureRecorder* recorder = fields.gestureRecorder.Get();
  BindableVideoCutter* cutter = fields.videoCutter.Get();
  // Leaving comes first and goes by the old step, so it has to stay above the SetProperty call.
  if (currentStep_ == TrainingStep::CutAction) {
    if (cutter) cutter->Close();
    // Leaving the cut step in either direction clears the name, so the naming step starts with an
    // empty one.
    ActionName("");
  } else if (currentStep_ == TrainingStep::RecordAction && recorder) {
    // Runs on the way forward to cutting too; _recordingResult is already stored by then and is
    // not touched here.
    recorder->DiscardRecording();
    recorder->CloseRecorder();
  }
  SetProperty(currentStep_, step, "CurrentStep");
  if (step == TrainingStep::CutAction) {
    if (!cutter) {
      engine::Log::Error("TrainingManagerV2 on '{}' has no video cutter; the recording cannot be cut.",
                         GetSceneObject().Name());
    } else if (_recordingResult) {
      // Coming back from SetName loads the same recording again, since only entering the record
      // step drops it.
      cutter->Load(*_recordingResult);
    }
  } else if (step == TrainingStep::RecordAction) {
    if (recorder) {
      // Handed over before SetupRecorder, so that the set-up already finds this folder.
      recorder->fields.recordingsFolder = fields.videoTempFolder;
      recorder->SetupRecorder();
    }
    // With no result left, the next GoNext ends a recording instead of moving on to cutting with
    // the old one.
    _recordingResult.reset();
  }
}

void TrainingManagerV2::GoNext() {
  switch (currentStep_) {
    case TrainingStep::Intro: SetStep(TrainingStep::RecordAction); break;
    case TrainingStep::RecordAction:
      // The step moves on when the recorder reports the finished video.
      if (!_recordingResult) {
        if (ManagedGestureRecorder* recorder = fields.gestureRecorder.Get()) recorder->EndRecording();
      } else {
        // Reached on the second pass, when OnRecordingEnded has stored the result and called
        // GoNext again.
        SetStep(TrainingStep::CutAction);
      }
      break;
    case TrainingStep::CutAction:
      if (BindableVideoCutter* cutter = fields.videoCutter.Get()) {
        // Read before SetStep, which closes the cutter on leaving this step.
        cutter->GetSaveActionParams(cutStartTime, cutEndTime, 0);
        cutMirrored = cutter->Mirrored();
      }
      if (IQuorControl* control = QuorControlManager::FindControlFor(kOwner)) control->SetRestPose(false);
      SetStep(TrainingStep::SetName);
      break;
    case TrainingStep::SetName: SaveNamedAction(); break;
    case TrainingStep::End: engine::Forget(LeaveSceneAsync()); break;
    case TrainingStep::Exiting: break;
  }
}

void TrainingManagerV2::SaveNamedAction() {
  const std::string name = NormalizedActionName();
  // The facade refuses a blank name with an error; the user gets a hint instead and stays here.
  if (name.empty()) {
    ShowInformation("popup.training.name.empty");
    return;
  }
  if (!_recordingResult) {
    engine::Log::Error("TrainingManagerV2 has no recording to name; the wizard stays on SetName.");
    return;
  }
  IQuorControl* control = QuorControlManager::FindControlFor(kOwner);
  if (!control) return;
  // The action id comes from the recording, while the times and the mirroring are those kept when
  // the cut step ended.
  control->SetUserActionParameters(_recordingResult->actionId, name, cutStartTime, cutEndTime, cutMirrored);
  AchievementStringsFactory::SaveStringIncremental({"Training", "Saved"});
  SetStep(TrainingStep::End);
}

void TrainingManagerV2::OnRecordingEnded(RecordingResult result) {
  // An end reported after the user left the record step is dropped, so it can neither replace the
  // result nor push the wizard on.
  if (currentStep_ != TrainingStep::RecordAction) return;
  // Stored before GoNext, which would otherwise ask the recorder to end once more.
  _recordingResult = std::move(result);
  AchievementStringsFactory::SaveStringIncremental({"Training", "Recorded"});
  GoNext();
}

void TrainingManagerV2::OnRecordingStarted() {}

void TrainingManagerV2::GoBack() { engine::Forget(GoBackAsync()); }

engine::Task<void> TrainingManagerV2::GoBackAsync() {
  BindablePopupManager* popup = fields.popupManager.Get();
  // Back closes one layer at a time: an open popup swallows the press, an open actions list is
  // closed, and only then does the wizard itself move.
  if (popup && popup->IsShowing()) co_return;
  if (TrainingActionsList* list = fields.actionsList.Get(); list && list->ShowActionsList()) {
    list->ShowActionsList(false);
    co_return;
  }
  if (currentStep_ == TrainingStep::CutAction) {
    if (!popup) co_return;
    const bool confirmed =
        co_await popup->ShowPopupAsync("popup.training.back.title", "popup.training.back.text1",
                                       "popup.training.back.text2", "popup.button.yes", "popup.button.no");
    // The wizard may have moved on while the question was open; the answer was for the cut step.
    if (!confirmed || currentStep_ != TrainingStep::CutAction) co_return;
    if (IQuorControl* control = QuorControlManager::FindControlFor(kOwner)) control->SetRestPose(false);
  }
  if (currentStep_ == TrainingStep::Intro || currentStep_ == TrainingStep::End) {
    co_await LeaveSceneAsync();
  } else if (currentStep_ != TrainingStep::Exiting) {
    // Needs the step values to follow the wizard's order without gaps, so that one less than
    // SetName is CutAction. Intro, End and Exiting never get here.
    SetStep(static_cast<TrainingStep>(static_cast<int>(currentStep_) - 1));
  }
}

engine::Task<void> TrainingManagerV2::LeaveSceneAsync() {
  EmptyTempFolder();
  // In Exiting both GoNext and GoBack do nothing, so another press cannot start a second load.
  SetStep(TrainingStep::Exiting);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(kHomeScene);
  if (!load) co_return;
  // Holds the loaded scene back until the wait and the turn of the screen are over; the last line
  // lets it in.
  load->AllowSceneActivation(false);
  co_await engine::WaitForSeconds(kLeaveWaitSeconds);
  co_await GameManager::SetScreenOrientationAsync(false, true);
  if (IQuorControl* control = QuorControlManager::FindControlFor(kOwner)) control->SetRestPose(true);
  load->AllowSceneActivation(true);
}

void TrainingManagerV2::EmptyTempFolder() { MediaFolder::DeleteFiles(fields.videoTempFolder, "training"); }

void TrainingManagerV2::ResetCutAction() { engine::Forget(ResetCutActionAsync()); }

engine::Task<void> TrainingManagerV2::ResetCutActionAsync() {
  BindablePopupManager* popup = fields.popupManager.Get();
  if (!popup) co_return;
  const bool confirmed = co_await popup->ShowPopupAsync("popup.training.cancel.title", "popup.training.cancel.text", "",
                                                        "popup.button.yes", "popup.button.no");
  // Only a yes resets the video; the cutter is looked up after the answer, not held across the
  // wait.
  if (!confirmed) co_return;
  if (BindableVideoCutter* cutter = fields.videoCutter.Get()) cutter->ResetVideo();
}

void TrainingManagerV2::OpenInfo() { ShowInformation("popup.training.info.text"); }

void TrainingManagerV2::ShowInformation(const std::string& text) {
  if (BindablePopupManager* popup = fields.popupManager.Get())
    engine::Forget(popup->ShowPopupAsync("training.title", "", text, "popup.button.ok", ""));
}

void TrainingManagerV2::OnCutterPropertyChanged(Lumard::Binding::IBindingNotify* sender,
                                                const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  // Load errors matter only while cutting; a change that arrives in another step opens no popup.
  if (e.PropertyName != "LoadError" || currentStep_ != TrainingStep::CutAction) return;
  const auto text = e.NewValue.TryAs<std::string>();
  // An empty text is no error to show, so a LoadError that becomes empty stays silent.
  if (text && !text->empty()) ShowInformation(*text);
}

void TrainingManagerV2::Describe(engine::PropertyTableBuilder<TrainingManagerV2>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("CurrentStep", &TrainingManagerV2::CurrentStep);
  table.Add("IsLoading", [](const TrainingManagerV2& m) { return m.IsLoading(); });
  table.Add("ActionName", [](const TrainingManagerV2& m) { return m.ActionName(); });
  table.Add("IsTPosePopupShowing", [](const TrainingManagerV2& m) { return m.IsTPosePopupShowing(); });
}

}  // namespace quor
