// The final join of the editing chain: per take its cut, music, background, colour filter and
// overlay image, then all takes scaled, concatenated and framed, saved into the gallery and shared.
#include <filesystem>

#include "app/dance/DanceManagerV2.h"
#include "app/dance/VideoMerger.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "engine/async/Async.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/text/Guid.h"
#include "engine/text/WhiteSpace.h"
#include "platform/Services.h"
#include "platform/ffmpeg/MediaProbe.h"
#include "platform/files/IAppFolders.h"
#include "platform/gallery/IGallery.h"
#include "platform/gallery/IShareSheet.h"

namespace quor {

namespace fs = std::filesystem;
using Reelmill::CommandArguments;

namespace {

bool IsBlank(const std::string& text) { return engine::WhiteSpace::IsBlank(text); }

// A list of arguments, made outside the coroutines: GCC 12 cannot keep an initializer list in a
// coroutine frame.
template <class... T>
std::vector<std::string> Args(T&&... values) {
  std::vector<std::string> list;
  (list.emplace_back(std::forward<T>(values)), ...);
  return list;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. `from` must not be empty, since an empty pattern matches at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

// Without a LocalizationManager instance the key itself serves as the text.
std::string Localized(const std::string& key) {
  if (LocalizationManager* localization = LocalizationManager::Instance()) return localization->GetLocalizedString(key);
  return key;
}

// A file that cannot be probed counts as 0 seconds. The total expected for the join then comes out
// short, but the join goes on.
double ProbeSeconds(const std::string& path) {
  try {
    return platform::MediaProbe::Probe(path).durationSeconds;
  } catch (const std::exception&) {
    return 0;
  }
}

// Carries both values of the gallery's callback through the completion source as one result.
struct GalleryAnswer {
  bool success = false;
  std::string path;
};

}  // namespace

// Filters are written as if they stood alone: [0:v] is the take, [1:v] their own extra input,
// [out] the result. Joining them renumbers the input and feeds the previous [out] in place of the
// take. After a background (input 1) and a colour filter without input, the overlay image is input
// 2, so "[0:v][1:v]overlay=0:0[out]" is appended as "[out][2:v]overlay=0:0[out]".
void VideoMerger::AddVideoFilter(Arguments& inputCombined, std::string& filterCombined, int& currentInputIndex,
                                 const std::string& srcFilename, std::string filter) {
  // A blank name adds no input and leaves the index alone. The index must equal the number of "-i"
  // pairs, because ffmpeg numbers inputs by their order and the take itself is input 0.
  if (!IsBlank(srcFilename)) {
    inputCombined.push_back("-i");
    inputCombined.push_back(srcFilename);
    ++currentInputIndex;
  }
  ReplaceAll(filter, "[1:", "[" + std::to_string(currentInputIndex) + ":");
  // The first filter keeps [0:v] and so reads the take; each later one must read [out], or the
  // work of the filters before it would be lost.
  if (!IsBlank(filterCombined)) {
    ReplaceAll(filter, "[0:v]", "[out]");
    filterCombined += ";";
  }
  filterCombined += filter;
}

// Stickers and texts share one overlay image, so either kind is enough to add it, and it is added
// once.
void VideoMerger::AddStickerFilter(const TakeStatusData& takeData, Arguments& inputCombined,
                                   std::string& filterCombined, int& currentInputIndex) {
  if (!takeData.Video) return;
  std::size_t count = (takeData.Video->Stickers ? takeData.Video->Stickers->size() : 0) +
                      (takeData.Video->Texts ? takeData.Video->Texts->size() : 0);
  if (count > 0 && !IsBlank(takeData.Video->OverlayPath))
    AddVideoFilter(inputCombined, filterCombined, currentInputIndex, takeData.Video->OverlayPath,
                   "[0:v][1:v]overlay=0:0[out]");
}

// No value means the take has no stickers; an empty string means it has some but no overlay image
// to lay over.
VideoMerger::Path VideoMerger::getStickerOptions(const TakeStatusData& takeData) const {
  if (!takeData.Video || !takeData.Video->Stickers || takeData.Video->Stickers->empty()) return std::nullopt;
  if (IsBlank(takeData.Video->OverlayPath)) return std::string();
  return CommandArguments::Quote("-i") + " " + CommandArguments::Quote(takeData.Video->OverlayPath) +
         " -filter_complex overlay=0:0";
}

// An empty result stands for no take, no video, no clip chosen or a clip the manager does not
// know. The join skips the music step on it.
engine::Task<std::string> VideoMerger::GetAudioClip(Take takeData, bool prepareAssets) {
  (void)prepareAssets;  // assets are read in place on a desktop
  if (!takeData || !takeData->Video || IsBlank(takeData->Video->AudioClip)) co_return "";
  auto item = Manager().GetAudioClip(takeData->Video->AudioClip);
  co_return item ? item->GetFullAssetPath() : std::string();
}

engine::Task<std::string> VideoMerger::GetChromaKeyBackground(Take takeData, bool prepareAssets) {
  (void)prepareAssets;
  if (!takeData || !takeData->Video || IsBlank(takeData->Video->Background)) co_return "";
  auto item = Manager().GetBackground(takeData->Video->Background);
  co_return item ? item->GetFullAssetPath() : std::string();
}

engine::Task<std::string> VideoMerger::getVideoFilterOptions(Take takeData, bool forCombined, bool prepareAssets) {
  (void)prepareAssets;
  std::string result;
  if (takeData && takeData->Video && !IsBlank(takeData->Video->VideoFilter)) {
    auto item = Manager().GetVideoFilter(takeData->Video->VideoFilter);
    // A blank FfmpegFilter counts as no filter, even when the combined form is asked for.
    if (item && !IsBlank(item->FfmpegFilter)) result = forCombined ? item->FfmpegCombinedFilter : item->FfmpegFilter;
  }
  // Gives up one frame even when there is no filter, so callers resume on a later frame.
  co_await engine::Task<>::NextFrame();
  co_return result;
}

engine::Task<std::string> VideoMerger::CopyFromRelativeStreamingAssetsIfNeeded(std::string relativePath,
                                                                               bool isTempFile) {
  (void)isTempFile;  // read in place: nothing is copied or marked
  fs::path relative(relativePath);
  // An absolute path has to be refused before the join below, because the path operator "/" drops
  // its left side when the right side is absolute.
  bool inside = !IsBlank(relativePath) && !relative.is_absolute();
  // The check goes by the path's parts, so "a/../b" is refused too, although it would stay inside
  // the folder.
  for (const auto& part : relative) inside = inside && part != "..";
  if (!inside) throw engine::ArgumentException("Not a file of the assets: " + CommandArguments::Quote(relativePath));
  co_return (platform::Services::Get<platform::IAppFolders>().AssetsFolder() / relativePath).string();
}

// The takes are held by value, so the references in the loop stay valid across each co_await.
// Takes are processed one after another, and an exception from any step ends the whole join.
engine::Task<std::string> VideoMerger::JoinVideosAsync(std::vector<TakeStatusData> takes, bool isDoubleVideo,
                                                       std::function<void(const std::string&)> progressUpdateAction) {
  Arguments inputList;
  std::string scaleChains;
  std::string concatInputs;
  int usable = 0;
  int takeNumber = 0;
  double expectedSeconds = 0;
  for (const TakeStatusData& take : takes) {
    if (progressUpdateAction)
      progressUpdateAction(
          fmt::format("{} {}/{}", Localized("editing.processing.take.progress"), takeNumber + 1, takes.size()));
    // A take without a file becomes an empty name here; the steps below test for that and the take
    // is left out of the join.
    Path cut = co_await CutVideoAsync(take, isDoubleVideo, true);
    std::string video = cut.value_or("");
    std::string music = co_await GetAudioClip(take, true);
    if (!IsBlank(music) && !IsBlank(video)) {
      float volume = take.Video ? take.Video->AudioClipVolume : 1.0f;
      // Each step writes under a new name because ffmpeg cannot read and write the same file:
      // "a.mp4" becomes "a_audio.mp4", then "a_audio_filtered.mp4".
      video = (co_await ApplyAddAudioAsync(video, WithSuffix(video, "_audio.mp4"), music, volume, true)).value_or("");
    }
    Arguments inputCombined;
    std::string filterCombined;
    int combinedIndex = 0;
    std::string background = co_await GetChromaKeyBackground(take, true);
    std::string filter = co_await getVideoFilterOptions(take, true, false);
    // The background comes first, so the colour filter tints take and background together, and the
    // overlay image, added last, keeps its own colours.
    if (!IsBlank(background))
      AddVideoFilter(inputCombined, filterCombined, combinedIndex, background,
                     "[0:v]chromakey=" + fields.chromakeyOptions +
                         "[ckout];[1:v][ckout]overlay,setdar=" + GetAspect(isDoubleVideo) + "[out]");
    if (!IsBlank(filter)) AddVideoFilter(inputCombined, filterCombined, combinedIndex, "", filter);
    AddStickerFilter(take, inputCombined, filterCombined, combinedIndex);
    if (!IsBlank(filterCombined) && !IsBlank(video))
      video = (co_await ApplyCombinedVideoFilterAsync(video, WithSuffix(video, "_filtered.mp4"), inputCombined,
                                                      filterCombined, true))
                  .value_or("");
    if (!IsBlank(video)) {
      inputList.push_back("-i");
      inputList.push_back(video);
      // `usable` is also this file's input number, so a skipped take must not raise it. Scaling to
      // one size is required, since concat needs segments of equal dimensions.
      scaleChains += fmt::format("[{0}:v:0]fps={1},scale={2}:{3}[v{0}];", usable, FinalVideoFps(), FinalVideoWidth(),
                                 FinalVideoHeight());
      // Concat takes its inputs segment by segment, picture then sound, so every file used here
      // needs an audio stream.
      concatInputs += fmt::format("[v{0}][{0}:a:0]", usable);
      expectedSeconds += ProbeSeconds(video);
      ++usable;
    }
    ++takeNumber;
  }
  if (progressUpdateAction) progressUpdateAction(Localized("editing.processing.final.merge"));
  std::string frame = co_await CopyFromRelativeStreamingAssetsIfNeeded(fields.finalOverlayPath, true);
  // The frame goes in after all takes, which makes its input number equal to `usable`.
  inputList.push_back("-i");
  inputList.push_back(frame);
  // The scale chains lose their last semicolon; the concatenation follows after a comma.
  std::string chains = scaleChains;
  // pop_back on an empty string is undefined, hence the test.
  if (!chains.empty()) chains.pop_back();
  // With two takes this ends in
  // "[v0][0:a:0][v1][1:a:0]concat=n=2:v=1:a=1[outv][outa];[outv][2]overlay=0:0[outv]", where input
  // 2 is the frame.
  std::string graph = fmt::format("{},{}concat=n={}:v=1:a=1[outv][outa];[outv][{}]overlay=0:0[outv]", chains,
                                  concatInputs, usable, usable);
  engine::Log::Info("complex filter: {}", graph);
  std::string output = (fs::path(DancePath()) / "completed_video.mp4").string();
  // The output name is fixed, so a file left by an earlier join is removed and cannot pass for the
  // result of this run.
  if (fs::exists(output)) fs::remove(output);
  // The template is parsed before it is filled, so spaces in paths and semicolons in the graph are
  // not read as template syntax.
  CommandArguments line = CommandArguments::Parse(joinCommandOptions);
  line.Replace("{INPUT_FILE_NAMES}", inputList);
  line.Replace("{OUTPUT_FILE_NAME}", Args(output));
  line.Replace("{FILTERS}", Args(graph));
  // SetVideoCodec receives a copy, so this affects the logged text and leaves `line` as it is.
  engine::Log::Info("{}", SetVideoCodec(line).ToDisplayText());
  Arguments read;
  // The list alternates "-i" and a path, so every second element is a file the run reads, the
  // frame included.
  for (std::size_t i = 0; i + 1 < inputList.size(); i += 2) read.push_back(inputList[i + 1]);
  std::string joined =
      co_await RunAsync(std::string("Join"), fields.joinCommand, std::move(line), output, read, expectedSeconds, false);

  // The gallery's answer completes the join; a refused save fails it, and nothing is shared.
  auto answer = std::make_shared<engine::TaskCompletionSource<GalleryAnswer>>();
  // The local name is the same for each join; a fresh GUID keeps the saved videos apart in the
  // album.
  std::string galleryName = engine::Guid::NewGuid().ToString() + ".mp4";
  platform::Services::Get<platform::IGallery>().SaveVideoToGallery(joined, "Quor", galleryName,
                                                                   [answer](bool success, const std::string& path) {
                                                                     // The lambda holds its own share of the completion
                                                                     // source, which therefore outlives a late callback.
                                                                     // TrySetResult ignores a second answer.
                                                                     answer->TrySetResult(GalleryAnswer{success, path});
                                                                   });
  GalleryAnswer saved = co_await answer->Task();
  if (!saved.success) throw VideoEditException("Join failed: the gallery refused " + joined + ".");
  // The share outcome is only logged: the join returns without waiting for it, and a cancelled
  // share does not fail it.
  platform::Services::Get<platform::IShareSheet>().Share(
      joined, "Quor", Localized("Quor Dance"), [](platform::ShareResult result, const std::string& app) {
        engine::Log::Info("Share result: {}, selected app: {}",
                          result == platform::ShareResult::Shared ? "Shared" : "NotShared", app);
      });
  co_return joined;
}

}  // namespace quor
