#include "app/robot/diagnostics/DiagnosticCalculator.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace quor {

namespace {

// The instance of the current runtime context.
struct InstanceSlot {
  engine::Ref<DiagnosticCalculator> instance;
};

InstanceSlot& Slot() { return engine::RuntimeContext::Current().Store().Get<InstanceSlot>(); }

}  // namespace

DiagnosticCalculator* DiagnosticCalculator::Instance() { return Slot().instance.Get(); }

void DiagnosticCalculator::StartDiagnostics() {
  if (auto* calculator = Instance()) calculator->StartFpsCalculation();
}

void DiagnosticCalculator::StopDiagnostics(std::optional<std::string> notes) {
  if (auto* calculator = Instance()) calculator->StopAndSendLogAsync(std::move(notes)).Forget();
}

void DiagnosticCalculator::OnCreate() { Slot().instance = this; }

void DiagnosticCalculator::OnStart() {
  if (auto* solution = fields.annotation.Get()) {
    solution->OnTracking3DUpdated.Add(this, &DiagnosticCalculator::OnModelFrame);
    subscribedTo_ = solution;
  }
}

void DiagnosticCalculator::OnDestroy() {
  if (auto* solution = subscribedTo_.Get())
    solution->OnTracking3DUpdated.Remove(this, &DiagnosticCalculator::OnModelFrame);
  subscribedTo_ = nullptr;
}

void DiagnosticCalculator::OnUpdate() {
  if (isCalculating_ && appFpsCounter_) appFpsCounter_->NewFrame();
}

void DiagnosticCalculator::OnModelFrame() {
  if (isCalculating_ && modelFpsCounter_) modelFpsCounter_->NewFrame();
}

void DiagnosticCalculator::StartFpsCalculation() {
  isCalculating_ = true;
  appFpsCounter_.emplace();
  modelFpsCounter_.emplace();
}

engine::Task<bool> DiagnosticCalculator::StopAndSendLogAsync(std::optional<std::string> notes) {
  // Only a stop that ends a count sends: without a start there are no counters to read, and a
  // second stop would send the same run again with rates that shrink with the time since.
  if (!isCalculating_ || !appFpsCounter_ || !modelFpsCounter_) {
    engine::Log::Info("Diagnostics were not being counted: the stop sends nothing.");
    return engine::Task<>::FromResult(false);
  }
  const float appFPS = appFpsCounter_->GetFPS();
  const float modelFPS = modelFpsCounter_->GetFPS();
  isCalculating_ = false;
  // The record is sent by the logger, not by this component: a scene change during the post must
  // not cancel it.
  return DiagnosticLogger::SendLogAsync(appFPS, modelFPS, std::move(notes));
}

}  // namespace quor
