#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dance/TakeStatusData.h"
#include "app/dance/reelmill/CommandArguments.h"
#include "app/dance/reelmill/FfmpegCommand.h"
#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

class DanceManagerV2;

// An editing run that did not produce its file: names the operation, ffmpeg's exit code and the last
// diagnostic lines.
class VideoEditException : public engine::EngineException {
 public:
  using engine::EngineException::EngineException;
};

// The dance scene's editing chain: each step fills a command template with file names, times and
// filter expressions, runs it on a fresh copy of the template's runner, waits for the run to end and
// yields the file it produced. A run counts only when ffmpeg ended with code 0 and wrote a non-empty
// file; otherwise the partial file is deleted and the step fails with a VideoEditException.
class VideoMerger : public engine::Component {
 public:
  using Path = std::optional<std::string>;
  using Take = std::optional<TakeStatusData>;
  using Arguments = std::vector<std::string>;

  struct Fields {
    engine::Ref<Reelmill::FfmpegCommand> joinCommand, cutCommand, convertCommand, applyFilterCommand, chromaKeyCommand,
        addAudioCommand, combinedCommand, sideBySideCommand, imageToVideoCommand;
    std::string finalOverlayPath;  // below the read-only assets
    std::string chromakeyOptions;  // written after "chromakey="
    std::string singleAspect = "9/16";
    std::string doubleAspect = "18/16";
  };
  Fields fields;
  ENGINE_COPY_FIELDS(VideoMerger, fields)

  // The template lines, taken from the templates at creation (the combined one has none).
  std::string joinCommandOptions, cutCommandOptions, convertCommandOptions, applyFilterCommandOptions,
      chromaKeyCommandOptions, addAudioCommandOptions, imageToVideoCommandOptions, sideBySideCommandOptions;
  // Files the chain deletes when it is destroyed.
  std::vector<std::string> GeneratedTempVideos;

  static constexpr int kRunWaitMilliseconds = 100;

  std::string DancePath() const;
  int IntermediateVideoWidth() const;
  int IntermediateVideoHeight() const;
  int FinalVideoWidth() const;
  int FinalVideoHeight() const;
  int FinalVideoFps() const;
  const std::string& GetAspect(bool isDoubleVideo) const {
    return isDoubleVideo ? fields.doubleAspect : fields.singleAspect;
  }
  // The runner copy of the latest run (its Progress), or none.
  Reelmill::FfmpegCommand* CurrentCommand() const { return currentCommand_.Get(); }

  // Brings a camera recording to the intermediate size in the 9:16 shape; with `convert` yields the
  // (always temporary) conversion of the crop.
  engine::Task<Path> CropVideoAsync(std::string videoPath, int inputWidth, int inputHeight, bool isTempFile,
                                    bool convert);
  // Re-encodes a take's video stamped with the display aspect ratio; none without a take or video.
  engine::Task<Path> ConvertVideoAsync(Take takeData, bool isDoubleVideo, bool isTempFile);
  engine::Task<Path> ConvertImageToVideoAsync(Take takeData, bool isDoubleVideo, bool isTempFile);
  // Trims a take to its selection (converts an untrimmed one); none without a take or video.
  engine::Task<Path> CutVideoAsync(Take takeData, bool isDoubleVideo, bool isTempFile);
  // The first video on the left and the second on the right.
  engine::Task<Path> SideBySideVideoAsync(std::string videoPath1, std::string videoPath2, bool isTempFile);
  engine::Task<Path> ApplyVideoFilterAsync(std::string srcFilename, std::string outFilename, Arguments videoFilters,
                                           bool isTempFile);
  engine::Task<Path> ApplyCombinedVideoFilterAsync(std::string srcFilename, std::string outFilename, Arguments inputs,
                                                   std::string videoFilters, bool isTempFile);
  engine::Task<Path> ApplyChromaKeyAsync(std::string srcFilename, std::string outFilename, std::string background,
                                         bool isTempFile);
  engine::Task<Path> ApplyAddAudioAsync(std::string srcFilename, std::string outFilename, std::string audio,
                                        float volume, bool isTempFile);
  // Copies a file of the read-only assets to `destination` whole (an existing one is kept); a file
  // that cannot be read fails the copy and writes nothing.
  engine::Task<Path> CopyFromStreamingAssets(std::string filename, std::string destination);
  // Cuts, decorates and joins the takes into "completed_video.mp4", saves it into the album "Quor"
  // and, when saved, shares it. Fails when a step fails or the gallery refuses the file.
  engine::Task<std::string> JoinVideosAsync(std::vector<TakeStatusData> takes, bool isDoubleVideo,
                                            std::function<void(const std::string&)> progressUpdateAction);

  engine::Task<std::string> GetAudioClip(Take takeData, bool prepareAssets);
  engine::Task<std::string> GetChromaKeyBackground(Take takeData, bool prepareAssets);
  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name, kept verbatim
  engine::Task<std::string> getVideoFilterOptions(Take takeData, bool forCombined, bool prepareAssets);
  // The input and filter options that lay a take's overlay image over it in a run of its own.
  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name, kept verbatim
  Path getStickerOptions(const TakeStatusData& takeData) const;
  // Appends one filter, with an optional extra input, to a take's filter graph.
  static void AddVideoFilter(Arguments& inputCombined, std::string& filterCombined, int& currentInputIndex,
                             const std::string& srcFilename, std::string filter);
  static void AddStickerFilter(const TakeStatusData& takeData, Arguments& inputCombined, std::string& filterCombined,
                               int& currentInputIndex);
  engine::Task<std::string> CopyFromRelativeStreamingAssetsIfNeeded(std::string relativePath, bool isTempFile);

  void MarkAsTemporary(const std::string& filename);
  // Deletes the temporary files; a file that cannot be deleted is logged and kept in the list.
  void ClearTempVideos();

  // The codec placeholder (the double-quoted "{VIDEO_CODEC}" argument) becomes H.264 at 6500 kbit/s.
  static Reelmill::CommandArguments SetVideoCodec(Reelmill::CommandArguments input);
  // Milliseconds as "HH:MM:SS.mmm".
  static std::string FormatTimespan(double milliseconds);
  // The path with its extension (".mp4" or none) replaced by `suffix` ("_audio.mp4").
  static std::string WithSuffix(const std::string& path, const std::string& suffix);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // The common run step of every operation.
  engine::Task<std::string> RunAsync(std::string operation, engine::Ref<Reelmill::FfmpegCommand> command,
                                     Reelmill::CommandArguments line, std::string output, Arguments inputs,
                                     double expectedSeconds, bool isTempFile);
  // A conversion of a take's video with one of the two templates that take a take.
  engine::Task<Path> ConvertWith(std::string operation, engine::Ref<Reelmill::FfmpegCommand> command,
                                 std::string templateLine, std::string outputPattern, Take takeData, bool isDoubleVideo,
                                 bool isTempFile);
  DanceManagerV2& Manager() const;
  std::string NewOutput(const char* pattern) const;

  engine::Ref<Reelmill::FfmpegCommand> currentCommand_;
};

}  // namespace quor
