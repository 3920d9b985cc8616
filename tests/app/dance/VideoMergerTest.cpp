#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DanceChainFixture.h"
#include "engine/io/BoundedFile.h"
#include "engine/scene/World.h"
#include "platform/Services.h"
#include "platform/ffmpeg/MediaProbe.h"

namespace {

namespace fs = std::filesystem;
using platform::MediaProbe;
using quor::VideoMerger;

constexpr double kFrame = 1.0 / 30.0;

std::string Bytes(const fs::path& path) { return engine::BoundedFile::ReadText(path, 64 << 20); }

class VideoMergerThreadTest : public dance_testing::DanceChain {
 protected:
  std::string Crop(const std::string& clip, int w, int h) {
    auto path = Await(merger->CropVideoAsync(clip, w, h, true, true));
    EXPECT_TRUE(path.has_value());
    return path.value_or("");
  }
};

TEST_F(VideoMergerThreadTest, CropsOfWiderAndNarrowerClipsAndACutAre228By404InPortraitWithSound) {
  for (auto [clip, w, h] : {std::tuple{WideClip(), 320, 240}, std::tuple{NarrowClip(), 120, 240}}) {
    std::string cropped = Crop(clip, w, h);
    EXPECT_NE(cropped.find("_conv.mp4"), std::string::npos);
    platform::MediaInfo info = MediaProbe::Probe(cropped);
    EXPECT_EQ(info.width, 228) << clip;
    EXPECT_EQ(info.height, 404) << clip;
    EXPECT_EQ(info.darNum, 9) << clip;
    EXPECT_EQ(info.darDen, 16) << clip;
    EXPECT_EQ(info.audioStreams, 1) << clip;
  }
  auto cut = Await(merger->CutVideoAsync(Take(WideClip(), 2000, 0.25f, 0.75f), false, true));
  ASSERT_TRUE(cut);
  EXPECT_NE(cut->find("_cut.mp4"), std::string::npos);
  platform::MediaInfo info = MediaProbe::Probe(*cut);
  EXPECT_EQ(info.darNum * 16, info.darDen * 9);
  EXPECT_NEAR(info.durationSeconds, 1.0, kFrame);
  EXPECT_TRUE(log.HasInfo("00:00:00.500 00:00:01.500"));
  // Every file of the chain is temporary and goes with it.
  std::vector<std::string> made = merger->GeneratedTempVideos;
  EXPECT_EQ(made.size(), 5u);
  engine::Destroy(merger->GetSceneObject());
  player.Step();
  for (const auto& path : made) EXPECT_FALSE(fs::exists(path)) << path;
}

TEST_F(VideoMergerThreadTest, ASideBySideAndAJoinWithAFilterAndAnOverlayAre456By404At9By8SavedAndShared) {
  std::string left = Crop(WideClip(), 320, 240);
  std::string right = Crop(NarrowClip(), 120, 240);
  auto sideBySide = Await(merger->SideBySideVideoAsync(left, right, true));
  ASSERT_TRUE(sideBySide);
  platform::MediaInfo info = MediaProbe::Probe(*sideBySide);
  EXPECT_EQ(info.width, 456);
  EXPECT_EQ(info.height, 404);
  EXPECT_EQ(info.darNum, 9);
  EXPECT_EQ(info.darDen, 8);

  quor::TakeStatusData take = Take(*sideBySide, 2000, 0.25f, 0.75f);
  take.Video->VideoFilter = "sepia";
  take.Video->Stickers = std::vector<quor::OverlayElementData>(1);
  take.Video->OverlayPath = (folders->AssetsFolder() / "dance" / "stickers" / "star.png").string();
  std::vector<std::string> progress;
  std::string joined = Await(
      merger->JoinVideosAsync({take}, true, [&progress](const std::string& text) { progress.push_back(text); }), 120);
  EXPECT_EQ(joined, (fs::path(manager->DancePath()) / "completed_video.mp4").string());
  info = MediaProbe::Probe(joined);
  EXPECT_EQ(info.width, 456);
  EXPECT_EQ(info.height, 404);
  EXPECT_EQ(info.darNum, 9);
  EXPECT_EQ(info.darDen, 8);
  EXPECT_EQ(info.audioStreams, 1);
  EXPECT_NEAR(info.durationSeconds, 1.0, kFrame);
  EXPECT_EQ(progress,
            (std::vector<std::string>{"editing.processing.take.progress 1/1", "editing.processing.final.merge"}));
  EXPECT_TRUE(log.HasInfo("[ComboFilter] "));

  std::vector<fs::path> album;
  for (const auto& entry : fs::directory_iterator(Album())) album.push_back(entry.path());
  ASSERT_EQ(album.size(), 1u);
  EXPECT_EQ(album[0].extension(), ".mp4");
  EXPECT_EQ(album[0].stem().string().size(), 36u);
  EXPECT_EQ(Bytes(album[0]), Bytes(joined));
  ASSERT_TRUE(player.StepUntil([&] { return log.HasInfo("Share result: Shared, selected app: test"); }, 10));
  ASSERT_EQ(share->shared.size(), 1u);
  EXPECT_EQ(share->shared[0].file, joined);
  EXPECT_EQ(share->shared[0].subject, "Quor");
  EXPECT_EQ(share->shared[0].text, "Quor Dance");
}

TEST_F(VideoMergerThreadTest, AFailingRunFailsItsStepWithTheCodeAndTheLastLinesAndLeavesNoFile) {
  manager->fields.VideoFilters[1]->FfmpegCombinedFilter = "[0:v]nosuchfilter=1[out]";
  quor::TakeStatusData take = Take(WideClip(), 2000, 0, 1);
  take.Video->VideoFilter = "sepia";
  auto join = merger->JoinVideosAsync({take}, false, nullptr);
  EXPECT_TRUE(player.RunUntil([&] { return join.IsCompleted(); }, 60));
  ASSERT_TRUE(join.IsFaulted());
  try {
    join.Result();
  } catch (const quor::VideoEditException& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("Combined filter failed: ffmpeg ended with code"), std::string::npos) << message;
    EXPECT_NE(message.find("nosuchfilter"), std::string::npos) << message;
  }
  for (const auto& entry : fs::directory_iterator(manager->DancePath()))
    EXPECT_EQ(entry.path().string().find("_filtered"), std::string::npos) << entry.path();
  EXPECT_FALSE(fs::exists(fs::path(manager->DancePath()) / "completed_video.mp4"));
  EXPECT_TRUE(share->shared.empty());
}

TEST_F(VideoMergerThreadTest, ARefusingGalleryFailsTheJoinAndNothingIsShared) {
  platform::Services::Register<platform::IGallery>(std::make_shared<dance_testing::RefusingGallery>());
  auto join = merger->JoinVideosAsync({Take(WideClip(), 2000, 0, 1)}, false, nullptr);
  EXPECT_TRUE(player.RunUntil([&] { return join.IsCompleted(); }, 60));
  EXPECT_TRUE(join.IsFaulted());
  EXPECT_THROW(join.Result(), quor::VideoEditException);
  player.Step(3);
  EXPECT_TRUE(share->shared.empty());
}

TEST_F(VideoMergerThreadTest, SlowFramesMissNoRunAndAFolderWithAQuoteAndBlanksWorks) {
  manager->fields.videoTempFolder = "o'ne il";
  player.FrameSeconds(0.2);
  auto converted = Await(merger->ConvertVideoAsync(Take(NarrowClip(), 0, 0, 1), false, true));
  ASSERT_TRUE(converted);
  EXPECT_NE(converted->find("/o'ne il/tmp_"), std::string::npos);
  EXPECT_EQ(MediaProbe::Probe(*converted).width, 120);
}

TEST_F(VideoMergerThreadTest, AnOutputThatIsItsOwnInputIsRefusedAndTheInputKept) {
  std::string copy = (fs::path(manager->DancePath()) / "source.mp4").string();
  fs::create_directories(manager->DancePath());
  fs::copy_file(WideClip(), copy);
  auto run = merger->ApplyVideoFilterAsync(copy, copy, {"-vf", "null"}, true);
  EXPECT_TRUE(player.RunUntil([&] { return run.IsCompleted(); }, 10));
  EXPECT_THROW(run.Result(), engine::ArgumentException);
  EXPECT_EQ(Bytes(copy), Bytes(WideClip()));
}

}  // namespace
