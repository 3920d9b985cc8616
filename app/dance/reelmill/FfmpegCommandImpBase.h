#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/dance/reelmill/CommandArguments.h"

namespace Reelmill {

class FfmpegCommand;

// The back-end that runs the ffmpeg command of one run of a FfmpegCommand; made anew for every run
// the command builds and owned by it.
class FfmpegCommandImpBase {
 public:
  explicit FfmpegCommandImpBase(FfmpegCommand& command) : CommandObj(&command) {}
  FfmpegCommandImpBase(const FfmpegCommandImpBase&) = delete;
  FfmpegCommandImpBase& operator=(const FfmpegCommandImpBase&) = delete;
  virtual ~FfmpegCommandImpBase() = default;

  bool LoopExit = false;        // a stop request for back-ends with a reading loop
  bool IsAlreadyBuild = false;  // the back-end belongs to the command's current build
  FfmpegCommand* CommandObj;

  // Releases what the run holds (a running program is killed).
  virtual void Dispose() {}
  // True while the run is going on, until everything it wrote has been handed out.
  virtual bool IsRunning() const = 0;
  // The next diagnostic line, also appended to `list`; nothing when none is waiting.
  virtual std::optional<std::string> StdErrLine(std::vector<std::string>& list) = 0;
  // Starts the run of `arguments`; called in the command's frame step that takes the start request.
  virtual void Start(const CommandArguments& arguments) = 0;
  // Ends a run that still goes on.
  virtual void StopFfmpeg() = 0;
  // Whether Time and Speed come from the back-end rather than from the command's own reading.
  virtual bool IsGetStatusFromImp() const { return false; }
  // Processed time in seconds; -1 when the back-end does not know.
  virtual float Time() const { return -1; }
  virtual double Speed() const { return -1; }
  // The program's exit status; throws engine::InvalidOperationException when the back-end has none.
  virtual int ReturnCode() const;
  // Called by the command at the end of each frame step.
  virtual void FrameUpdate() {}

  // The arguments with the path tokens replaced, inside each argument, by the app's folders:
  // "{PERSISTENT_DATA_PATH}" the data folder, "{TEMPORARY_CACHE_PATH}" the temporary folder,
  // "{STREAMING_ASSETS_PATH}" the read-only assets folder itself (files there are read in place).
  static CommandArguments ParseOptions(CommandArguments arguments);
};

}  // namespace Reelmill
