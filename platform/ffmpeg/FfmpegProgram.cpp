/*
 * Builds ffmpeg command lines and starts them as child processes, taking the program's path from
 * the current runtime context's store. The first Start in the process also lists the program's
 * encoders and filters and logs the ones that are missing. That check only informs: the run is
 * started whatever it finds.
 */
#include "platform/ffmpeg/FfmpegProgram.h"

#include <atomic>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace platform {

namespace {

// Once per process: the program's abilities do not change while the app runs.
std::atomic<bool> checked{false};

// The names in the second column of ffmpeg's "-encoders" or "-filters" listing.
std::set<std::string> ListedNames(const std::string& program, const char* listing) {
  ChildProcess::Options options;
  // ffmpeg prints these listings to standard output, so it has to be merged into the lines read
  // below.
  options.mergeStandardOutput = true;
  options.maxLines = 4000;
  auto child = ChildProcess::Start({program, "-hide_banner", "-nostdin", listing}, options);
  if (!child->Wait(10.0)) {
    child->Kill();
    throw ProcessStartException(program + " " + listing + " did not answer.");
  }
  std::set<std::string> names;
  while (auto line = child->NextLine()) {
    std::istringstream in(*line);
    std::string flags;
    std::string name;
    // The line " V....D libx264 H.264" gives the flags "V....D" and the name "libx264". Lines with
    // fewer than two words are skipped, and a stray word from the legend does no harm because the
    // set is only searched for known names.
    if (in >> flags >> name) names.insert(name);
  }
  // A failed listing throws, so that names absent from partial output are not reported as missing.
  if (child->ExitCode() != 0) throw ProcessStartException(program + " " + listing + " failed.");
  return names;
}

}  // namespace

const std::vector<std::string>& FfmpegProgram::NeededEncoders() {
  static const std::vector<std::string> encoders{"libx264", "aac"};
  return encoders;
}

const std::vector<std::string>& FfmpegProgram::NeededFilters() {
  static const std::vector<std::string> filters{"crop", "scale",  "setdar", "hstack",  "chromakey",        "overlay",
                                                "fps",  "concat", "amix",   "asetpts", "colorchannelmixer"};
  return filters;
}

std::string FfmpegProgram::Program() {
  auto* context = engine::RuntimeContext::TryCurrent();
  // Without a current context the default of FfmpegSettings applies, so commands can still be
  // built.
  if (!context) return FfmpegSettings{}.program;
  return context->Store().Get<FfmpegSettings>().program;
}

void FfmpegProgram::Program(std::string path) {
  engine::RuntimeContext::Current().Store().Get<FfmpegSettings>().program = std::move(path);
}

std::vector<std::string> FfmpegProgram::CommandFor(const std::vector<std::string>& arguments) {
  // "-nostdin" keeps ffmpeg from reading key commands from its input, and "-y" overwrites an
  // existing output file without asking.
  std::vector<std::string> argv{Program(), "-nostdin", "-y"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

std::shared_ptr<ChildProcess> FfmpegProgram::Start(const std::vector<std::string>& arguments) {
  return Start(arguments, ChildProcess::Options{});
}

std::shared_ptr<ChildProcess> FfmpegProgram::Start(const std::vector<std::string>& arguments,
                                                   const ChildProcess::Options& options) {
  // The exchange returns the old value, so of several threads starting at once just one runs the
  // check; the others go on without waiting for it.
  if (!checked.exchange(true)) CheckCapabilities();
  return ChildProcess::Start(CommandFor(arguments), options);
}

std::vector<std::string> FfmpegProgram::CheckCapabilities() {
  std::string program = Program();
  std::vector<std::string> missing;
  try {
    auto encoders = ListedNames(program, "-encoders");
    auto filters = ListedNames(program, "-filters");
    for (const auto& e : NeededEncoders())
      if (!encoders.contains(e)) missing.push_back(e);
    for (const auto& f : NeededFilters())
      if (!filters.contains(f)) missing.push_back(f);
  } catch (const std::exception& e) {
    engine::Log::Warning("[FFmpeg] Could not ask {} for its encoders and filters: {}", program, e.what());
    // An empty result therefore means either that nothing is missing or that the program could not
    // be asked; the log tells which.
    return {};
  }
  if (!missing.empty()) {
    std::string names;
    for (const auto& m : missing) names += (names.empty() ? "" : ", ") + m;
    engine::Log::Warning("[FFmpeg] {} lacks {}: the dance videos need them.", program, names);
  }
  return missing;
}

void FfmpegProgram::ResetCapabilityCheck() { checked = false; }

}  // namespace platform
