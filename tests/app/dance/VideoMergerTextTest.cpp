/*
 * Checks the strings VideoMerger prepares for ffmpeg: time stamps, output paths, the filter graph
 * and the codec options. The tests compare text and start no program. In the graph tests one
 * inputs list, one graph string and one index pass through successive calls, so each call builds
 * on what the call before it left there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dance/VideoMerger.h"

namespace {

using quor::VideoMerger;

TEST(VideoMergerTextTest, TimesAreHoursMinutesSecondsAndMilliseconds) {
  EXPECT_EQ(VideoMerger::FormatTimespan(2500), "00:00:02.500");
  EXPECT_EQ(VideoMerger::FormatTimespan(7500), "00:00:07.500");
  // 3723004 ms is 3600000 + 2 * 60000 + 3 * 1000 + 4, so each field holds a different digit and a
  // swapped field would show.
  EXPECT_EQ(VideoMerger::FormatTimespan(3723004), "01:02:03.004");
  EXPECT_EQ(VideoMerger::FormatTimespan(0), "00:00:00.000");
}

TEST(VideoMergerTextTest, OnlyTheExtensionChangesWhenAStepNamesItsOutput) {
  struct Case {
    const char* path;
    const char* out;
  };
  // A final .mp4 gives way to the suffix, while .mp4 inside a folder name stays. A path that ends
  // otherwise, such as take.mov, keeps its whole text and has the suffix appended.
  const Case cases[] = {
      {"/d/tmp_a_cut.mp4", "/d/tmp_a_cut_audio.mp4"},
      {"/d/my.mp4.folder/take.mp4", "/d/my.mp4.folder/take_audio.mp4"},
      {"/d/take", "/d/take_audio.mp4"},
      {"/d/take.mov", "/d/take.mov_audio.mp4"},
  };
  for (const Case& c : cases) EXPECT_EQ(VideoMerger::WithSuffix(c.path, "_audio.mp4"), c.out) << c.path;
}

TEST(VideoMergerTextTest, FiltersChainIntoOneGraphWithEachExtraInputNumbered) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> filters;  // extra input, filter
    std::vector<std::string> inputs;
    std::string graph;
  };
  const std::string key = "[0:v]chromakey=0x00FF00:0.3:0.1[ckout];[1:v][ckout]overlay,setdar=18/16[out]";
  const std::string sepia = "[0:v]colorchannelmixer=rr=0.5[out]";
  const std::string overlay = "[0:v][1:v]overlay=0:0[out]";
  // From the second filter on, [0:v] turns into [out], the result of the filter before. [1:v]
  // takes the number of the latest extra input: o.png is input 1 after a colour step that brings
  // no file, but input 2 after bg.png.
  const Case cases[] = {
      {"background only", {{"bg.png", key}}, {"-i", "bg.png"}, key},
      {"colour only", {{"", "[0:v]x[1:v]y[out]"}}, {}, "[0:v]x[0:v]y[out]"},
      {"colour and overlay", {{"", sepia}, {"o.png", overlay}}, {"-i", "o.png"}, sepia + ";[out][1:v]overlay=0:0[out]"},
      {"all three",
       {{"bg.png", key}, {"", sepia}, {"o.png", overlay}},
       {"-i", "bg.png", "-i", "o.png"},
       key + ";[out]colorchannelmixer=rr=0.5[out];[out][2:v]overlay=0:0[out]"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> inputs;
    std::string graph;
    int index = 0;
    for (const auto& [input, filter] : c.filters) VideoMerger::AddVideoFilter(inputs, graph, index, input, filter);
    EXPECT_EQ(inputs, c.inputs) << c.name;
    EXPECT_EQ(graph, c.graph) << c.name;
  }
}

TEST(VideoMergerTextTest, StickersNeedAnOverlayImageAndTextsCountAsStickers) {
  quor::TakeStatusData take;
  take.Video = std::make_shared<quor::RecordedVideoStatusData>();
  std::vector<std::string> inputs;
  std::string graph;
  int index = 0;
  take.Video->Stickers = std::vector<quor::OverlayElementData>(1);
  // Without an overlay path this call must leave index at 0 too, or the later call would number
  // its image 2 instead of 1.
  VideoMerger::AddStickerFilter(take, inputs, graph, index);
  EXPECT_TRUE(graph.empty());
  take.Video->Stickers.reset();
  take.Video->Texts = std::vector<quor::OverlayElementData>(1);
  take.Video->OverlayPath = "/d/a_overlay.png";
  VideoMerger::AddStickerFilter(take, inputs, graph, index);
  EXPECT_EQ(graph, "[0:v][1:v]overlay=0:0[out]");
  EXPECT_EQ(inputs, (std::vector<std::string>{"-i", "/d/a_overlay.png"}));
}

TEST(VideoMergerTextTest, OnlyTheQuotedCodecPlaceholderBecomesH264At6500k) {
  // The quoted placeholder grows into three arguments; the bare one stays as literal text.
  auto line = Reelmill::CommandArguments::Parse("-c:v \"{VIDEO_CODEC}\" -x {VIDEO_CODEC}");
  EXPECT_EQ(VideoMerger::SetVideoCodec(line).Argv(),
            (std::vector<std::string>{"-c:v", "libx264", "-b:v", "6500k", "-x", "{VIDEO_CODEC}"}));
}

}  // namespace
