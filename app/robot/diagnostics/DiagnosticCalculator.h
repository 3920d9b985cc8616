#pragma once

#include <optional>
#include <string>

#include "app/robot/diagnostics/DiagnosticLogger.h"
#include "app/robot/pose/PoseTrackingSolution.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace quor {

// Counts the app's frames and the pose model's results between a start and a stop of a recording
// or mirroring run, and sends one diagnostics record at the stop. Each world-landmark list that the
// solution publishes is one model frame.
class DiagnosticCalculator : public engine::Component {
 public:
  struct Fields {
    // The solution whose published results are counted.
    engine::Ref<PoseTrackingSolution> annotation;
  };
  Fields fields;

  // The calculator that was created last, or null (also when that one was destroyed).
  static DiagnosticCalculator* Instance();
  // Starts counting on the instance; nothing without one.
  static void StartDiagnostics();
  // Stops counting on the instance and sends its record without waiting for it; nothing without an
  // instance.
  static void StopDiagnostics(std::optional<std::string> notes);

  // Starts counting afresh: new app and model counters from now.
  void StartFpsCalculation();
  // Stops counting and sends the record of the two rates with the note (see
  // DiagnosticLogger::SendLogAsync for its result). A stop while not counting sends nothing and
  // completes with false: a stop without a start, or a second stop.
  engine::Task<bool> StopAndSendLogAsync(std::optional<std::string> notes);

  // NOLINTBEGIN(readability-identifier-naming): the calculator's state keeps the system's names.
  bool isCalculating() const { return isCalculating_; }
  const std::optional<DiagnosticLogger::FpsCounter>& appFpsCounter() const { return appFpsCounter_; }
  const std::optional<DiagnosticLogger::FpsCounter>& modelFpsCounter() const { return modelFpsCounter_; }
  // NOLINTEND(readability-identifier-naming)

  ENGINE_COPY_FIELDS(DiagnosticCalculator, fields)

 protected:
  // Becomes the instance.
  void OnCreate() override;
  // Listens to the solution's published world lists.
  void OnStart() override;
  // One app frame while counting.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnModelFrame();

  std::optional<DiagnosticLogger::FpsCounter> appFpsCounter_;
  std::optional<DiagnosticLogger::FpsCounter> modelFpsCounter_;
  bool isCalculating_ = false;
  engine::Ref<PoseTrackingSolution> subscribedTo_;
};

}  // namespace quor
