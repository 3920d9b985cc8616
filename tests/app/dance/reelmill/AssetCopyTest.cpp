/*
 * Runs the step that copies bundled assets into a cache folder and rewrites the command line to
 * point there. Each test writes asset files and the list that names them into temporary folders,
 * calls the runner's copy methods directly, and then looks at the cache, the parsed options and
 * the log. No ffmpeg process is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/dance/reelmill/FfmpegCommand.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;
using Reelmill::FfmpegCommand;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class AssetCopy : public ::testing::Test {
 protected:
  // The folders are registered before the runner is created, so it finds the temporary ones from
  // its first moment.
  AssetCopy() {
    platform::Services::Register<platform::IAppFolders>(folders);
    command = &engine::CreateObject("Runner").AddComponent<FfmpegCommand>(
        [](FfmpegCommand& c) { c.fields.ExecuteOnStart = false; });
  }
  fs::path Assets() const { return folders->AssetsFolder(); }
  fs::path Cache() const { return folders->TemporaryFolder() / "Reelmill_temp"; }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::shared_ptr<platform::TemporaryAppFolders> folders = std::make_shared<platform::TemporaryAppFolders>();
  FfmpegCommand* command = nullptr;
};

TEST_F(AssetCopy, NamedAssetsAreCopiedToTheUsersCacheAndLinesReachingOutsideAreSkipped) {
  WriteFile(Assets() / "frames" / "f001.png", "one");
  WriteFile(Assets() / "frames" / "f002.png", "two");
  WriteFile(Assets() / "music.mp3", "song");
  // The list mixes CRLF, LF and backslash paths, which must all be understood. The last two lines
  // try to leave the asset folder, by .. and by a double slash.
  WriteFile(Assets() / "_Reelmill_files.txt",
            "/frames/f001.png\r\n\\frames\\f002.png\n/music.mp3\n/../secret/f003.png\n//etc/f004.png\n");
  // The f%d pattern selects f001.png and f002.png. music.mp3 is listed but not named by the
  // options, so it stays out of the cache.
  command->StreamingAssetsCopyOptions("-i \"" + Assets().string() + "/frames/f%d.png\" -i x.mp4");
  EXPECT_EQ(command->ParsedOptionInStreamingAssetsCopy(), " -i " + Cache().string() + "/frames/f%d.png -i x.mp4");
  EXPECT_TRUE(fs::exists(Cache() / "frames" / "f001.png"));
  EXPECT_TRUE(fs::exists(Cache() / "frames" / "f002.png"));
  EXPECT_FALSE(fs::exists(Cache() / "music.mp3"));
  EXPECT_TRUE(log.HasWarning("Skipped the asset-list line /../secret/f003.png"));
  // Equality with owner_all means that group and others have no rights at all on the cache folder.
  EXPECT_EQ(fs::status(Cache()).permissions() & fs::perms::all, fs::perms::owner_all);
  // The copies go with the runner.
  engine::Destroy(command->GetSceneObject());
  // The copies are looked for after a frame step, which lets the destruction run its course.
  player.Step();
  EXPECT_FALSE(fs::exists(Cache() / "frames" / "f001.png"));
}

TEST_F(AssetCopy, AnAssetThatCannotBeReadFailsTheStepAndLeavesNoCopy) {
  // The list names a file that was never written, so the lookup succeeds and the copy itself
  // fails.
  WriteFile(Assets() / "_Reelmill_files.txt", "/gone.mp3\n");
  EXPECT_THROW(command->StreamingAssetsCopyPath("{STREAMING_ASSETS_PATH}/gone.mp3"), fs::filesystem_error);
  EXPECT_TRUE(fs::is_empty(Cache()));
  // With no list at all the same call must throw as well.
  fs::remove(Assets() / "_Reelmill_files.txt");
  EXPECT_THROW(command->StreamingAssetsCopyPath("{STREAMING_ASSETS_PATH}/gone.mp3"), fs::filesystem_error);
}

}  // namespace
