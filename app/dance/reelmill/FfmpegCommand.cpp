/*
 * Drives one ffmpeg run at a time from the frame step. Requests only set flags; OnUpdate turns
 * them into StopRun or StartRun and then drains the back-end's lines into the tail, the untaken
 * list and the progress figures. StartRun makes a fresh back-end, builds the arguments and starts
 * it. Only StopRun frees the command for another run, so Watch requests a stop once the program
 * has ended. The asset step stands apart: it copies listed assets to a cache folder, and OnDestroy
 * removes those copies.
 */
#include "app/dance/reelmill/FfmpegCommand.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "app/dance/reelmill/FfmpegStats.h"
#include "app/dance/reelmill/imp/FfmpegCommandImpLinux.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/io/BoundedFile.h"
#include "engine/text/Guid.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"

namespace Reelmill {

namespace fs = std::filesystem;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty search text would match at every position without end.
  if (from.empty()) return;
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Stepping past the inserted text keeps a replacement that contains the search text from being
    // replaced again.
    at += to.size();
  }
}

// The number of `quote` characters in a piece, not counting backslash-quote pairs.
int QuoteCount(const std::string& piece, char quote) {
  int count = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '\\' && i + 1 < piece.size() && piece[i + 1] == quote) {
      ++i;
    } else if (piece[i] == quote) {
      ++count;
    }
  }
  return count;
}

// A joined argument keeps its backslash-quote pairs and loses every other quote character.
std::string StripQuotes(const std::string& joined, char quote) {
  std::string out;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    if (joined[i] == '\\' && i + 1 < joined.size() && joined[i + 1] == quote) {
      out += joined[i];
      out += joined[++i];
    } else if (joined[i] != quote) {
      out += joined[i];
    }
  }
  return out;
}

// The folder where copies of assets go: a folder of this user's temporary folder that only the
// user may enter.
fs::path AssetCacheFolder() {
  fs::path folder = platform::Services::Get<platform::IAppFolders>().TemporaryFolder() / "Reelmill_temp";
  fs::create_directories(folder);
  // Set on every call, because create_directories leaves the permissions of an existing folder as
  // they are.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  return folder;
}

// An asset-list line as a path below the assets folder ("/dance/a.mp3"), or nothing for a line that
// could reach outside it.
std::optional<std::string> AssetLine(std::string line) {
  // Backslashes become slashes first, so that "..\x" is split into parts and its ".." is noticed
  // below.
  std::replace(line.begin(), line.end(), '\\', '/');
  while (!line.empty() && IsSpace(line.back())) line.pop_back();
  if (line.empty()) return std::nullopt;
  if (line.front() != '/') line.insert(line.begin(), '/');
  fs::path relative = fs::path(line.substr(1));
  // A second slash would make the rest an absolute path. Any ".." part is refused, even in
  // "a/../b", which would stay inside.
  bool bad = line.size() < 2 || line[1] == '/' || relative.has_root_name() || line.find('\0') != std::string::npos ||
             line.find(':') != std::string::npos;
  for (const auto& part : relative) bad = bad || part == "..";
  if (bad) {
    engine::Log::Warning("[Reelmill] Skipped the asset-list line {}: it names a place outside the assets.",
                         CommandArguments::Quote(line));
    return std::nullopt;
  }
  return line;
}

}  // namespace

FfmpegCommand::~FfmpegCommand() = default;

void FfmpegCommand::Options(std::string line) {
  fields.Options = std::move(line);
  // Drops arguments set earlier, since Build would prefer them to this text.
  arguments_.reset();
}

void FfmpegCommand::Arguments(CommandArguments arguments) {
  // The display text must be taken before the arguments are moved away. It is not meant to be
  // parsed again: Parse knows no backslash escape, so it could not read 'it'\''s'.
  fields.Options = arguments.ToDisplayText();
  arguments_ = std::move(arguments);
}

void FfmpegCommand::ExecuteFfmpeg() {
  StartFfmpeg();
  routines_.push_back(StartRoutine(Watch()));
}

void FfmpegCommand::StartFfmpeg() {
  // Both flags are set so that a busy command is stopped in one frame step and started in the
  // next; an idle one starts at once and drops the stop request.
  startFfmpegExecuteFlag_ = true;
  stopFfmpegExecuteFlag_ = true;
}

engine::TimeSpan FfmpegCommand::CurrentTime() const {
  if (CommandImp && CommandImp->IsGetStatusFromImp()) {
    // Rounds to whole milliseconds: 1.2345678 becomes 1235 ms, then 1.235 s.
    double ms = std::round(static_cast<double>(CommandImp->Time()) * 1000.0);
    return engine::TimeSpan::FromSeconds(ms / 1000.0);
  }
  return currentTime_;
}

float FfmpegCommand::Speed() const {
  if (CommandImp && CommandImp->IsGetStatusFromImp()) return static_cast<float>(CommandImp->Speed());
  return speed_;
}

float FfmpegCommand::Progress() const {
  double duration = durationTime_.TotalSeconds();
  if (duration <= 0) return 0;
  // Not limited to 0..1: a back-end time of -1 with a duration of 10 s gives -0.1.
  return static_cast<float>(CurrentTime().TotalSeconds() / duration);
}

engine::TimeSpan FfmpegCommand::RemainingTime() const {
  float speed = Speed();
  if (speed <= 0) return engine::TimeSpan{};
  // With a duration of 10 s, 4 s done and speed 2, this gives 3 s.
  return engine::TimeSpan::FromSeconds((durationTime_.TotalSeconds() - CurrentTime().TotalSeconds()) / speed);
}

std::optional<std::string> FfmpegCommand::GetStdErrLine() {
  if (stdErrListForGetLine_.empty()) return std::nullopt;
  std::string line = std::move(stdErrListForGetLine_.front());
  stdErrListForGetLine_.erase(stdErrListForGetLine_.begin());
  return line;
}

void FfmpegCommand::Build() {
  buildError_.reset();
  try {
    runOptions_ = arguments_ ? *arguments_ : CommandArguments::Parse(fields.Options);
  } catch (const std::exception& e) {
    // A line that cannot be split never reaches the program.
    runOptions_ = CommandArguments();
    buildError_ = e.what();
  }
  isGetStdErr_ = fields.PrintStdErr || fields.GetProgressOnScript;
  isFinishedBuild_ = true;
}

void FfmpegCommand::OnStart() {
  if (fields.ExecuteOnStart) routines_.push_back(StartRoutine(RequestOnNextFrame()));
}

engine::Routine FfmpegCommand::RequestOnNextFrame() {
  co_await engine::NextFrame();
  StartFfmpeg();
}

void FfmpegCommand::OnUpdate() {
  // The start flag is left alone here, so a start requested together with the stop is taken in the
  // next step.
  if (stopFfmpegExecuteFlag_ && isAlreadyBuild_) {
    StopRun();
    stopFfmpegExecuteFlag_ = false;
  } else if (startFfmpegExecuteFlag_) {
    startFfmpegExecuteFlag_ = false;
    stopFfmpegExecuteFlag_ = false;
    routines_.push_back(StartRoutine(StartRun()));
  }
  ReadLines();
  if (CommandImp) CommandImp->FrameUpdate();
  // Handled last, so the flags set here are seen by the next step, after this step's lines have
  // been read.
  if (resetStart_) {
    resetStart_ = false;
    StartFfmpeg();
  }
}

engine::Routine FfmpegCommand::StartRun() {
  if (isAlreadyBuild_) co_return;
  isAlreadyBuild_ = true;
  // CommandImp still points at the old back-end, so both pointers are replaced together, with no
  // wait in between.
  if (imp_) imp_->Dispose();
  imp_ = std::make_unique<FfmpegCommandImpLinux>(*this);
  CommandImp = imp_.get();
  imp_->LoopExit = false;
  imp_->IsAlreadyBuild = true;
  isFinishedBuild_ = false;
  stdErrListForGetLine_.clear();
  tail_.clear();
  Build();
  // Build as written here sets the flag before it returns; the wait matters only to an override
  // that finishes later.
  if (!isFinishedBuild_) co_await engine::WaitUntil([this] { return isFinishedBuild_; });
  if (buildError_) {
    engine::Log::Error("[Reelmill] The command line was refused: {}", *buildError_);
    // The reason goes into the tail so that LastLines can report it. The command still counts as
    // built, and the next StartFfmpeg clears that through StopRun.
    tail_.push_back(*buildError_);
    co_return;
  }
  if (runOptions_.Empty()) co_return;
  if (fields.PrintStdErr) engine::Log::Info("[Reelmill] ffmpeg {}", runOptions_.ToDisplayText());
  imp_->Start(runOptions_);
  isAlreadyStart_ = true;
}

engine::Routine FfmpegCommand::Watch() {
  // The start request is taken in a later frame step, so the run must first be seen going on
  // before its end can be awaited.
  co_await engine::WaitUntil([this] { return CommandImp && CommandImp->IsRunning(); });
  co_await engine::WaitWhile([this] { return CommandImp && CommandImp->IsRunning(); });
  stopFfmpegExecuteFlag_ = true;
}

void FfmpegCommand::ReadLines() {
  if (!CommandImp) return;
  // StdErrLine also appends each line to the untaken list, which is held to 48 entries (4 times
  // 12) by dropping the oldest.
  while (auto line = CommandImp->StdErrLine(stdErrListForGetLine_)) {
    tail_.push_back(*line);
    if (tail_.size() > kTailLines) tail_.pop_front();
    // Lines nobody takes are not kept past the tail.
    if (stdErrListForGetLine_.size() > 4 * kTailLines) stdErrListForGetLine_.erase(stdErrListForGetLine_.begin());
    if (fields.PrintStdErr) engine::Log::Info("[Reelmill] {}", *line);
    if (!fields.GetProgressOnScript) continue;
    FfmpegStats::Line figures = FfmpegStats::Read(*line);
    // A line without a figure leaves the last value standing. A duration read here replaces an
    // earlier one, including one set through DurationTime.
    if (figures.durationSeconds) durationTime_ = engine::TimeSpan::FromSeconds(*figures.durationSeconds);
    if (figures.timeSeconds) currentTime_ = engine::TimeSpan::FromSeconds(*figures.timeSeconds);
    if (figures.speed) speed_ = static_cast<float>(*figures.speed);
  }
}

void FfmpegCommand::StopRun() {
  // Set before StopFfmpeg, so a reading loop already sees the request when the run is ended.
  if (CommandImp) CommandImp->LoopExit = true;
  Clean();
  if (CommandImp) CommandImp->StopFfmpeg();
  CleanBuf();
  pathInStreamingAssetsCopy_.clear();
  // A routine of this component that is stopping itself from inside is not stopped twice.
  auto routines = std::move(routines_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  routines_.clear();
  for (auto& r : routines) StopRoutine(r);
  // Lets the next StartRun pass its guard. The back-end object itself stays until that run or
  // OnDestroy, so its state can still be queried.
  isAlreadyBuild_ = false;
  if (CommandImp) CommandImp->IsAlreadyBuild = false;
  isAlreadyStart_ = false;
}

void FfmpegCommand::OnDestroy() {
  StopRun();
  if (imp_) imp_->Dispose();
  // Lists only files this component copied itself; a failed removal is ignored.
  for (const auto& path : deleteAssets_) {
    std::error_code error;
    fs::remove(path, error);
  }
  deleteAssets_.clear();
}

std::vector<std::string> FfmpegCommand::CommandSplit(std::string_view command) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : command) {
    if (IsSpace(c)) {
      // Blanks in a row give empty pieces on purpose: joining with one blank each restores their
      // number inside quotes.
      pieces.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  pieces.push_back(std::move(current));
  for (char quote : {'"', '\''}) {
    std::vector<std::string> joinedPieces;
    std::size_t i = 0;
    while (i < pieces.size()) {
      // An odd count means a quote is still open: "my clip.mp4" arrives as two pieces with one
      // quote each and is joined to my clip.mp4 without quotes. If no closing piece follows, all
      // the rest is joined.
      if (i + 1 < pieces.size() && QuoteCount(pieces[i], quote) % 2 == 1) {
        std::string joined = pieces[i];
        std::size_t j = i + 1;
        for (; j < pieces.size(); ++j) {
          joined += ' ' + pieces[j];
          if (QuoteCount(pieces[j], quote) % 2 == 1) {
            ++j;
            break;
          }
        }
        joinedPieces.push_back(StripQuotes(joined, quote));
        i = j;
      } else {
        joinedPieces.push_back(std::move(pieces[i++]));
      }
    }
    pieces = std::move(joinedPieces);
  }
  // Must wait until the joining is done, since the empty pieces stand for blanks inside quotes.
  std::erase_if(
      pieces, [](const std::string& p) { return std::all_of(p.begin(), p.end(), [](char c) { return IsSpace(c); }); });
  return pieces;
}

void FfmpegCommand::StreamingAssetsCopyOptions(std::string options) {
  // A written-out assets folder becomes the token, so both spellings are found below.
  ReplaceAll(options, platform::Services::Get<platform::IAppFolders>().AssetsFolder().string(), kStreamingAssetsPath);
  parsedOptionInStreamingAssetsCopy_.clear();
  for (const auto& argument : CommandSplit(options)) {
    if (argument.find(kStreamingAssetsPath) != std::string::npos) {
      StreamingAssetsCopyPath(argument);
      // The member holds the result of the latest call only, so it is read right after it.
      parsedOptionInStreamingAssetsCopy_ += ' ' + pathInStreamingAssetsCopy_;
    } else {
      parsedOptionInStreamingAssetsCopy_ += ' ' + argument;
    }
  }
}

void FfmpegCommand::StreamingAssetsCopyPath(std::string path) {
  fs::path assets = platform::Services::Get<platform::IAppFolders>().AssetsFolder();
  ReplaceAll(path, assets.string(), kStreamingAssetsPath);
  std::erase(path, '"');

  // printf-style fields ("%d", "%%") match anything; the rest of the path matches itself.
  static const std::regex field(R"(%[0# +\-]*[diouxXfeEgGcspn%])");
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  // The order matters: "f%d.png" becomes "f*.png", then "f\*\.png", then "f.*\.png". A star
  // already in the path becomes a wildcard too.
  std::string wild = std::regex_replace(path, field, "*");
  std::string escaped = std::regex_replace(wild, special, R"(\$&)");
  ReplaceAll(escaped, "\\*", ".*");
  std::regex pattern(escaped);

  std::string list = engine::BoundedFile::ReadText(assets / kAssetListName, kAssetListLimit);
  ReplaceAll(list, "\r\n", "\n");
  fs::path cache = AssetCacheFolder();
  std::size_t from = 0;
  // The last line moves the position past the size, which ends the loop; the empty line after a
  // final line end is dropped by AssetLine.
  while (from <= list.size()) {
    std::size_t end = list.find('\n', from);
    if (end == std::string::npos) end = list.size();
    auto line = AssetLine(list.substr(from, end - from));
    from = end + 1;
    if (!line) continue;
    std::string candidate = std::string(kStreamingAssetsPath) + *line;
    // A search, not a full match, so an argument naming a folder selects the listed assets below
    // it.
    if (!std::regex_search(candidate, pattern)) continue;
    // Joined as text because the line starts with a slash; the path operator would treat it as
    // absolute and drop the cache folder.
    fs::path target = cache.string() + *line;
    // An existing copy is neither refreshed nor noted for removal.
    if (fs::exists(target)) continue;
    fs::create_directories(target.parent_path());
    // The copy is written beside its target and renamed into place, so a failed read leaves nothing.
    fs::path partial = target.string() + ".part-" + engine::Guid::NewGuid().ToString();
    try {
      fs::copy_file(assets.string() + *line, partial);
      fs::rename(partial, target);
    } catch (...) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      throw;
    }
    deleteAssets_.push_back(target.string());
  }
  // Keeps printf fields as written, since only the pattern had wildcards; the folder is changed
  // even when no asset matched.
  pathInStreamingAssetsCopy_ = path;
  ReplaceAll(pathInStreamingAssetsCopy_, kStreamingAssetsPath, cache.string());
}

}  // namespace Reelmill
