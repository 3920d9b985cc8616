#include "app/robot/useraction/UserActionRecorder.h"

#include "app/robot/pose/AIcontroller.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace quor {

namespace {

float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

}  // namespace

void UserActionRecorder::OnStart() {
  _aIcontroller = engine::Ref<AIcontroller>(GetComponent<AIcontroller>());
  if (AIcontroller* driver = _aIcontroller.Get()) {
    driver->OnTrackingUpdated.Add(this, &UserActionRecorder::OnTrackingUpdated);
  } else {
    engine::Log::Warning("UserActionRecorder: no AIcontroller on \"{}\"; nothing can be recorded.", Name());
  }
  NewLists();
}

void UserActionRecorder::OnDestroy() {
  if (AIcontroller* driver = _aIcontroller.Get())
    driver->OnTrackingUpdated.Remove(this, &UserActionRecorder::OnTrackingUpdated);
  _aIcontroller = nullptr;
}

void UserActionRecorder::NewLists() {
  for (auto& list : lists_) list = std::make_shared<TimedLandmarkList>();
}

void UserActionRecorder::StartRecording() {
  if (!lists_[0]) NewLists();
  startTime_ = Now();
  timer_ = 0;
  _recording = true;
}

UserAction UserActionRecorder::StopRecording() {
  _recording = false;
  auto lists = lists_;
  NewLists();
  if (!lists[0] || lists[0]->empty())
    throw engine::InvalidOperationException("The recording received no samples; no user action was made.");
  return UserAction(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7], lists[8], lists[9]);
}

void UserActionRecorder::OnTrackingUpdated() {
  timer_ = Now() - startTime_;
  AIcontroller* driver = _aIcontroller.Get();
  if (!_recording || !driver || !driver->IsTracking()) return;
  // The ten lists stay of one length: a sample goes in only when every landmark is there.
  const auto samples = driver->UserActionSamples();
  if (!samples) return;
  // Crosswise: each Right list takes the tracker's left-side landmark and the reverse, which in the
  // driver's order (right, then left) is the neighbour of the same pair.
  for (std::size_t i = 0; i < lists_.size(); ++i) lists_[i]->emplace_back(*(*samples)[i ^ 1u], timer_);
}

void UserActionRecorder::Describe(engine::PropertyTableBuilder<UserActionRecorder>& table) {
  table.Base<Lumard::Binding::BindableSingleton<UserActionRecorder>>();
}

}  // namespace quor
