/*
 * Checks the two ways a finished video leaves the desktop app: copied into an album of the
 * pictures folder, or handed to an opener program. Both services answer through a callback that
 * arrives after the call has returned, so the tests drive the player until the answer is there or
 * a limit is reached. The environment is a map in the fixture, which lets a test choose the
 * pictures folder and say whether there is a display. The opener is a shell script that records
 * what it was given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/testing/TestPlayer.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/gallery/AlbumGallery.h"
#include "platform/gallery/DesktopShareSheet.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;
using platform::AlbumGallery;
using platform::DesktopShareSheet;
using platform::ShareResult;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class GalleryThreadTest : public ::testing::Test {
 protected:
  AlbumGallery::Environment Environment() {
    // Reads the map at the time of the call, so variables set after this function was made are
    // still seen. A missing name gives null, which is how a test leaves a variable unset.
    return [this](const char* name) -> const char* {
      auto found = variables.find(name);
      return found == variables.end() ? nullptr : found->second.c_str();
    };
  }
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  platform::TemporaryAppFolders scratch;
  std::map<std::string, std::string> variables;
};

TEST_F(GalleryThreadTest, ThePicturesFolderFollowsTheXdgRules) {
  // The sources are added from weakest to strongest, each on top of the last: Pictures under HOME,
  // then the entry in user-dirs.dirs, then the XDG_PICTURES_DIR variable. Setting the variable
  // earlier would hide the other two.
  variables["HOME"] = "/home/ann";
  EXPECT_EQ(AlbumGallery::XdgPicturesFolder(Environment()), "/home/ann/Pictures");
  variables["XDG_CONFIG_HOME"] = (scratch.Root() / "config").string();
  // The reader has to skip the comment and the music entry and to replace $HOME itself: with HOME
  // as /home/ann, $HOME/Bilder becomes /home/ann/Bilder.
  WriteFile(scratch.Root() / "config" / "user-dirs.dirs",
            "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n");
  EXPECT_EQ(AlbumGallery::XdgPicturesFolder(Environment()), "/home/ann/Bilder");
  variables["XDG_PICTURES_DIR"] = "/srv/pictures";
  EXPECT_EQ(AlbumGallery::XdgPicturesFolder(Environment()), "/srv/pictures");
}

TEST_F(GalleryThreadTest, ASavedVideoIsCopiedWholeIntoItsAlbumAndAnsweredLater) {
  AlbumGallery gallery(scratch.Root() / "Pictures");
  WriteFile(scratch.Root() / "video.mp4", "joined bytes");
  // The callback writes here by reference, so this must outlive the wait below; an empty optional
  // means no answer yet.
  std::optional<std::pair<bool, std::string>> answer;
  gallery.SaveVideoToGallery(scratch.Root() / "video.mp4", "Quor", "a.mp4",
                             [&answer](bool ok, const std::string& path) {
                               answer = {ok, path};
                             });
  EXPECT_FALSE(answer);  // never inside the call
  ASSERT_TRUE(player.StepUntil([&] { return answer.has_value(); }, 10));
  EXPECT_TRUE(answer->first);
  fs::path saved = scratch.Root() / "Pictures" / "Quor" / "a.mp4";
  EXPECT_EQ(answer->second, saved.string());
  std::ifstream in(saved);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "joined bytes");
  // The video is the album's one entry, so no partly written copy is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(saved.parent_path()), fs::directory_iterator()), 1);

  // A missing source and a bad name are refused by an exception from the call itself, not through
  // the callback, which is null here.
  EXPECT_THROW(gallery.SaveVideoToGallery(scratch.Root() / "missing.mp4", "Quor", "b.mp4", nullptr),
               fs::filesystem_error);
  // These names would climb out of the album, point into a subfolder, be empty or make a hidden
  // file.
  for (const char* bad : {"../b.mp4", "x/b.mp4", "", ".hidden"})
    EXPECT_THROW(gallery.SaveVideoToGallery(scratch.Root() / "video.mp4", "Quor", bad, nullptr),
                 engine::ArgumentException)
        << bad;
}

TEST_F(GalleryThreadTest, AShareIsLoggedAndOpenedWithTheOpenerOnlyWhenThereIsADisplay) {
  WriteFile(scratch.Root() / "v i'deo.mp4", "x");
  fs::path opener = scratch.Root() / "opener";
  fs::path seen = scratch.Root() / "seen.txt";
  // The script writes the number of arguments and then the first one. The video's name has a space
  // and a quote in it, so a path that was split or read by a shell would show up in the record.
  WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + seen.string() + "'\n");
  fs::permissions(opener, fs::perms::owner_all);
  std::optional<std::pair<ShareResult, std::string>> answer;
  auto done = [&answer](ShareResult r, const std::string& app) { answer = {r, app}; };

  // No DISPLAY is set at this point, so the share is logged but the opener must not run.
  DesktopShareSheet headless(Environment(), opener.string());
  headless.Share(scratch.Root() / "v i'deo.mp4", "Quor", "Quor Dance", done);
  ASSERT_TRUE(player.StepUntil([&] { return answer.has_value(); }, 10));
  EXPECT_EQ(answer->first, ShareResult::NotShared);
  EXPECT_TRUE(log.HasInfo("(subject \"Quor\", text \"Quor Dance\")"));
  EXPECT_FALSE(fs::exists(seen));

  variables["DISPLAY"] = ":99";
  // Without the reset, the first share's answer would end the second wait at once.
  answer.reset();
  DesktopShareSheet shown(Environment(), opener.string());
  shown.Share(scratch.Root() / "v i'deo.mp4", "Quor", "Quor Dance", done);
  ASSERT_TRUE(player.RunUntil([&] { return answer.has_value(); }, 10));
  EXPECT_EQ(answer->first, ShareResult::Shared);
  EXPECT_EQ(answer->second, opener.string());
  std::ifstream in(seen);
  std::string count, path;
  std::getline(in, count);
  std::getline(in, path);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(path, (scratch.Root() / "v i'deo.mp4").string());
}

}  // namespace
