/*
 * Edits dance videos by filling in ffmpeg command templates and running them from input files to a
 * new output file. An operation replaces the placeholders of its template and awaits RunAsync,
 * which starts a copy of the template object, waits for it to end and checks the result.
 * Operations can be chained by passing one's output path to the next as input. They share the
 * command lines read in OnCreate, the sizes and folder of the dance manager, and a list of
 * temporary files that OnDestroy clears.
 */
#include "app/dance/VideoMerger.h"

#include <cmath>
#include <filesystem>

#include "app/dance/DanceManagerV2.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Guid.h"
#include "engine/text/WhiteSpace.h"
#include "platform/Services.h"
#include "platform/ffmpeg/MediaProbe.h"
#include "platform/files/IAppFolders.h"

namespace quor {

namespace fs = std::filesystem;
using Reelmill::CommandArguments;
using Reelmill::FfmpegCommand;

namespace {

// A list of arguments, made outside the coroutines: GCC 12 cannot keep an initializer list in a
// coroutine frame.
template <class... T>
std::vector<std::string> Args(T&&... values) {
  std::vector<std::string> list;
  (list.emplace_back(std::forward<T>(values)), ...);
  return list;
}

// The shape of one take: 9:16.
constexpr float kPortrait = 0.5625f;

// The length of a media file in seconds, 0 when it cannot be read (only progress uses it).
double ProbeSeconds(const std::string& path) {
  try {
    return platform::MediaProbe::Probe(path).durationSeconds;
  } catch (const std::exception&) {
    return 0;
  }
}

// The same file named two ways counts as one.
bool SameFile(const std::string& a, const std::string& b) {
  // The weak form also resolves a path whose last part does not exist yet, as is usual for an
  // output before its run.
  std::error_code error;
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

}  // namespace

// The lines are read once, so later changes to these templates' options do not reach the
// operations. A missing template gives an empty line.
void VideoMerger::OnCreate() {
  auto line = [](const engine::Ref<FfmpegCommand>& command) {
    FfmpegCommand* c = command.Get();
    return c ? c->Options() : std::string();
  };
  joinCommandOptions = line(fields.joinCommand);
  cutCommandOptions = line(fields.cutCommand);
  convertCommandOptions = line(fields.convertCommand);
  applyFilterCommandOptions = line(fields.applyFilterCommand);
  chromaKeyCommandOptions = line(fields.chromaKeyCommand);
  addAudioCommandOptions = line(fields.addAudioCommand);
  imageToVideoCommandOptions = line(fields.imageToVideoCommand);
  sideBySideCommandOptions = line(fields.sideBySideCommand);
}

void VideoMerger::OnDestroy() { ClearTempVideos(); }

// The folder and size getters below go through here, so they throw as well when the scene has no
// dance manager.
DanceManagerV2& VideoMerger::Manager() const {
  DanceManagerV2* manager = DanceManagerV2::Instance();
  if (!manager) throw engine::InvalidOperationException("The editing chain needs the dance manager.");
  return *manager;
}

std::string VideoMerger::DancePath() const { return Manager().DancePath(); }
// Half the final width, because two takes stand side by side: the default 456 gives 228 for each.
// The height is not halved.
int VideoMerger::IntermediateVideoWidth() const { return Manager().fields.VideoWidth / 2; }
int VideoMerger::IntermediateVideoHeight() const { return Manager().fields.VideoHeight; }
int VideoMerger::FinalVideoWidth() const { return Manager().fields.VideoWidth; }
int VideoMerger::FinalVideoHeight() const { return Manager().fields.VideoHeight; }
int VideoMerger::FinalVideoFps() const { return Manager().fields.VideoFps; }

// The pattern must contain "{0}", or the replace throws. The fresh identifier keeps repeated runs
// of one operation from sharing a file.
std::string VideoMerger::NewOutput(const char* pattern) const {
  std::string name = pattern;
  std::string guid = engine::Guid::NewGuid().ToString();
  name.replace(name.find("{0}"), 3, guid);
  return (fs::path(DancePath()) / name).string();
}

// RunAsync calls this for every run, so the operations leave the codec placeholder in their lines
// and share one encoder setting.
CommandArguments VideoMerger::SetVideoCodec(CommandArguments input) {
  input.ReplaceQuoted("{VIDEO_CODEC}", {"libx264", "-b:v", "6500k"});
  return input;
}

std::string VideoMerger::FormatTimespan(double milliseconds) {
  // Rounded to whole milliseconds before splitting, so the parts carry correctly; below zero
  // counts as zero. 3723004 becomes 01:02:03.004.
  auto total = static_cast<long long>(std::llround(milliseconds));
  if (total < 0) total = 0;
  return fmt::format("{:02}:{:02}:{:02}.{:03}", total / 3600000, total / 60000 % 60, total / 1000 % 60, total % 1000);
}

std::string VideoMerger::WithSuffix(const std::string& path, const std::string& suffix) {
  fs::path p(path);
  std::string stem = p.extension() == ".mp4" ? p.stem().string() : p.filename().string();
  return (p.parent_path() / (stem + suffix)).string();
}

// A path is listed once however often it is marked.
void VideoMerger::MarkAsTemporary(const std::string& filename) {
  if (std::find(GeneratedTempVideos.begin(), GeneratedTempVideos.end(), filename) == GeneratedTempVideos.end())
    GeneratedTempVideos.push_back(filename);
}

void VideoMerger::ClearTempVideos() {
  // The loop walks a copy because it erases from the list itself. A file that is already gone is
  // no error and leaves the list; one that cannot be deleted stays listed for a later call.
  for (const std::string& path : std::vector<std::string>(GeneratedTempVideos)) {
    std::error_code error;
    fs::remove(path, error);
    if (error) {
      engine::Log::Error("ClearTempVideos: could not delete {} ({})", path, error.message());
      continue;
    }
    std::erase(GeneratedTempVideos, path);
  }
}

// Runs one filled command to its end and returns the output path, or throws; a failure is not
// reported as an empty result. The parameters are taken by value so that they live in the
// coroutine across its waits. The expected length feeds the runner's duration and does not limit
// the run.
engine::Task<std::string> VideoMerger::RunAsync(std::string operation, engine::Ref<FfmpegCommand> command,
                                                CommandArguments line, std::string output, Arguments inputs,
                                                double expectedSeconds, bool isTempFile) {
  // A run writing over one of its inputs would destroy what it reads.
  for (const auto& input : inputs)
    if (SameFile(input, output))
      throw engine::ArgumentException(fmt::format("{}: the output {} is one of its inputs.", operation, output));
  FfmpegCommand* tmpl = command.Get();
  if (!tmpl) throw engine::InvalidOperationException(operation + ": the chain has no template for it.");
  fs::create_directories(fs::path(output).parent_path());
  // An old output is removed first, so a file found after the run was written by it. This must
  // follow the input check above, which keeps an input from being deleted here.
  if (fs::exists(output)) fs::remove(output);
  co_await engine::Task<>::Delay(kRunWaitMilliseconds);
  co_await engine::Task<>::NextFrame();

  // Each run gets its own copy of the template object, placed under this one, so the template
  // keeps its arguments and state for the next run.
  engine::SceneObject& copyObject = engine::Instantiate(tmpl->GetSceneObject(), &GetTransform());
  FfmpegCommand* runner = copyObject.GetComponent<FfmpegCommand>();
  if (!runner) throw engine::InvalidOperationException(operation + ": the template lost its runner.");
  runner->Arguments(SetVideoCodec(std::move(line)));
  runner->DurationTime(engine::TimeSpan::FromSeconds(expectedSeconds));
  runner->ExecuteFfmpeg();
  // The copy may be destroyed during the waits, for instance with the scene, so it is looked up
  // again through the reference after each one instead of through the plain pointer.
  engine::Ref<FfmpegCommand> copy(runner);
  currentCommand_ = copy;

  co_await engine::Task<>::Delay(kRunWaitMilliseconds);
  while (copy.Get() && copy.Get()->IsRunning()) co_await engine::Task<>::Delay(kRunWaitMilliseconds);
  co_await engine::Task<>::Delay(kRunWaitMilliseconds);
  co_await engine::Task<>::NextFrame();

  // A copy that has vanished counts as failed with code -1. The code and last lines are fetched
  // before the object is destroyed.
  int code = copy.Get() ? copy.Get()->ReturnCode() : -1;
  std::vector<std::string> tail = copy.Get() ? copy.Get()->LastLines() : std::vector<std::string>{};
  if (copy.Get()) engine::Destroy(copy.Get()->GetSceneObject());

  std::error_code error;
  // A zero exit code is not enough: the output must also exist and hold at least one byte.
  bool wrote = fs::is_regular_file(output, error) && fs::file_size(output, error) > 0;
  if (code != 0 || !wrote) {
    // A partial file is deleted at once, so a failed run adds nothing to the temporary list.
    fs::remove(output, error);
    std::string lines;
    for (const auto& l : tail) lines += "\n  " + l;
    throw VideoEditException(fmt::format("{} failed: ffmpeg ended with code {}{}{}", operation, code,
                                         wrote ? "" : " and wrote no file", lines.empty() ? "" : ":" + lines));
  }
  // An output not marked as temporary is left for the caller to manage; ClearTempVideos does not
  // touch it.
  if (isTempFile) MarkAsTemporary(output);
  co_return output;
}

// Cuts the picture to 9:16, scales it to one take's size and, when asked, passes the result
// through ConvertVideoAsync. That second pass writes another file, which is always marked as
// temporary; isTempFile governs the cropped one.
engine::Task<VideoMerger::Path> VideoMerger::CropVideoAsync(std::string videoPath, int inputWidth, int inputHeight,
                                                            bool isTempFile, bool convert) {
  // An unknown height is treated as already being 9:16, which also avoids a division by zero.
  float aspect = inputHeight != 0 ? static_cast<float>(inputWidth) / static_cast<float>(inputHeight) : kPortrait;
  std::string output = NewOutput("tmp_{0}_crop.mp4");
  std::string scale = fmt::format("scale={}:{}", IntermediateVideoWidth(), IntermediateVideoHeight());
  // The side that is too long is cut. A 1280 by 720 picture keeps its height and is cropped to 405
  // by 720; a 1080 by 2400 one keeps its width and is cropped to 1080 by 1920.
  std::string crop = aspect < kPortrait ? "crop=iw:iw/9*16," + scale : "crop=ih/16*9:ih," + scale;
  CommandArguments line = CommandArguments::Parse(convertCommandOptions);
  // Paths are put in after the template has been parsed, so they are not themselves parsed as
  // command text.
  line.Replace("{INPUT_FILE_NAME}", Args(videoPath));
  line.Replace("{OUTPUT_FILE_NAME}", Args(output));
  line.Replace("{VIDEO_FILTERS}", Args("-r", "30", "-filter:v", crop));
  std::string cropped = co_await RunAsync(std::string("Crop"), fields.convertCommand, std::move(line), output,
                                          Args(videoPath), ProbeSeconds(videoPath), isTempFile);
  if (!convert) co_return cropped;
  // The conversion takes a take rather than a path, so the cropped file is wrapped in a temporary
  // one.
  Take take{TakeStatusData{}};
  take->Video = std::make_shared<RecordedVideoStatusData>();
  take->Video->VideoPath = cropped;
  Path converted = co_await ConvertVideoAsync(std::move(take), false, true);
  co_return converted;
}

// Not a coroutine itself: it hands its arguments to ConvertWith and returns that task. The image
// version below differs in its template, name pattern and operation label.
engine::Task<VideoMerger::Path> VideoMerger::ConvertVideoAsync(Take takeData, bool isDoubleVideo, bool isTempFile) {
  return ConvertWith(std::string("Convert"), fields.convertCommand, convertCommandOptions,
                     std::string("tmp_{0}_conv.mp4"), std::move(takeData), isDoubleVideo, isTempFile);
}

engine::Task<VideoMerger::Path> VideoMerger::ConvertImageToVideoAsync(Take takeData, bool isDoubleVideo,
                                                                      bool isTempFile) {
  return ConvertWith(std::string("Image to video"), fields.imageToVideoCommand, imageToVideoCommandOptions,
                     std::string("tmp_{0}_img.mp4"), std::move(takeData), isDoubleVideo, isTempFile);
}

engine::Task<VideoMerger::Path> VideoMerger::ConvertWith(std::string operation,
                                                         engine::Ref<Reelmill::FfmpegCommand> command,
                                                         std::string templateLine, std::string outputPattern,
                                                         Take takeData, bool isDoubleVideo, bool isTempFile) {
  // A take without a video gives no path instead of an error, so the caller must check the result.
  if (!takeData || !takeData->Video) co_return std::nullopt;
  std::string source = takeData->Video->VideoPath;
  std::string output = NewOutput(outputPattern.c_str());
  CommandArguments line = CommandArguments::Parse(templateLine);
  line.Replace("{INPUT_FILE_NAME}", Args(source));
  line.Replace("{OUTPUT_FILE_NAME}", Args(output));
  // The setdar filter sets the display shape written in the file; it does not resize the picture.
  line.Replace("{VIDEO_FILTERS}", Args("-filter_complex", "setdar=" + GetAspect(isDoubleVideo)));
  co_return co_await RunAsync(std::move(operation), command, std::move(line), output, Args(source),
                              ProbeSeconds(source), isTempFile);
}

engine::Task<VideoMerger::Path> VideoMerger::CutVideoAsync(Take takeData, bool isDoubleVideo, bool isTempFile) {
  if (!takeData || !takeData->Video) co_return std::nullopt;
  // The reference stays valid across the waits because the take, held in the coroutine, shares
  // ownership of the record.
  const RecordedVideoStatusData& video = *takeData->Video;
  // Without a known length the fractions cannot become times, and the full selection leaves
  // nothing to trim. Both cases still go through a conversion, so the result is a new file with
  // the requested shape.
  if (video.TotalDurationMs <= 0 || (video.SelectionStart == 0.0f && video.SelectionEnd == 1.0f))
    co_return co_await ConvertVideoAsync(takeData, isDoubleVideo, isTempFile);
  std::string output = NewOutput("tmp_{0}_cut.mp4");
  // With 12000 ms and a selection from 0.25 to 0.75, the cut runs from 3000 to 9000, so the
  // duration is 6000 ms and the expected length 6 seconds.
  double start = std::round(video.TotalDurationMs * static_cast<double>(video.SelectionStart));
  double end = std::round(video.TotalDurationMs * static_cast<double>(video.SelectionEnd));
  std::string startText = FormatTimespan(start);
  std::string endText = FormatTimespan(end);
  engine::Log::Info("{} {}", startText, endText);
  CommandArguments line = CommandArguments::Parse(cutCommandOptions);
  line.Replace("{INPUT_FILE_NAME}", Args(video.VideoPath));
  line.Replace("{OUTPUT_FILE_NAME}", Args(output));
  line.ReplaceText("{START_TIME}", startText);
  line.ReplaceText("{END_TIME}", endText);
  line.ReplaceText("{DURATION}", FormatTimespan(end - start));
  line.Replace("{VIDEO_FILTERS}", Args("-filter_complex", "setdar=" + GetAspect(isDoubleVideo)));
  co_return co_await RunAsync(std::string("Cut"), fields.cutCommand, std::move(line), output, Args(video.VideoPath),
                              (end - start) / 1000.0, isTempFile);
}

engine::Task<VideoMerger::Path> VideoMerger::SideBySideVideoAsync(std::string videoPath1, std::string videoPath2,
                                                                  bool isTempFile) {
  std::string output = NewOutput("tmp_{0}_sbs.mp4");
  CommandArguments line = CommandArguments::Parse(sideBySideCommandOptions);
  line.Replace("{INPUT_FILE_NAMES}", Args("-i", videoPath1, "-i", videoPath2));
  line.Replace("{OUTPUT_FILE_NAME}", Args(output));
  // The hstack filter needs both pictures to have the same height, so the takes must be brought to
  // a common size first. It runs on to the end of the longer input, hence the larger length below.
  line.Replace("{VIDEO_FILTERS}", Args("-filter_complex", "hstack"));
  double seconds = std::max(ProbeSeconds(videoPath1), ProbeSeconds(videoPath2));
  co_return co_await RunAsync(std::string("Side by side"), fields.sideBySideCommand, std::move(line), output,
                              Args(videoPath1, videoPath2), seconds, isTempFile);
}

// The caller names the output and supplies the filter arguments whole, including their option
// names. Giving the source as the output is refused by RunAsync.
engine::Task<VideoMerger::Path> VideoMerger::ApplyVideoFilterAsync(std::string srcFilename, std::string outFilename,
                                                                   Arguments videoFilters, bool isTempFile) {
  CommandArguments line = CommandArguments::Parse(applyFilterCommandOptions);
  line.Replace("{INPUT_FILE_NAME}", Args(srcFilename));
  line.Replace("{OUTPUT_FILE_NAME}", Args(outFilename));
  line.Replace("{VIDEO_FILTERS}", videoFilters);
  co_return co_await RunAsync(std::string("Filter"), fields.applyFilterCommand, std::move(line), outFilename,
                              Args(srcFilename), ProbeSeconds(srcFilename), isTempFile);
}

engine::Task<VideoMerger::Path> VideoMerger::ApplyCombinedVideoFilterAsync(std::string srcFilename,
                                                                           std::string outFilename, Arguments inputs,
                                                                           std::string videoFilters, bool isTempFile) {
  // This template is read at call time rather than in OnCreate, so it is checked here before its
  // options are used.
  FfmpegCommand* combined = fields.combinedCommand.Get();
  if (!combined) throw engine::InvalidOperationException("Combined filter: the chain has no template for it.");
  CommandArguments line = CommandArguments::Parse(combined->Options());
  line.Replace("{INPUT_FILE_NAME}", Args(srcFilename));
  line.Replace("{OUTPUT_FILE_NAME}", Args(outFilename));
  line.Replace("{VIDEO_FILTERS}", Args(videoFilters));
  line.Replace("{VIDEO_FILTERS_INPUT}", inputs);
  // The codec is filled into a copy for the log; the line itself keeps its placeholder for
  // RunAsync.
  engine::Log::Info("[ComboFilter] {}", SetVideoCodec(line).ToDisplayText());
  Arguments read = Args(srcFilename);
  // Files behind "-i" join the list that RunAsync compares with the output: "-i", "a.png", "-i",
  // "b.png" adds both pictures. The bound i + 1 stops before a trailing "-i" and also holds for an
  // empty list.
  for (std::size_t i = 0; i + 1 < inputs.size(); ++i)
    if (inputs[i] == "-i") read.push_back(inputs[i + 1]);
  co_return co_await RunAsync(std::string("Combined filter"), fields.combinedCommand, std::move(line), outFilename,
                              read, ProbeSeconds(srcFilename), isTempFile);
}

engine::Task<VideoMerger::Path> VideoMerger::ApplyChromaKeyAsync(std::string srcFilename, std::string outFilename,
                                                                 std::string background, bool isTempFile) {
  CommandArguments line = CommandArguments::Parse(chromaKeyCommandOptions);
  line.Replace("{INPUT_FILE_NAME}", Args(srcFilename));
  line.Replace("{OUTPUT_FILE_NAME}", Args(outFilename));
  line.Replace("{BACKGROUND_FILE_NAME}", Args(background));
  // The background is passed as an input too, so the output cannot overwrite it. The expected
  // length comes from the source alone.
  co_return co_await RunAsync(std::string("Chroma key"), fields.chromaKeyCommand, std::move(line), outFilename,
                              Args(srcFilename, background), ProbeSeconds(srcFilename), isTempFile);
}

engine::Task<VideoMerger::Path> VideoMerger::ApplyAddAudioAsync(std::string srcFilename, std::string outFilename,
                                                                std::string audio, float volume, bool isTempFile) {
  CommandArguments line = CommandArguments::Parse(addAudioCommandOptions);
  line.Replace("{INPUT_FILE_NAME}", Args(srcFilename));
  line.Replace("{OUTPUT_FILE_NAME}", Args(outFilename));
  line.Replace("{AUDIO_FILE_NAME}", Args(audio));
  // Seven significant digits hide the float's rounding noise, so 0.8 is written as 0.8. The volume
  // is not clamped here.
  line.ReplaceText("{AUDIO_VOLUME}", fmt::format("{:.7g}", volume));
  co_return co_await RunAsync(std::string("Add audio"), fields.addAudioCommand, std::move(line), outFilename,
                              Args(srcFilename, audio), ProbeSeconds(srcFilename), isTempFile);
}

// An existing destination is returned as it is, without comparing it to the source, so a changed
// asset needs a new name or the old copy deleted. The copy is not put on the temporary list.
engine::Task<VideoMerger::Path> VideoMerger::CopyFromStreamingAssets(std::string filename, std::string destination) {
  if (fs::exists(destination)) co_return destination;
  fs::create_directories(fs::path(destination).parent_path());
  // Copied beside the destination and renamed into place: a failed read leaves nothing behind.
  fs::path partial = destination + ".part-" + engine::Guid::NewGuid().ToString();
  try {
    fs::copy_file(filename, partial);
    // Both names lie in one folder, so the rename needs no second copy, and the destination name
    // appears only once the content is complete.
    fs::rename(partial, destination);
  } catch (...) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
  co_return destination;
}

}  // namespace quor
