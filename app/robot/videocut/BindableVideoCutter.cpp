/*
 * Presents a video cutter as bindable properties and keeps a robot action in step with its clip.
 * Load subscribes to the cutter before handing it the clip, and the cutter's ready or error signal
 * then ends the loading state. OnUpdate copies the playback state into the properties, and the
 * IsPlaying setter stops the robot's simulation when playback ends. The cutter's selection
 * supplies the times for both playing and saving an action.
 */
#include "app/robot/videocut/BindableVideoCutter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/robot/control/QuorControlManager.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoCutterUIController.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"

namespace quor {

namespace {

// Empty text counts as blank too. The unsigned char parameter matters because std::isspace is
// undefined for negative values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// Null when either the UI controller or its cutter is missing, so callers check the result each
// time.
VideoCutterController* BindableVideoCutter::Cutter() const {
  VideoCutterUIController* ui = fields.videoCutterUIController.Get();
  return ui ? ui->fields.controller.Get() : nullptr;
}

void BindableVideoCutter::OnCreate() { Subscribe(); }

void BindableVideoCutter::OnDestroy() {
  readyConnection_ = {};
  errorConnection_ = {};
  subscribedTo_ = nullptr;
}

// Called on creation and again by every Load, since the cutter may not be there at first. The
// remembered cutter keeps a repeated call from connecting the handlers anew.
void BindableVideoCutter::Subscribe() {
  VideoCutterController* cutter = Cutter();
  if (!cutter || subscribedTo_.Get() == cutter) return;
  subscribedTo_ = cutter;
  readyConnection_ =
      cutter->VideoReady.Connect([this](VideoCutterController&, double) { engine::Forget(FinishLoading()); });
  errorConnection_ = cutter->VideoError.Connect([this](VideoCutterController&, const std::string& text) {
    // A clip that fails never becomes ready: the loading ends here, with the reason for the screen.
    LoadError(text);
    IsLoading(false);
  });
}

void BindableVideoCutter::OnUpdate() {
  VideoCutterController* cutter = Cutter();
  if (!cutter) return;
  IsPlaying(cutter->IsPlaying());
  Duration(static_cast<float>(cutter->ClippedDuration()));
  CurrentTime(static_cast<float>(cutter->ClippedCurrentTime()));
  IsEdited(cutter->startNormalized() > 0 || cutter->endNormalized() < 1);
}

// Runs on every update, so only a change gets past the first test. The change to false also covers
// a clip that ends by itself: the action is stopped with it if the robot is still simulating.
void BindableVideoCutter::IsPlaying(bool value) {
  if (value == isPlaying_) return;
  if (!value && hasQuorAction_) {
    IQuorControl* control = QuorControlManager::FindControl();
    if (control && control->IsSimulating()) control->StopAction();
  }
  SetProperty(isPlaying_, value, "IsPlaying");
}

void BindableVideoCutter::Mirrored(bool value) {
  if (value == mirrored_) return;
  // A running action was started with the old mirroring, so playback stops before the flag
  // changes.
  if (isPlaying_) Stop();
  SetProperty(mirrored_, value, "Mirrored");
}

void BindableVideoCutter::Load(const std::string& videoPath, const std::string& actionId) {
  // Must come before LoadClip, or a ready or error signal could be missed and IsLoading would stay
  // true.
  Subscribe();
  LoadError(std::string());
  IsLoading(true);
  SetQuorAction(actionId);
  if (IQuorControl* control = QuorControlManager::FindControlFor("BindableVideoCutter"))
    Mirrored(control->MirrorMovement());
  VideoCutterController* cutter = Cutter();
  if (!cutter) {
    LoadError("There is no video cutter to load the clip into.");
    IsLoading(false);
    return;
  }
  cutter->LoadClip(videoPath, false);
}

void BindableVideoCutter::Load(const RecordingResult& recordingResult) {
  Load(recordingResult.videoPath, recordingResult.actionId);
}

void BindableVideoCutter::SetQuorAction(const std::string& actionId) {
  quorActionId_ = actionId;
  HasQuorAction(!IsBlank(actionId));
}

void BindableVideoCutter::Play() { engine::Forget(PlayFromStart()); }

// The clip is rewound and started before the robot's action. The cutter is looked up again after
// each wait, because it may have gone while the coroutine was suspended.
engine::Task<void> BindableVideoCutter::PlayFromStart() {
  VideoCutterController* cutter = Cutter();
  if (!cutter) co_return;
  // Awaited tasks are named: GCC 12 destroys a temporary co_await operand twice.
  engine::Task<void> sought = cutter->SetClippedTime(0);
  co_await sought;
  cutter = Cutter();
  if (!cutter) co_return;
  engine::Task<void> played = cutter->Play();
  co_await played;
  cutter = Cutter();
  if (!cutter || !hasQuorAction_) co_return;
  if (IQuorControl* control = QuorControlManager::FindControlFor("BindableVideoCutter")) {
    const float duration = static_cast<float>(cutter->Duration());
    // The last time is what is cut off the end, not the end position: a 10 s clip selected from 2
    // to 8 passes 2 and 2.
    control->PlayAction(quorActionId_, cutter->startTime(), duration - cutter->endTime(), mirrored_);
  }
}

void BindableVideoCutter::Stop() {
  VideoCutterController* cutter = Cutter();
  if (!cutter) return;
  cutter->Pause();
  // Not awaited, so the rewind may still be under way when Stop returns.
  engine::Forget(cutter->SetClippedTime(0));
}

void BindableVideoCutter::PlayStop() {
  if (isPlaying_) {
    Stop();
  } else {
    Play();
  }
}

void BindableVideoCutter::Close() {
  Stop();
  if (VideoCutterController* cutter = Cutter()) cutter->CloseVideo();
}

void BindableVideoCutter::ResetVideo() {
  Stop();
  // 0 to 1 is the whole clip, the selection OnUpdate reports as not edited.
  if (VideoCutterController* cutter = Cutter()) cutter->SetSelection(0, 1);
  if (VideoCutterUIController* ui = fields.videoCutterUIController.Get()) ui->ResetScene();
}

void BindableVideoCutter::GetSaveActionParams(float& startTime, float& endTime, float offset) const {
  VideoCutterController* cutter = Cutter();
  startTime = cutter ? cutter->startTime() : 0.0f;
  endTime = cutter ? cutter->endTime() : 0.0f;
  // A zero offset skips the clamping. For a 10 s clip selected from 2 to 5, an offset of -3 is
  // limited to -2 and gives 0 to 3, while 7 is limited to 5 and gives 7 to 10.
  if (std::fabs(offset) > std::numeric_limits<float>::denorm_min()) {
    // The span keeps its length and stays inside the clip: back at most to 0, on at most to the end.
    const float duration = cutter ? static_cast<float>(cutter->Duration()) : 0.0f;
    offset = offset < 0 ? std::max(offset, -startTime) : std::min(offset, duration - endTime);
  }
  startTime += offset;
  endTime += offset;
}

// Here the end is passed as a position in the clip, unlike in PlayFromStart.
void BindableVideoCutter::SaveAction(const std::string& name, float offset) {
  float startTime = 0;
  float endTime = 0;
  GetSaveActionParams(startTime, endTime, offset);
  IQuorControl* control = QuorControlManager::FindControl();
  if (!control) throw engine::InvalidOperationException("There is no robot control to save the user action with.");
  control->SetUserActionParameters(quorActionId_, name, startTime, endTime, mirrored_);
}

// Started by the ready signal. IsLoading stays true until the time reel is generated and one more
// frame has passed; without a UI controller only the two frames are waited for.
engine::Task<void> BindableVideoCutter::FinishLoading() {
  engine::NextFrame first;
  co_await first;
  if (VideoCutterUIController* ui = fields.videoCutterUIController.Get()) {
    engine::Task<void> reel = ui->GenerateTimeReel();
    co_await reel;
  }
  engine::NextFrame second;
  co_await second;
  IsLoading(false);
}

void BindableVideoCutter::Describe(engine::PropertyTableBuilder<BindableVideoCutter>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsLoading", &BindableVideoCutter::IsLoading);
  table.Add("IsPlaying", &BindableVideoCutter::IsPlaying);
  table.Add("IsEdited", &BindableVideoCutter::IsEdited);
  table.Add("HasQuorAction", &BindableVideoCutter::HasQuorAction);
  table.Add("Duration", &BindableVideoCutter::Duration);
  table.Add("CurrentTime", &BindableVideoCutter::CurrentTime);
  table.Add("Mirrored", &BindableVideoCutter::Mirrored);
  table.Add("LoadError", &BindableVideoCutter::LoadError);
}

}  // namespace quor
