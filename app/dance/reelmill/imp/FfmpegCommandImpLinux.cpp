/*
 * Runs ffmpeg as a child process and keeps the state that a command polls. Start launches the
 * program, and StdErrLine then hands out one line per call and updates time and speed from it, so
 * those figures advance only as lines are fetched. A failed launch takes the same path: its
 * message waits in startFailure_ and comes out of StdErrLine like a line of the program.
 */
#include "app/dance/reelmill/imp/FfmpegCommandImpLinux.h"

#include "app/dance/reelmill/FfmpegStats.h"
#include "engine/core/Log.h"
#include "platform/ffmpeg/FfmpegProgram.h"

namespace Reelmill {

FfmpegCommandImpLinux::~FfmpegCommandImpLinux() { Dispose(); }

void FfmpegCommandImpLinux::Dispose() {
  if (process_) process_->Kill();
}

bool FfmpegCommandImpLinux::IsRunning() const {
  // A waiting failure message counts as running, so a caller that loops on this still fetches it.
  if (!startFailure_.empty()) return true;
  return process_ && (process_->IsRunning() || process_->HasLines());
}

std::optional<std::string> FfmpegCommandImpLinux::StdErrLine(std::vector<std::string>& list) {
  std::optional<std::string> line;
  if (!startFailure_.empty()) {
    line = std::move(startFailure_.front());
    startFailure_.erase(startFailure_.begin());
  } else if (process_) {
    line = process_->NextLine();
  }
  if (!line) return std::nullopt;
  FfmpegStats::Line figures = FfmpegStats::Read(*line);
  // A line without a figure leaves the last known value in place.
  if (figures.timeSeconds) time_ = *figures.timeSeconds;
  if (figures.speed) speed_ = *figures.speed;
  list.push_back(*line);
  return line;
}

void FfmpegCommandImpLinux::Start(const CommandArguments& arguments) {
  StopFfmpeg();
  started_ = true;
  time_ = 0;
  speed_ = 0;
  try {
    // ParseOptions is inside the try, so an exception from it is also reported as a failed start.
    CommandArguments parsed = ParseOptions(arguments);
    process_ = platform::FfmpegProgram::Start(parsed.Argv());
  } catch (const std::exception& e) {
    // The reason reaches the command as the run's only diagnostic line, and the run fails.
    engine::Log::Error("[FFmpeg] Could not run ffmpeg: {}", e.what());
    startFailure_.push_back(std::string("Could not run ffmpeg: ") + e.what());
    failedCode_ = 127;
  }
}

void FfmpegCommandImpLinux::StopFfmpeg() {
  if (process_) process_->Kill();
}

float FfmpegCommandImpLinux::Time() const { return started_ ? static_cast<float>(time_) : -1.0f; }

double FfmpegCommandImpLinux::Speed() const { return started_ ? speed_ : -1.0; }

int FfmpegCommandImpLinux::ReturnCode() const {
  if (failedCode_) return *failedCode_;
  if (!process_) return 0;
  // A program without an exit code yet also reads as 0, so 0 alone does not prove success.
  return process_->ExitCode().value_or(0);
}

}  // namespace Reelmill
