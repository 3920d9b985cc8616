#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/process/ChildProcess.h"

namespace platform {

// The ffmpeg program setting of a runtime context: which program runs the editing commands.
struct FfmpegSettings {
  std::string program = "ffmpeg";
};

// Runs the ffmpeg program as a child process, never through a shell.
class FfmpegProgram {
 public:
  // The encoders and filters the app's commands use; a program without one gets a warning.
  static const std::vector<std::string>& NeededEncoders();
  static const std::vector<std::string>& NeededFilters();

  // The context's program path (FfmpegSettings, "ffmpeg" when none is set).
  static std::string Program();
  // Sets the context's program path.
  static void Program(std::string path);

  // The whole argument vector of a run: the program, "-nostdin", "-y", then `arguments`.
  static std::vector<std::string> CommandFor(const std::vector<std::string>& arguments);

  // Starts a run of `arguments` (see CommandFor) with its diagnostic output read into lines; the
  // first run in the process first checks the program's encoders and filters once. Throws
  // ProcessStartException when the program cannot be started.
  static std::shared_ptr<ChildProcess> Start(const std::vector<std::string>& arguments);
  // The same with the child's options (input streams fed by this process, line bounds).
  static std::shared_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                             const ChildProcess::Options& options);

  // Lists the encoders and filters the program lacks and logs one warning naming them (nothing
  // when all are there); a program that cannot be asked gives one warning saying so. Blocks for at
  // most a few seconds. Returns the missing names.
  static std::vector<std::string> CheckCapabilities();
  // For tests: the next Start checks the capabilities again, as in a fresh process.
  static void ResetCapabilityCheck();
};

}  // namespace platform
