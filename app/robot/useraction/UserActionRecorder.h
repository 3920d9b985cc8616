#pragma once

#include <array>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/robot/useraction/UserAction.h"
#include "engine/scene/Ref.h"

namespace quor {

class AIcontroller;

// Takes the samples of a recording: on every tracking update of the pose driver on its object it
// moves its clock on and, while recording and tracking, appends one sample of each of the ten
// landmarks, stored crosswise (the Right lists hold the tracker's left-side landmarks), sharing the
// driver's vectors. Each recording holds only its own samples.
class UserActionRecorder : public Lumard::Binding::BindableSingleton<UserActionRecorder> {
 public:
  // Restarts the recording clock and starts sampling.
  void StartRecording();
  // Stops sampling and hands the samples to a new user action (new id, played part from the first to
  // the last sample), starting empty lists for the next recording. Throws InvalidOperationException
  // when no sample was taken; the recording still stops.
  UserAction StopRecording();

  // Whether samples are being taken.
  bool IsRecording() const { return _recording; }
  // Seconds since the recording started, as of the last tracking update: the samples' clock.
  float Timer() const { return timer_; }
  // The frame-clock time at which the recording started.
  float StartTime() const { return startTime_; }

  ENGINE_DESCRIBED(UserActionRecorder)

 protected:
  // Takes the pose driver of its object and watches its tracking updates.
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnTrackingUpdated();
  void NewLists();

  engine::Ref<AIcontroller> _aIcontroller;
  // In the order of the user action's lists: right and left hips, shoulders, elbows, wrists, 2D hips.
  std::array<UserAction::LandmarkListPtr, 10> lists_;
  bool _recording = false;
  float timer_ = 0;
  float startTime_ = 0;
};

}  // namespace quor
