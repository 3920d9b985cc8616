#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dance/reelmill/CommandArguments.h"
#include "app/dance/reelmill/FfmpegCommandImpBase.h"
#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "engine/values/TimeSpan.h"

namespace Reelmill {

// Runs one ffmpeg command line and follows the run: whether it is running, its diagnostic lines with
// time and speed, and its return code. Other components poll its properties once per frame; it
// raises no events. Requests (start, stop, restart) are flags that the next frame step handles.
class FfmpegCommand : public engine::Component {
 public:
  static constexpr std::string_view kPersistentDataPath = "{PERSISTENT_DATA_PATH}";
  static constexpr std::string_view kTemporaryCachePath = "{TEMPORARY_CACHE_PATH}";
  static constexpr std::string_view kStreamingAssetsPath = "{STREAMING_ASSETS_PATH}";
  // The asset list at the top of the read-only assets folder, and the most of it that is read.
  static constexpr std::string_view kAssetListName = "_Reelmill_files.txt";
  static constexpr std::size_t kAssetListLimit = 1 << 20;
  // How many of the last diagnostic lines a command keeps for error reports.
  static constexpr std::size_t kTailLines = 12;

  struct Fields {
    bool ExecuteOnStart = true;        // request a run of Options one frame after the start-up
    std::string Options;               // the command line as editor text
    bool PrintStdErr = false;          // log every diagnostic line
    bool GetProgressOnScript = false;  // read the duration, time and speed out of the lines
  };
  Fields fields;
  ENGINE_COPY_FIELDS(FfmpegCommand, fields)
  ~FfmpegCommand() override;

  // The command line as text (for a line set as arguments, their display form).
  const std::string& Options() const { return fields.Options; }
  // Sets the command line as text; it is split into arguments when a run is built.
  void Options(std::string line);
  // Sets the command line as arguments already split and filled.
  void Arguments(CommandArguments arguments);

  // Requests a run of the current command line and starts the routine that watches it end.
  void ExecuteFfmpeg();
  // Requests a run without the watch routine.
  void StartFfmpeg();
  // Requests a stop of the current run.
  void StopFfmpeg() { stopFfmpegExecuteFlag_ = true; }
  // Requests a restart at the end of the next frame step.
  void ResetFfmpeg() { resetStart_ = true; }

  // The back-end's running flag; false without a back-end.
  bool IsRunning() const { return CommandImp && CommandImp->IsRunning(); }
  // The back-end's return code; 0 without a back-end.
  int ReturnCode() const { return CommandImp ? CommandImp->ReturnCode() : 0; }
  engine::TimeSpan CurrentTime() const;
  float Speed() const;
  // CurrentTime / DurationTime, 0 while no duration is known.
  float Progress() const;
  // (DurationTime − CurrentTime) / Speed, zero while the speed is not above 0.
  engine::TimeSpan RemainingTime() const;
  // The expected length of the run's output: read from the lines, or set by the caller beforehand.
  engine::TimeSpan DurationTime() const { return durationTime_; }
  void DurationTime(engine::TimeSpan value) { durationTime_ = value; }
  // Removes and yields the oldest line not yet taken, or nothing.
  std::optional<std::string> GetStdErrLine();
  // The last few diagnostic lines of the run, oldest first.
  std::vector<std::string> LastLines() const { return {tail_.begin(), tail_.end()}; }

  bool IsAlreadyStart() const { return isAlreadyStart_; }
  bool IsFinishedBuild() const { return isFinishedBuild_; }
  bool IsGetStdErr() const { return isGetStdErr_; }
  bool GetProgressOnScript() const { return fields.GetProgressOnScript; }
  const CommandArguments& RunOptions() const { return runOptions_; }
  FfmpegCommandImpBase* CommandImp = nullptr;  // the back-end of the current run (owned below)
  const std::string& ParsedOptionInStreamingAssetsCopy() const { return parsedOptionInStreamingAssetsCopy_; }
  const std::string& PathInStreamingAssetsCopy() const { return pathInStreamingAssetsCopy_; }

  // Splits a line at each white-space character and joins quoted pieces back (keeping the quotes of
  // an argument without blanks), the way command lines of the asset step are read.
  static std::vector<std::string> CommandSplit(std::string_view command);
  // The asset step: every argument naming the assets token has its assets copied to the asset cache
  // folder and is rewritten to point there; the rebuilt line is kept. Throws when a copy fails.
  void StreamingAssetsCopyOptions(std::string options);
  // Copies the assets of the list that one argument names (printf fields are wildcards); throws
  // std::filesystem::filesystem_error or engine::FormatException when the list or an asset cannot be
  // read, leaving no partial copy.
  void StreamingAssetsCopyPath(std::string path);

 protected:
  // Fixes RunOptions for the run; ends at once.
  virtual void Build();
  virtual void Clean() {}
  virtual void CleanBuf() {}

  void OnStart() override;
  // The frame step: stop or start requests, diagnostic lines, the back-end's update, a restart.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRun();
  engine::Routine Watch();
  engine::Routine RequestOnNextFrame();
  void StopRun();
  void ReadLines();

  engine::TimeSpan durationTime_{};
  engine::TimeSpan currentTime_{};
  float speed_ = 0;
  bool isAlreadyStart_ = false;
  bool isGetStdErr_ = false;
  bool isAlreadyBuild_ = false;
  bool isFinishedBuild_ = false;
  bool resetStart_ = false;
  bool startFfmpegExecuteFlag_ = false;
  bool stopFfmpegExecuteFlag_ = false;
  std::optional<CommandArguments> arguments_;
  CommandArguments runOptions_;
  std::optional<std::string> buildError_;
  std::string parsedOptionInStreamingAssetsCopy_;
  std::string pathInStreamingAssetsCopy_;
  std::vector<std::string> deleteAssets_;
  std::vector<std::string> stdErrListForGetLine_;
  std::deque<std::string> tail_;
  std::vector<engine::RoutineHandle> routines_;
  std::unique_ptr<FfmpegCommandImpBase> imp_;
};

}  // namespace Reelmill
