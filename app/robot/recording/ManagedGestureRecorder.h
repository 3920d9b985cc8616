#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/robot/RecordingResult.h"
#include "app/robot/camera/CameraCapture.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/EditorEvent.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "platform/video/VideoRecorder.h"

namespace quor {

class IQuorControl;

// Starts and ends the recording of a user action without a touch: holding a T-pose for
// `startTPoseTime` starts one (the robot mirrors the user, the facade records the movement and the
// video recorder films the user), holding it again ends it and reports the new action's id with its
// video. Buttons and wizards use the same start, end and discard as plain operations. Everything
// runs on the main thread.
//
// Each recording ("take") is kept apart from the others: its video's path, returned when the video
// starts, matches the recorder's completion to it, and its action id is taken when it stops, so a
// completion that arrives late can neither report another take's action nor delete a kept video.
class ManagedGestureRecorder : public Lumard::Binding::BindableComponentBase {
 public:
  // The same outcome type that the dance flow stores.
  using RecordingResult = quor::RecordingResult;

  struct Fields {
    float startTPoseTime = 3.0f;       // NOLINT(readability-identifier-naming)
    float tPoseTimerTolerance = 0.1f;  // NOLINT(readability-identifier-naming)
    float tPoseDisableTime = 5.0f;     // NOLINT(readability-identifier-naming)
    bool disableRecording = false;     // NOLINT(readability-identifier-naming)
    std::string recordingsFolder;      // NOLINT(readability-identifier-naming)
    // The recorder that films; null means the platform's video recorder.
    std::shared_ptr<platform::VideoRecorder> videoRecorder;  // NOLINT(readability-identifier-naming)
    // The scene's camera component; null means the platform's camera is used directly.
    engine::Ref<CameraCapture> cameraManager;  // NOLINT(readability-identifier-naming)
    engine::EditorEvent<> OnRecordingStarted;
    engine::EditorEvent<RecordingResult> OnRecordingEnded;
    engine::EditorEvent<> OnRecordingDiscarded;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ManagedGestureRecorder, fields)

  // Raised once a recording has started (not in the mirror-only mode).
  engine::EditorEvent<>& OnRecordingStarted() { return fields.OnRecordingStarted; }
  // Raised once a kept recording's video file is finished, with its action id, path and size.
  engine::EditorEvent<RecordingResult>& OnRecordingEnded() { return fields.OnRecordingEnded; }
  // Raised when a recording was thrown away (by a discard, a close, or a recording that failed).
  engine::EditorEvent<>& OnRecordingDiscarded() { return fields.OnRecordingDiscarded; }

  bool IsCameraRunning() const { return isCameraRunning_; }
  bool IsInTPose() const { return isInTPose_; }
  bool IsRecording() const { return isRecording_; }
  float TPoseTimer() const { return tPoseTimer_; }
  int TPoseTimerInt() const { return tPoseTimerInt_; }
  bool IsTPoseTimerRunning() const { return isTPoseTimerRunning_; }
  float RecordingTime() const { return recordingTime_; }
  bool IsMirroringArms() const { return isMirroringArms_; }

  // Switches the camera on and starts pose tracking when it is not running; returns at once, and
  // IsCameraRunning turns true once tracking has started.
  void SetupRecorder();
  // Sets the video recorder's sound source, then does SetupRecorder().
  void SetupRecorder(platform::RecorderAudioMode audioMode);
  // Discards a running recording, cancels a pending set-up or start and shuts camera and pose
  // tracking down; a facade error met on the way is passed on once all of it is done.
  void CloseRecorder();
  // Starts a recording (the video at once, the facade's mirroring and recording in the next frame);
  // nothing while one runs or is starting.
  void StartRecording();
  // Ends the running recording and keeps its user action; OnRecordingEnded follows once the video
  // file is finished. When the facade cannot store the action, the recording is discarded and the
  // facade's error is passed on. Nothing when no recording runs.
  void EndRecording();
  // Ends the running recording and throws its user action and video away; every step is done even
  // when the facade fails one, and the first facade error is passed on after. Nothing when no
  // recording runs.
  void DiscardRecording();
  // Swaps the robot's left and right for mirroring and for what is recorded next.
  void MirrorRobotArms();

  ENGINE_DESCRIBED(ManagedGestureRecorder)

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // One recording, from the start of its video until the recorder reported the video's end.
  struct Take {
    std::string videoPath;
    // The stored user action's id, set when a kept take stops; empty for a discarded take.
    std::string actionId;
    // Whether the take was ended so that its video is wanted.
    bool kept = false;
    // Whether the video recorder was told to stop this take's video.
    bool stopped = false;
  };

  void RunHoldTimer(float deltaTime);
  engine::Task<void> StartRecordingAsync();
  engine::Task<void> SetupRecorderAsync(engine::CancellationToken cancel);
  engine::Task<void> ReportVideoAsync(RecordingResult result);
  void OnVideoCompleted(const std::string& path, int width, int height);
  void OnVideoFailed(const std::string& path, const std::string& error);
  // Stops the current take's video, marking it kept or not; nothing when no video runs.
  void StopVideo(bool kept);
  // Ends the facade's side of a recording that is thrown away: its action deleted, mirroring
  // stopped, the robot at rest. Every step is tried; the first error is returned.
  static std::exception_ptr ReleaseFacade(IQuorControl* control);
  // Ends what is left of a take whose video ended without being asked to (failed or stopped by
  // someone else).
  void OnVideoLost(const std::shared_ptr<Take>& take, const std::string& why);
  void CountRecordedInScene();
  std::shared_ptr<Take> FindTake(const std::string& path) const;
  void ForgetTake(const std::shared_ptr<Take>& take);
  platform::VideoRecorder* Recorder() const;
  IQuorControl* Control() const;
  void StartCamera();
  void StopCamera();

  void IsCameraRunning(bool value) { SetProperty(isCameraRunning_, value, "IsCameraRunning"); }
  void IsInTPose(bool value) { SetProperty(isInTPose_, value, "IsInTPose"); }
  void IsRecording(bool value) { SetProperty(isRecording_, value, "IsRecording"); }
  void TPoseTimer(float value);
  void IsTPoseTimerRunning(bool value) { SetProperty(isTPoseTimerRunning_, value, "IsTPoseTimerRunning"); }
  void RecordingTime(float value) { SetProperty(recordingTime_, value, "RecordingTime"); }
  void IsMirroringArms(bool value) { SetProperty(isMirroringArms_, value, "IsMirroringArms"); }

  bool isCameraRunning_ = false;
  bool isInTPose_ = false;
  bool isRecording_ = false;
  float tPoseTimer_ = 0.0f;
  int tPoseTimerInt_ = 0;
  bool isTPoseTimerRunning_ = false;
  float recordingTime_ = 0.0f;
  bool isMirroringArms_ = false;

  float notInTPoseTime_ = 0.0f;
  float startTimer_ = 0.0f;
  // The take being recorded (null when none runs), and every take whose video has not ended yet.
  std::shared_ptr<Take> current_;
  std::vector<std::shared_ptr<Take>> takes_;
  // A start waiting for its next frame, and a set-up waiting for pose tracking.
  bool starting_ = false;
  bool settingUp_ = false;
  engine::CancellationTokenSource startCancel_;
  engine::CancellationTokenSource setupCancel_;
  // The subscriptions made at the start; each ends with the component.
  engine::ScopedConnection tPoseEnter_;
  engine::ScopedConnection tPoseExit_;
  engine::ScopedConnection completed_;
  engine::ScopedConnection failed_;
};

}  // namespace quor
