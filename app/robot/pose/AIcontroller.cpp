/*
 * Runs a pose-tracking session and turns its landmark lists into time-stamped samples and events.
 * StartAI hands out the task of one RunStart, which polls until an image source, the pose graph
 * and the solution are up, and only then sets playing_. From then on OnUpdate samples each new
 * image and world list, raises OnTrackingUpdated and tests the image samples for a T-pose.
 * UserActionSamples gives access to the latest samples, and StopAI ends the session.
 */
#include "app/robot/pose/AIcontroller.h"

#include <cmath>

#include "app/robot/camera/ImageSourceProvider.h"
#include "app/robot/control/AIStatusException.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"

namespace quor {

namespace {

IQuorControl* Facade() {
  auto* manager = QuorControlManager::Instance();
  return manager ? manager->QuorControl() : nullptr;
}

}  // namespace

void AIcontroller::OnStart() {
  if (IQuorControl* facade = Facade()) {
    facade->SetAIControllerEvents();
  } else {
    engine::Log::Warning("AIcontroller: no robot-control facade in the scene; its pose events are not forwarded.");
  }
  solution_ = GetComponent<PoseTrackingSolution>();
  graph_ = GetComponent<PoseTrackingGraph>();
  isReady_ = true;
}

void AIcontroller::OnDestroy() {
  if (IQuorControl* facade = Facade()) facade->DeleteAIControllerEvents();
}

engine::Task<bool> AIcontroller::StartAI() {
  if (playing_) {
    // The refusal comes back as a failed task instead of a direct throw, so the caller meets it
    // where it awaits the start.
    engine::TaskCompletionSource<bool> refused;
    refused.TrySetException(
        std::make_exception_ptr(AIStatusException("Tried to start AI session while already in progress")));
    return refused.Task();
  }
  // A start asked for while another one still waits joins it: the pipeline plays once and
  // OnAIReady is raised once.
  if (pendingStart_.Valid() && !pendingStart_.IsCompleted()) return pendingStart_;
  pendingStart_ = RunStart();
  return pendingStart_;
}

engine::Task<bool> AIcontroller::RunStart() {
  const engine::Clock& clock = engine::RuntimeContext::Current().GetClock();
  // One start time serves both waits below, so the limit covers the whole start and not each wait.
  const double began = clock.Now();
  const auto timedOut = [&clock, began] { return clock.Now() - began >= kStartTimeoutSeconds; };
  const auto timeout = [this](const char* waitingFor) {
    if (auto* solution = solution_.Get()) solution->Stop();
    return engine::TimeoutException(std::string("Pose tracking did not start within 10 s: ") + waitingFor);
  };

  // isReady_ is set at the end of OnStart, after the solution and the graph were looked up, so the
  // two are not read too early.
  while (!(isReady_ && ImageSourceProvider::Ready())) {
    if (timedOut()) throw timeout("no image source was selected");
    co_await engine::Task<>::Delay(100);
  }
  co_await engine::Task<>::Delay(100);
  PoseTrackingSolution* solution = solution_.Get();
  if (!solution || !graph_)
    throw engine::InvalidOperationException(
        "AIcontroller needs PoseTrackingSolution and "
        "PoseTrackingGraph on its object");
  solution->Play();
  engine::Log::Info("AI starting");
  while (true) {
    solution = solution_.Get();
    PoseTrackingGraph* graph = graph_.Get();
    if (!solution || !graph) throw engine::InvalidOperationException("The pose pipeline was destroyed while starting");
    if (solution->GetState() == PoseTrackingSolution::State::Failed) {
      std::exception_ptr error = solution->StartError();
      solution->Stop();
      std::rethrow_exception(error);
    }
    if (graph->Ready() && solution->GetState() == PoseTrackingSolution::State::Running) break;
    if (timedOut()) throw timeout("the camera or the pose graph did not come up");
    co_await engine::Task<>::Delay(100);
  }
  // Sample stamps count from here. playing_ is set before the event, so a handler can already call
  // StopAI without being refused.
  timer_ = 0;
  playing_ = true;
  OnAIReady.Raise();
  engine::Log::Info("AI started");
  co_return true;
}

void AIcontroller::StopAI() {
  if (!playing_) throw AIStatusException("Tried to stop AI session when already not in progress");
  if (auto* solution = solution_.Get()) solution->Stop();
  inTPose_ = false;
  OnTPoseExit.Raise();
  playing_ = false;
  engine::Log::Info("AI stopped");
}

// The list must be long enough for every index in kSampledLandmarks; OnUpdate checks its size
// first. All eight samples get the same stamp.
void AIcontroller::TakeSamples(std::array<std::optional<TimedLandmark>, 8>& samples, const auto& list) {
  for (size_t i = 0; i < kSampledLandmarks.size(); ++i)
    samples[i] = TimedLandmark(list[static_cast<size_t>(kSampledLandmarks[i])], timer_);
}

void AIcontroller::OnUpdate() {
  timer_ += engine::Time::DeltaTime();
  PoseTrackingSolution* solution = solution_.Get();
  if (!solution || !solution->CurrentTracking3D() || !solution->CurrentTracking()) return;
  isTracking_ = true;
  if (!playing_) return;
  const auto& list2D = solution->CurrentTracking();
  // Frames may come faster than tracking results, so a list is sampled once. It is remembered
  // before the size test, so a short list is also warned about once.
  if (list2D != lastLandmark_) {
    lastLandmark_ = list2D;
    if (list2D->size() >= static_cast<size_t>(platform::kPoseLandmarkCount)) {
      TakeSamples(samples2D_, *list2D);
    } else {
      engine::Log::Warning("AIcontroller: an image landmark list of {} landmarks was skipped.", list2D->size());
    }
  }
  const auto& list3D = solution->CurrentTracking3D();
  if (list3D != lastLandmark3d_) {
    lastLandmark3d_ = list3D;
    if (list3D->size() >= static_cast<size_t>(platform::kPoseLandmarkCount)) {
      TakeSamples(samples3D_, *list3D);
      // Raised after the image samples were handled, so a handler calling UserActionSamples gets
      // this frame's state of both kinds.
      OnTrackingUpdated.Raise();
    } else {
      engine::Log::Warning("AIcontroller: a world landmark list of {} landmarks was skipped.", list3D->size());
    }
  }
  TPoseTest();
}

// Gives all ten samples or nothing: eight world samples, then the first two image samples. The
// pointers lead into this object's arrays, which later updates overwrite.
std::optional<std::array<const TimedLandmark*, 10>> AIcontroller::UserActionSamples() const {
  std::array<const TimedLandmark*, 10> samples{};
  for (std::size_t i = 0; i < 8; ++i) {
    if (!samples3D_[i]) return std::nullopt;
    samples[i] = &*samples3D_[i];
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (!samples2D_[i]) return std::nullopt;
    samples[8 + i] = &*samples2D_[i];
  }
  return samples;
}

bool AIcontroller::IsTPose(const std::array<StrippedVector3, 8>& s) {
  // NOLINTNEXTLINE(readability-identifier-naming): the points' names of the T-pose test's formula.
  const StrippedVector3 &RH = s[0], &LH = s[1], &RS = s[2], &LS = s[3], &RE = s[4], &LE = s[5], &RW = s[6], &LW = s[7];
  const float mR = (RS.Y + RE.Y + RW.Y) / 3;
  const float mL = (LS.Y + LE.Y + LW.Y) / 3;
  const float w = LS.X - RS.X;
  // The limits scale with shoulder width and torso height, so the test does not depend on how
  // large the user appears. With shoulders at Y 0.3 and hips at 0.6, t is 0.3; right arm heights
  // of 0.3, 0.33 and 0.27 average 0.3 and deviate by 0.06 in total, which must stay below
  // Y_CALIBRATION_VALUE times 0.3.
  const float t = std::fabs((RS.Y + LS.Y) / 2 - (RH.Y + LH.Y) / 2);
  const float tol = Y_CALIBRATION_VALUE * t;
  // Strict comparisons, so that a NaN anywhere fails the test.
  return RS.X - RW.X > X_CALIBRATION_MULTIPLIER * w &&
         std::fabs(RS.Y - mR) + std::fabs(RE.Y - mR) + std::fabs(RW.Y - mR) < tol &&
         LW.X - LS.X > X_CALIBRATION_MULTIPLIER * w &&
         std::fabs(LS.Y - mL) + std::fabs(LE.Y - mL) + std::fabs(LW.Y - mL) < tol;
}

void AIcontroller::TPoseTest() {
  std::array<StrippedVector3, 8> samples;
  // Until every image sample exists, the pose state stays as it is and no event is raised.
  for (size_t i = 0; i < samples.size(); ++i) {
    if (!samples2D_[i]) return;
    samples[i] = *samples2D_[i]->Landmark();
  }
  const bool pose = IsTPose(samples);
  // inTPose_ holds the previous result, so a pose kept over many frames raises one enter event.
  if (pose && !inTPose_) {
    inTPose_ = true;
    OnTPoseEnter.Raise();
    engine::Log::Info("Entered TPose");
  } else if (!pose && inTPose_) {
    inTPose_ = false;
    OnTPoseExit.Raise();
    engine::Log::Info("Exited TPose");
  }
}

void AIcontroller::Describe(engine::PropertyTableBuilder<AIcontroller>& table) {
  table.Base<Lumard::Binding::BindableSingleton<AIcontroller>>();
}

}  // namespace quor
