#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/dance/OverlayElementData.h"
#include "app/dance/TakeStatusData.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"

namespace {

namespace fs = std::filesystem;
using quor::OverlayElementData;
using quor::RecordedVideoStatusData;
using quor::TakeStatusData;

class TakeRecords : public ::testing::Test {
 protected:
  TakeRecords() { platform::Services::Register<platform::IAppFolders>(folders); }
  std::string DataFile(const char* name) {
    fs::path path = folders->DataFolder() / name;
    std::ofstream(path) << "x";
    return path.string();
  }
  engine::TestPlayer player;
  std::shared_ptr<platform::TemporaryAppFolders> folders = std::make_shared<platform::TemporaryAppFolders>();
};

TEST_F(TakeRecords, ANewVideoRecordSelectsTheWholeVideoAtFullVolumeWithNoDecorations) {
  RecordedVideoStatusData video("thumb.png", "take.mp4");
  EXPECT_EQ(video.ThumbnailPath, "thumb.png");
  EXPECT_EQ(video.VideoPath, "take.mp4");
  EXPECT_EQ(video.SelectionStart, 0.0f);
  EXPECT_EQ(video.SelectionEnd, 1.0f);
  EXPECT_EQ(video.AudioClipVolume, 1.0f);
  EXPECT_TRUE(video.TimeReelPaths.empty());
  EXPECT_FALSE(video.Stickers.has_value());
  EXPECT_FALSE(video.Texts.has_value());
}

TEST_F(TakeRecords, ATakeIsEnabledAndRecordedOnlyWithAVideoPathAndClearLeavesAnEnabledEmptyTake) {
  TakeStatusData take;
  take.Video = std::make_shared<RecordedVideoStatusData>();
  take.Video->VideoPath = "  ";
  EXPECT_FALSE(take.EnabledAndRecorded());
  take.Video->VideoPath = "a.mp4";
  EXPECT_TRUE(take.EnabledAndRecorded());
  take.Enabled = false;
  EXPECT_FALSE(take.EnabledAndRecorded());
  take.Clear();
  EXPECT_TRUE(take.Enabled);
  EXPECT_FALSE(take.Video);
  EXPECT_FALSE(take.IsRecorded());
}

TEST_F(TakeRecords, PathsFromAnotherFolderAreReanchoredAndEveryFileMustExist) {
  EXPECT_EQ(TakeStatusData::FixPersistentDataPath("/old/place/Dance/a.mp4"),
            (folders->DataFolder() / "a.mp4").string());
  std::string inside = DataFile("v.mp4");
  EXPECT_EQ(TakeStatusData::FixPersistentDataPath(inside), inside);

  TakeStatusData take;
  EXPECT_TRUE(take.HasValidPaths(false));  // no video at all
  take.Video = std::make_shared<RecordedVideoStatusData>();
  take.Video->VideoPath = "/elsewhere/v.mp4";
  take.Video->OverlayPath = DataFile("v_overlay.png");
  take.Video->TimeReelPaths = {"/elsewhere/r1.png"};
  EXPECT_FALSE(take.HasValidPaths(false));  // no thumbnail
  EXPECT_EQ(take.Video->VideoPath, inside);
  EXPECT_EQ(take.Video->TimeReelPaths.front(), (folders->DataFolder() / "r1.png").string());
  take.Video->ThumbnailPath = "/elsewhere/t.png";
  DataFile("t.png");
  EXPECT_TRUE(take.HasValidPaths(false));
  EXPECT_TRUE(take.HasValidPaths(true));
}

TEST_F(TakeRecords, OverlayColoursReadOnlyFromExactHtmlTextAndPositionsMoveTogether) {
  auto white = OverlayElementData::ParseColor("#FFffFF");
  ASSERT_TRUE(white);
  EXPECT_EQ(white->r, 1.0f);
  for (const char* bad : {"FFFFFF", "#FFF", "#FFFFFF00", "#GG0000", "", "#12345 "})
    EXPECT_FALSE(OverlayElementData::ParseColor(bad)) << bad;
  OverlayElementData element;
  element.PositionVector({0.25f, 0.75f});
  EXPECT_EQ(element.PositionX, 0.25f);
  EXPECT_EQ(element.PositionVector().y, 0.75f);
}

}  // namespace
