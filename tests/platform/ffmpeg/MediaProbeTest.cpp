/*
 * Checks that probing fails in two distinct ways: a path that does not exist gives a
 * filesystem_error, while a file that exists but holds no media gives a FormatException.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Exceptions.h"
#include "platform/ffmpeg/MediaProbe.h"
#include "platform/files/TemporaryAppFolders.h"

namespace {

namespace fs = std::filesystem;

TEST(MediaProbeTest, AMissingFileAndAFileThatIsNoMediaAreRefusedApart) {
  platform::TemporaryAppFolders scratch;
  EXPECT_THROW(platform::MediaProbe::Probe(scratch.Root() / "none.mp4"), fs::filesystem_error);
  std::ofstream(scratch.Root() / "junk.mp4") << "this is no video at all";
  EXPECT_THROW(platform::MediaProbe::Probe(scratch.Root() / "junk.mp4"), engine::FormatException);
}

}  // namespace
