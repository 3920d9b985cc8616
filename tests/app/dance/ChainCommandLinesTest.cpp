#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "DanceChainFixture.h"
#include "platform/ffmpeg/FfmpegProgram.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The chain on a stand-in ffmpeg that writes each argument vector it gets to a log and a small file
// at its last argument, so that the command lines of every operation can be read exactly.
class ChainCommandLinesThreadTest : public dance_testing::DanceChain {
 protected:
  ChainCommandLinesThreadTest() {
    fs::path fake = folders->Root() / "fake-ffmpeg";
    std::ofstream(fake) << "#!/bin/sh\ncase \"$*\" in *-encoders*|*-filters*) exit 0;; esac\n"
                        << "{ echo '--run'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '" << Log() << "'\n"
                        << "for a in \"$@\"; do last=$a; done\necho made > \"$last\"\n";
    fs::permissions(fake, fs::perms::owner_all);
    platform::FfmpegProgram::Program(fake.string());
  }
  ~ChainCommandLinesThreadTest() override { platform::FfmpegProgram::Program("ffmpeg"); }
  std::string Log() const { return (folders->Root() / "runs.txt").string(); }

  // Each run's arguments after "-nostdin -y", with the folders and GUIDs named by short tokens.
  std::vector<Lines> Runs() const {
    std::vector<Lines> runs;
    std::ifstream in(Log());
    std::string line;
    const std::regex guid("tmp_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    while (std::getline(in, line)) {
      if (line == "--run") {
        runs.emplace_back();
        continue;
      }
      if (line == "-nostdin" || line == "-y") continue;
      for (auto [from, to] :
           {std::pair{manager->DancePath(), std::string("D")},
            std::pair{folders->AssetsFolder().string(), std::string("A")}, std::pair{WideClip(), std::string("IN")}}) {
        std::size_t at = 0;
        while ((at = line.find(from, at)) != std::string::npos) line.replace(at, from.size(), to);
      }
      runs.back().push_back(std::regex_replace(line, guid, "tmp_G"));
    }
    return runs;
  }
  const Lines kEncode = {"-pix_fmt", "yuv420p", "-c:v", "libx264", "-b:v", "6500k", "-c:a", "aac"};
  Lines With(Lines head, const std::string& output) const {
    head.insert(head.end(), kEncode.begin(), kEncode.end());
    head.push_back(output);
    return head;
  }
};

TEST_F(ChainCommandLinesThreadTest, ACropCutsToPortraitThenConvertsAndNarrowClipsKeepTheirWidth) {
  Await(merger->CropVideoAsync(WideClip(), 320, 240, true, true));
  Await(merger->CropVideoAsync(WideClip(), 9, 16, true, false));
  Await(merger->CropVideoAsync(WideClip(), 120, 240, true, false));
  auto runs = Runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0], With({"-i", "IN", "-r", "30", "-filter:v", "crop=ih/16*9:ih,scale=228:404"}, "D/tmp_G_crop.mp4"));
  EXPECT_EQ(runs[1], With({"-i", "D/tmp_G_crop.mp4", "-filter_complex", "setdar=9/16"}, "D/tmp_G_conv.mp4"));
  EXPECT_EQ(runs[2][5], "crop=ih/16*9:ih,scale=228:404");  // exactly 9:16 takes the first form
  EXPECT_EQ(runs[3][5], "crop=iw:iw/9*16,scale=228:404");
}

TEST_F(ChainCommandLinesThreadTest, JoinsOfNoneOneAndTwoTakesBuildTheirInputsAndGraphs) {
  struct Case {
    const char* name;
    std::vector<quor::TakeStatusData> takes;
    Lines inputs;
    std::string graph;
  };
  const Case cases[] = {
      {"no take", {}, {"-i", "A/dance/frame.png"}, ",concat=n=0:v=1:a=1[outv][outa];[outv][0]overlay=0:0[outv]"},
      {"two takes",
       {Take(WideClip(), 2000, 0, 1), Take(WideClip(), 0, 0.5f, 1)},
       {"-i", "D/tmp_G_conv.mp4", "-i", "D/tmp_G_conv.mp4", "-i", "A/dance/frame.png"},
       "[0:v:0]fps=30,scale=456:404[v0];[1:v:0]fps=30,scale=456:404[v1],[v0][0:a:0][v1][1:a:0]concat=n=2:v=1:a=1"
       "[outv][outa];[outv][2]overlay=0:0[outv]"},
  };
  for (const Case& c : cases) {
    fs::remove(Log());
    Await(merger->JoinVideosAsync(c.takes, false, nullptr));
    auto runs = Runs();
    ASSERT_EQ(runs.size(), c.takes.size() + 1) << c.name;
    Lines join = c.inputs;
    for (const char* a : {"-filter_complex", c.graph.c_str(), "-map", "[outv]", "-map", "[outa]"}) join.push_back(a);
    EXPECT_EQ(runs.back(), With(join, "D/completed_video.mp4")) << c.name;
  }
}

TEST_F(ChainCommandLinesThreadTest, ATrimmedTakeWithMusicBackgroundFilterAndOverlayRunsEachStepInTurn) {
  quor::TakeStatusData take = Take(WideClip(), 2000, 0.25f, 0.75f);
  take.Video->AudioClip = "groove";
  take.Video->AudioClipVolume = 0.5f;
  take.Video->Background = "stage";
  take.Video->VideoFilter = "mono";
  take.Video->Texts = std::vector<quor::OverlayElementData>(1);
  take.Video->OverlayPath = (folders->AssetsFolder() / "dance" / "stickers" / "heart.png").string();
  Await(merger->JoinVideosAsync({take}, true, nullptr));
  auto runs = Runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0], With({"-ss", "00:00:00.500", "-i", "IN", "-t", "00:00:01.000", "-filter_complex", "setdar=18/16"},
                          "D/tmp_G_cut.mp4"));
  const std::string mix =
      "[0:a]asetpts=PTS-STARTPTS[take];[1:a]volume=0.5[music];[take][music]amix=inputs=2:duration=first[mix]";
  EXPECT_EQ(runs[1], With({"-i", "D/tmp_G_cut.mp4", "-i", "A/dance/music/groove.ogg", "-filter_complex", mix, "-map",
                           "0:v", "-map", "[mix]"},
                          "D/tmp_G_cut_audio.mp4"));
  const std::string mono =
      "colorchannelmixer=rr=0.299:rg=0.587:rb=0.114:gr=0.299:gg=0.587:gb=0.114:br=0.299:bg=0.587:bb=0.114";
  EXPECT_EQ(runs[2], With({"-i", "D/tmp_G_cut_audio.mp4", "-i", "A/dance/backgrounds/stage.png", "-i",
                           "A/dance/stickers/heart.png", "-filter_complex",
                           "[0:v]chromakey=0x00FF00:0.3:0.1[ckout];[1:v][ckout]overlay,setdar=18/16[out];[out]" + mono +
                               "[out];[out][2:v]overlay=0:0[out]",
                           "-map", "[out]", "-map", "0:a?"},
                          "D/tmp_G_cut_audio_filtered.mp4"));
  EXPECT_EQ(runs[3][1], "D/tmp_G_cut_audio_filtered.mp4");
}

}  // namespace
