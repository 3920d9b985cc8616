#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dance/reelmill/FfmpegCommandImpBase.h"
#include "platform/process/ChildProcess.h"

namespace Reelmill {

// The desktop back-end: the ffmpeg program as a child process, started from the argument vector
// ("-nostdin -y" first, never through a shell). Its diagnostic lines are read by the process's own
// thread; the figures of time and speed are taken from them as they are handed out.
class FfmpegCommandImpLinux final : public FfmpegCommandImpBase {
 public:
  using FfmpegCommandImpBase::FfmpegCommandImpBase;
  ~FfmpegCommandImpLinux() override;

  void Dispose() override;
  // True until the program has been reaped and every line it wrote handed out.
  bool IsRunning() const override;
  std::optional<std::string> StdErrLine(std::vector<std::string>& list) override;
  // Replaces the path tokens and starts the program at once; a program that cannot start gives the
  // return code 127 and one diagnostic line saying why.
  void Start(const CommandArguments& arguments) override;
  // Kills the program (SIGTERM, then SIGKILL after a second).
  void StopFfmpeg() override;
  bool IsGetStatusFromImp() const override { return true; }
  // -1 before a run; 0 until ffmpeg reports a time.
  float Time() const override;
  double Speed() const override;
  // The exit status once the program has been reaped; 0 before.
  int ReturnCode() const override;

 private:
  std::shared_ptr<platform::ChildProcess> process_;
  std::vector<std::string> startFailure_;
  bool started_ = false;
  std::optional<int> failedCode_;
  double time_ = 0;
  double speed_ = 0;
};

}  // namespace Reelmill
