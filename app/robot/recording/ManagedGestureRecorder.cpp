#include "app/robot/recording/ManagedGestureRecorder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/storage/MediaFolder.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"

namespace quor {

namespace fs = std::filesystem;

namespace {

// The scene names (as the scene catalog lists them) whose recordings count towards progress.
constexpr const char* kRealTimeScene = "RealTime";
constexpr const char* kDanceScene = "Dance";

// How often, and how long apart, a finished video's file is looked for before it is reported anyway.
constexpr int kFileRetries = 5;
constexpr int kFileRetryMilliseconds = 200;

// The lock-out after an end or a discard, so that the hold that ended a recording cannot start the
// next one at once.
constexpr float kEndLockOutSeconds = 1.0f;

// Deletes a video that nobody wants; a file that is already gone is fine.
void DeleteVideo(const std::string& path) {
  if (path.empty()) return;
  std::error_code error;
  fs::remove(path, error);
  if (error)
    engine::Log::Warning("ManagedGestureRecorder: the video {} could not be deleted: {}", path, error.message());
}

// Videos of destroyed gesture recorders that are still being finished: a component that is gone
// cannot hear their end itself, and a file nobody wants must not be left behind, so each is deleted
// once the recorder reports its end. Kept in the runtime context, so that it ends with it.
class OrphanVideos {
 public:
  static void DeleteWhenEnded(platform::VideoRecorder& recorder, const std::string& path) {
    engine::RuntimeContext::Current().Store().Get<OrphanVideos>().Add(recorder, path);
  }

 private:
  struct Entry {
    std::string path;
    engine::ScopedConnection completed;
    engine::ScopedConnection failed;
  };

  void Add(platform::VideoRecorder& recorder, const std::string& path) {
    auto entry = std::make_unique<Entry>();
    entry->path = path;
    entry->completed = recorder.OnRecordingCompleted().Connect([this](const std::string& ended, int, int) {
      if (Forget(ended)) DeleteVideo(ended);
    });
    // A failed video is deleted by the recorder itself.
    entry->failed = recorder.OnRecordingFailed().Connect(
        [this](const std::string& ended, const std::string&) { (void)Forget(ended); });
    entries_.push_back(std::move(entry));
  }

  // Ends the subscriptions of this path's video (a raise that runs keeps its own copy of the list);
  // returns whether it was waited for.
  bool Forget(const std::string& path) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const std::unique_ptr<Entry>& e) { return e->path == path; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace

// Life-cycle.

void ManagedGestureRecorder::OnStart() {
  if (IQuorControl* control = Control()) {
    tPoseEnter_ = control->OnTPoseEnter().Connect([this] { IsInTPose(true); });
    tPoseExit_ = control->OnTPoseExit().Connect([this] { IsInTPose(false); });
  }
  // The recorder's files are handed to this component alone: it neither stores them in the gallery
  // nor shares them, so the completion is all there is to hear.
  if (platform::VideoRecorder* recorder = Recorder()) {
    completed_ = recorder->OnRecordingCompleted().Connect(
        [this](const std::string& path, int width, int height) { OnVideoCompleted(path, width, height); });
    failed_ = recorder->OnRecordingFailed().Connect(
        [this](const std::string& path, const std::string& error) { OnVideoFailed(path, error); });
  }
}

void ManagedGestureRecorder::OnUpdate() { RunHoldTimer(engine::Time::DeltaTime()); }

void ManagedGestureRecorder::OnDestroy() {
  tPoseEnter_.Disconnect();
  tPoseExit_.Disconnect();
  completed_.Disconnect();
  failed_.Disconnect();
  // Videos still running or being finished would outlive this component unheard: those that are
  // not wanted (or can no longer be reported) are stopped and deleted once they end.
  platform::VideoRecorder* recorder = Recorder();
  if (!recorder) return;
  for (const auto& take : takes_) {
    if (take->kept && take->stopped) continue;
    if (!take->stopped && recorder->IsRecording()) recorder->StopRecording();
    OrphanVideos::DeleteWhenEnded(*recorder, take->videoPath);
  }
  takes_.clear();
  current_.reset();
}

// The hold timer.

void ManagedGestureRecorder::RunHoldTimer(float deltaTime) {
  if (isRecording_) RecordingTime(recordingTime_ + deltaTime);
  if (startTimer_ > 0) {
    // The lock-out: the hold neither counts nor runs, whatever the user does.
    startTimer_ -= deltaTime;
    TPoseTimer(fields.startTPoseTime);
    IsTPoseTimerRunning(false);
    return;
  }
  if (isInTPose_) {
    notInTPoseTime_ = 0;
    if (tPoseTimer_ <= 0) return;
    TPoseTimer(tPoseTimer_ - deltaTime);
    // A countdown whose frame times add up to exactly its length ends on 0, which completes it too.
    if (tPoseTimer_ > 0) {
      IsTPoseTimerRunning(true);
      return;
    }
    IsTPoseTimerRunning(false);
    if (isRecording_) {
      EndRecording();
    } else {
      StartRecording();
    }
    return;
  }
  notInTPoseTime_ += deltaTime;
  // A T-pose lost for no longer than the tolerance only pauses the countdown.
  if (notInTPoseTime_ > fields.tPoseTimerTolerance) {
    TPoseTimer(fields.startTPoseTime);
    IsTPoseTimerRunning(false);
  }
}

void ManagedGestureRecorder::TPoseTimer(float value) {
  SetProperty(tPoseTimer_, value, "TPoseTimer");
  SetProperty(tPoseTimerInt_, static_cast<int>(std::ceil(value)), "TPoseTimerInt");
}

// Set-up and close.

void ManagedGestureRecorder::SetupRecorder() {
  // A set-up that is still waiting for pose tracking finishes for this call as well.
  if (settingUp_) return;
  SetupRecorderAsync(setupCancel_.Token()).Forget();
}

void ManagedGestureRecorder::SetupRecorder(platform::RecorderAudioMode audioMode) {
  if (platform::VideoRecorder* recorder = Recorder()) recorder->AudioMode(audioMode);
  SetupRecorder();
}

engine::Task<void> ManagedGestureRecorder::SetupRecorderAsync(engine::CancellationToken cancel) {
  if (platform::VideoRecorder* recorder = Recorder()) {
    if (const auto* folders = platform::Services::Find<platform::IAppFolders>()) {
      fs::path folder = folders->DataFolder();
      if (!fields.recordingsFolder.empty()) {
        if (MediaFolder::IsInsideDataFolder(fields.recordingsFolder)) {
          folder /= fields.recordingsFolder;
        } else {
          engine::Log::Error(
              "ManagedGestureRecorder: the recordings folder \"{}\" leaves the data folder; the data folder is used.",
              fields.recordingsFolder);
        }
      }
      recorder->MediaPathPrefix(folder);
    } else {
      engine::Log::Error("ManagedGestureRecorder: this platform has no data folder for the videos.");
    }
  }
  StartCamera();
  IQuorControl* control = Control();
  if (control && !control->IsRunning()) {
    settingUp_ = true;
    std::exception_ptr failure;
    try {
      // Its result is not looked at: a tracker that did not start shows as IsRunning false.
      (void)co_await control->StartAIAsync();
    } catch (...) {
      failure = std::current_exception();
    }
    if (cancel.IsCancellationRequested()) {
      // The recorder was closed meanwhile: the tracking that this set-up started is stopped again,
      // unless a newer set-up wants it.
      IQuorControl* now = QuorControlManager::FindControl();
      if (!failure && !settingUp_ && !isCameraRunning_ && now && now->IsRunning()) now->StopAI();
    } else {
      settingUp_ = false;
    }
    // A start that failed ends the set-up with its error (logged, as nobody awaits the set-up).
    if (failure) std::rethrow_exception(failure);
    if (cancel.IsCancellationRequested()) co_return;
  }
  RecordingTime(0);
  IsCameraRunning(true);
}

void ManagedGestureRecorder::CloseRecorder() {
  setupCancel_.Cancel();
  setupCancel_ = engine::CancellationTokenSource();
  settingUp_ = false;
  startCancel_.Cancel();
  startCancel_ = engine::CancellationTokenSource();
  if (starting_) {
    // A start waiting for its frame has filmed but not recorded anything yet.
    starting_ = false;
    StopVideo(false);
  }
  std::exception_ptr error;
  if (isRecording_) {
    try {
      DiscardRecording();
    } catch (...) {
      error = std::current_exception();
    }
  }
  // Camera and tracking are shut down even when the discard met an error, which is passed on after.
  try {
    IQuorControl* control = QuorControlManager::FindControl();
    if (control && control->IsRunning()) control->StopAI();
  } catch (...) {
    if (!error) error = std::current_exception();
  }
  StopCamera();
  IsCameraRunning(false);
  if (error) std::rethrow_exception(error);
}

// Recording.

void ManagedGestureRecorder::StartRecording() {
  if (fields.disableRecording) {
    // Mirror-only: the robot follows the user, nothing is filmed or stored.
    if (isRecording_) return;
    IQuorControl* control = Control();
    if (control && !control->IsMirroring()) control->StartMirroring();
    startTimer_ = fields.tPoseDisableTime;
    RecordingTime(0);
    IsRecording(true);
    return;
  }
  if (isRecording_ || starting_) return;
  StartRecordingAsync().Forget();
}

engine::Task<void> ManagedGestureRecorder::StartRecordingAsync() {
  platform::VideoRecorder* recorder = Recorder();
  if (!recorder) {
    engine::Log::Error("ManagedGestureRecorder: no video recorder; the recording does not start.");
    co_return;
  }
  std::string path;
  try {
    recorder->FrameRate(30);
    path = recorder->StartRecording();
  } catch (const std::exception& e) {
    engine::Log::Error("ManagedGestureRecorder: the video recording could not start: {}", e.what());
    co_return;
  }
  auto take = std::make_shared<Take>();
  take->videoPath = path;
  takes_.push_back(take);
  current_ = take;
  starting_ = true;
  const engine::CancellationToken cancel = startCancel_.Token();
  co_await engine::Task<>::NextFrame();
  // A close during the frame, or a video that failed meanwhile, has ended this start already.
  if (cancel.IsCancellationRequested() || current_ != take) co_return;
  starting_ = false;
  try {
    IQuorControl* control = QuorControlManager::FindControlFor("ManagedGestureRecorder");
    if (!control) throw engine::InvalidOperationException("No robot-control facade to record with.");
    // The facade takes a recording only while it mirrors, hence this order.
    if (!control->IsMirroring()) control->StartMirroring();
    if (!control->IsRecording()) control->StartRecording();
  } catch (const std::exception& e) {
    // Nothing may go on filming unseen: the video is stopped and deleted once it ends.
    StopVideo(false);
    engine::Log::Error("ManagedGestureRecorder: the recording could not start: {}", e.what());
    co_return;
  }
  startTimer_ = fields.tPoseDisableTime;
  RecordingTime(0);
  IsRecording(true);
  fields.OnRecordingStarted.Invoke();
}

void ManagedGestureRecorder::EndRecording() {
  if (!isRecording_) return;
  IQuorControl* control = Control();
  std::string actionId;
  if (control && control->IsRecording()) {
    try {
      actionId = control->StopRecording();
    } catch (...) {
      // Nothing was stored (a recording without samples): the take ends as a discard, so that
      // video and mirroring do not run on, and the facade's error is passed on.
      const std::exception_ptr error = std::current_exception();
      IsRecording(false);
      StopVideo(false);
      startTimer_ = kEndLockOutSeconds;
      const std::exception_ptr more = ReleaseFacade(control);
      (void)more;  // the first error is the one that explains the discard
      fields.OnRecordingDiscarded.Invoke();
      std::rethrow_exception(error);
    }
  }
  if (control && control->IsMirroring()) control->StopMirroring();
  if (control) control->SetRestPose(false);
  if (current_) current_->actionId = actionId;
  StopVideo(true);
  IsRecording(false);
  CountRecordedInScene();
  startTimer_ = kEndLockOutSeconds;
}

void ManagedGestureRecorder::DiscardRecording() {
  if (!isRecording_) return;
  IsRecording(false);
  StopVideo(false);
  startTimer_ = kEndLockOutSeconds;
  const std::exception_ptr error = ReleaseFacade(Control());
  fields.OnRecordingDiscarded.Invoke();
  if (error) std::rethrow_exception(error);
}

std::exception_ptr ManagedGestureRecorder::ReleaseFacade(IQuorControl* control) {
  if (!control) return nullptr;
  std::exception_ptr first;
  // Each step is tried on its own: a recording without samples stores nothing, but mirroring must
  // still stop and the robot still go to rest.
  auto attempt = [&first](auto&& step) {
    try {
      step();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  };
  attempt([control] {
    if (control->IsRecording()) control->DeleteUserAction(control->StopRecording());
  });
  attempt([control] {
    if (control->IsMirroring()) control->StopMirroring();
  });
  attempt([control] { control->SetRestPose(false); });
  return first;
}

void ManagedGestureRecorder::MirrorRobotArms() {
  IsMirroringArms(!isMirroringArms_);
  if (IQuorControl* control = Control()) control->MirrorMovement(!control->MirrorMovement());
}

void ManagedGestureRecorder::CountRecordedInScene() {
  const std::string scene = engine::SceneManager::GetActiveScene().name;
  if (scene == kRealTimeScene) {
    AchievementStringsFactory::SaveStringIncremental({"RealTime", "Recorded"});
  } else if (scene == kDanceScene) {
    AchievementStringsFactory::SaveStringIncremental({"Dance", "Recorded"});
  }
}

// Videos.

void ManagedGestureRecorder::StopVideo(bool kept) {
  std::shared_ptr<Take> take = std::move(current_);
  current_.reset();
  if (!take) return;
  take->kept = kept;
  if (!kept) take->actionId.clear();
  if (take->stopped) return;
  take->stopped = true;
  platform::VideoRecorder* recorder = Recorder();
  if (recorder && recorder->IsRecording()) recorder->StopRecording();
}

void ManagedGestureRecorder::OnVideoCompleted(const std::string& path, int width, int height) {
  std::shared_ptr<Take> take = FindTake(path);
  // A video this component did not start belongs to someone else.
  if (!take) return;
  ForgetTake(take);
  if (take == current_) {
    // The video was ended by someone else while the recording ran: it cannot be matched to a whole
    // recording, so the recording ends as if the video had failed.
    OnVideoLost(take, "the video ended while the recording ran");
    DeleteVideo(path);
    return;
  }
  if (!take->kept || take->actionId.empty()) {
    DeleteVideo(path);
    return;
  }
  ReportVideoAsync(RecordingResult{take->actionId, path, width, height}).Forget();
}

engine::Task<void> ManagedGestureRecorder::ReportVideoAsync(RecordingResult result) {
  co_await engine::Task<>::NextFrame();
  if (result.videoPath.empty()) co_return;
  // The recorder reports the file once it is closed; on a slow file system it may show a moment
  // later, and it is reported with its path in any case.
  std::error_code error;
  for (int retries = kFileRetries; !fs::exists(result.videoPath, error) && retries > 0; --retries)
    co_await engine::Task<>::Delay(kFileRetryMilliseconds);
  fields.OnRecordingEnded.Invoke(result);
}

void ManagedGestureRecorder::OnVideoFailed(const std::string& path, const std::string& error) {
  std::shared_ptr<Take> take = FindTake(path);
  if (!take) return;
  ForgetTake(take);
  engine::Log::Error("ManagedGestureRecorder: the video {} failed: {}", path, error);
  OnVideoLost(take, error);
}

void ManagedGestureRecorder::OnVideoLost(const std::shared_ptr<Take>& take, const std::string& why) {
  take->stopped = true;
  if (take == current_) {
    current_.reset();
    // A start still waiting for its frame sees its take gone and ends there.
    starting_ = false;
    if (!isRecording_) return;
    // The recording is over: without its video the user action is thrown away too.
    IsRecording(false);
    startTimer_ = kEndLockOutSeconds;
    if (const std::exception_ptr failure = ReleaseFacade(Control())) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        engine::Log::Error("ManagedGestureRecorder: ending the failed recording: {}", e.what());
      }
    }
    fields.OnRecordingDiscarded.Invoke();
    return;
  }
  if (!take->kept || take->actionId.empty()) return;
  // A kept recording whose video was lost while it was being finished: its action alone is of no
  // use to the screens waiting for both, so it is deleted and the wait ends as a discard.
  try {
    if (IQuorControl* control = Control()) control->DeleteUserAction(take->actionId);
  } catch (const std::exception& e) {
    engine::Log::Error("ManagedGestureRecorder: the action of the failed video {} could not be deleted: {}",
                       take->videoPath, e.what());
  }
  engine::Log::Warning("ManagedGestureRecorder: the recording {} was lost with its video ({}).", take->actionId, why);
  fields.OnRecordingDiscarded.Invoke();
}

std::shared_ptr<ManagedGestureRecorder::Take> ManagedGestureRecorder::FindTake(const std::string& path) const {
  if (path.empty()) return nullptr;
  for (const auto& take : takes_)
    if (take->videoPath == path) return take;
  return nullptr;
}

void ManagedGestureRecorder::ForgetTake(const std::shared_ptr<Take>& take) {
  takes_.erase(std::remove(takes_.begin(), takes_.end(), take), takes_.end());
}

// Services.

platform::VideoRecorder* ManagedGestureRecorder::Recorder() const {
  if (fields.videoRecorder) return fields.videoRecorder.get();
  return platform::Services::Find<platform::VideoRecorder>();
}

IQuorControl* ManagedGestureRecorder::Control() const {
  return QuorControlManager::FindControlFor("ManagedGestureRecorder");
}

void ManagedGestureRecorder::StartCamera() {
  if (CameraCapture* camera = fields.cameraManager.Get()) {
    camera->StartRunning();
  } else if (auto* platformCamera = platform::Services::Find<platform::ICameraCapture>()) {
    platformCamera->Play();
  } else {
    engine::Log::Error("ManagedGestureRecorder: this platform has no camera.");
  }
}

void ManagedGestureRecorder::StopCamera() {
  if (CameraCapture* camera = fields.cameraManager.Get()) {
    camera->StopRunning();
  } else if (auto* platformCamera = platform::Services::Find<platform::ICameraCapture>()) {
    platformCamera->Stop();
  }
}

void ManagedGestureRecorder::Describe(engine::PropertyTableBuilder<ManagedGestureRecorder>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsCameraRunning", &ManagedGestureRecorder::IsCameraRunning);
  table.Add("IsInTPose", &ManagedGestureRecorder::IsInTPose);
  table.Add("IsRecording", &ManagedGestureRecorder::IsRecording);
  table.Add("TPoseTimer", &ManagedGestureRecorder::TPoseTimer);
  table.Add("TPoseTimerInt", &ManagedGestureRecorder::TPoseTimerInt);
  table.Add("IsTPoseTimerRunning", &ManagedGestureRecorder::IsTPoseTimerRunning);
  table.Add("RecordingTime", &ManagedGestureRecorder::RecordingTime);
  table.Add("IsMirroringArms", &ManagedGestureRecorder::IsMirroringArms);
}

}  // namespace quor
