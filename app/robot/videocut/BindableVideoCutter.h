#pragma once

#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/robot/RecordingResult.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoCutterUIController.h"
#include "engine/async/Task.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Ref.h"

namespace quor {

class IQuorControl;

// The observable front of the video cutter for wizard screens: loads a recorded video with the user
// action recorded beside it, plays the selected part while the robot replays the same part of the
// action, keeps the mirror choice, and writes the trimmed bounds, a name and that choice back into
// the stored action. A clip that cannot be loaded ends the loading with its error in LoadError.
class BindableVideoCutter : public Lumard::Binding::BindableComponentBase {
 public:
  struct Fields {
    engine::Ref<VideoCutterUIController> videoCutterUIController;  // NOLINT(readability-identifier-naming)
  };
  Fields fields;
  ENGINE_COPY_FIELDS(BindableVideoCutter, fields)

  // A clip is being loaded and its time reel built.
  bool IsLoading() const { return isLoading_; }
  void IsLoading(bool value) { SetProperty(isLoading_, value, "IsLoading"); }
  // The cutter plays; becoming false stops the robot's replay of the attached action.
  bool IsPlaying() const { return isPlaying_; }
  void IsPlaying(bool value);
  // The selection is not the whole clip.
  bool IsEdited() const { return isEdited_; }
  void IsEdited(bool value) { SetProperty(isEdited_, value, "IsEdited"); }
  // A user action is attached to the loaded video.
  bool HasQuorAction() const { return hasQuorAction_; }
  void HasQuorAction(bool value) { SetProperty(hasQuorAction_, value, "HasQuorAction"); }
  // The selected span's length, in seconds.
  float Duration() const { return duration_; }
  void Duration(float value) { SetProperty(duration_, value, "Duration"); }
  // The position in the selected span, in seconds.
  float CurrentTime() const { return currentTime_; }
  void CurrentTime(float value) { SetProperty(currentTime_, value, "CurrentTime"); }
  // The robot's left and right are swapped when the action is played and saved; a change while
  // playing stops the video (and so the robot) first.
  bool Mirrored() const { return mirrored_; }
  void Mirrored(bool value);
  // The error text of the last clip that could not be loaded or played; empty after a new load.
  const std::string& LoadError() const { return loadError_; }
  void LoadError(const std::string& value) { SetProperty(loadError_, value, "LoadError"); }
  // The id of the attached user action (may be blank).
  const std::string& QuorActionId() const { return quorActionId_; }

  // Starts loading the video with the user action recorded beside it; the mirror choice starts as
  // the facade's.
  void Load(const std::string& videoPath, const std::string& actionId);
  // Load with the video and the action of a recording.
  void Load(const RecordingResult& recordingResult);
  // Attaches a user action; a blank id (empty or white space) attaches none.
  void SetQuorAction(const std::string& actionId);
  // Plays the selection from its start, with the robot replaying the same span of the action.
  void Play();
  // Pauses and goes back to the selection start.
  void Stop();
  // Stop while playing, Play otherwise.
  void PlayStop();
  // Stop, then the cutter counts its clip as not loaded.
  void Close();
  // Stop, the whole clip selected again and the controls reset.
  void ResetVideo();
  void ToggleMirrored() { Mirrored(!mirrored_); }
  // The selection's bounds in seconds of the clip, both shifted by `offset`, which is limited so
  // the span stays inside the clip.
  void GetSaveActionParams(float& startTime, float& endTime, float offset) const;
  // Writes the shifted bounds, the name and the mirror choice into the attached action through the
  // facade; the facade's refusal (a blank name, no such action) reaches the caller.
  void SaveAction(const std::string& name, float offset);

  ENGINE_DESCRIBED(BindableVideoCutter)

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  VideoCutterController* Cutter() const;
  // Follows the cutter's ready and error events (again when the scene gave a different cutter).
  void Subscribe();
  engine::Task<void> PlayFromStart();
  engine::Task<void> FinishLoading();

  bool isLoading_ = false;
  bool isPlaying_ = false;
  bool isEdited_ = false;
  bool hasQuorAction_ = false;
  float duration_ = 0;
  float currentTime_ = 0;
  bool mirrored_ = false;
  std::string loadError_;
  std::string quorActionId_;
  engine::Ref<VideoCutterController> subscribedTo_;
  engine::ScopedConnection readyConnection_;
  engine::ScopedConnection errorConnection_;
};

}  // namespace quor
