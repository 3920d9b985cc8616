/*
 * Drives FfmpegCommand through real child processes, from the request to the exit code. A test
 * makes a runner with a command line, calls ExecuteFfmpeg, and steps the player until IsRunning
 * turns false; the process is started and observed through those frame steps. Afterwards it
 * inspects the return code, the last output lines, the written file or the registry of child
 * processes. Apart from the tests with a substituted program, an installed ffmpeg is required.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/dance/reelmill/FfmpegCommand.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ffmpeg/FfmpegProgram.h"
#include "platform/ffmpeg/MediaProbe.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/process/ChildProcessRegistry.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;
using Reelmill::FfmpegCommand;

// A runner on a fresh object with the test's folders, its run-at-start setting off.
class FfmpegCommandThreadTest : public ::testing::Test {
 protected:
  FfmpegCommandThreadTest() { platform::Services::Register<platform::IAppFolders>(folders); }

  FfmpegCommand& MakeRunner(const std::string& line) {
    auto& command = engine::CreateObject("Runner").AddComponent<FfmpegCommand>([&line](FfmpegCommand& c) {
      // Both fields are set in the initialiser, before the frame step below could start a run on
      // its own.
      c.fields.ExecuteOnStart = false;
      c.fields.Options = line;
    });
    player.Step();
    return command;
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::shared_ptr<platform::TemporaryAppFolders> folders = std::make_shared<platform::TemporaryAppFolders>();
};

TEST_F(FfmpegCommandThreadTest, ARunWithPathTokensWritesItsFileAndReportsRunningUntilReaped) {
  // ffmpeg does not create folders, so the target must exist. Its name has a blank and an
  // apostrophe to show that the path stays one argument.
  fs::create_directories(folders->DataFolder() / "o'ne il");
  auto& command = MakeRunner(
      "-f lavfi -i testsrc=size=64x48:rate=10:duration=1 -c:v mpeg4 \"{PERSISTENT_DATA_PATH}/o'ne il/out.mp4\"");
  command.ExecuteFfmpeg();
  // ExecuteFfmpeg merely files a request, so nothing runs yet. Waiting for IsRunning to turn false
  // before the next step would end at once.
  EXPECT_FALSE(command.IsRunning());
  player.Step();  // the frame step that takes the request spawns the program
  EXPECT_TRUE(command.IsRunning());
  ASSERT_TRUE(player.RunUntil([&] { return !command.IsRunning(); }, 30.0));
  EXPECT_EQ(command.ReturnCode(), 0);
  platform::MediaInfo info = platform::MediaProbe::Probe(folders->DataFolder() / "o'ne il" / "out.mp4");
  EXPECT_EQ(info.width, 64);
  // Ten frames at 10 per second last 1 s; the tolerance allows for one frame of 0.1 s more or
  // less.
  EXPECT_NEAR(info.durationSeconds, 1.0, 0.11);
}

TEST_F(FfmpegCommandThreadTest, ABadFilterFailsWithItsDiagnosticLinesAndAnUnclosedQuoteNeverSpawns) {
  auto& bad = MakeRunner("-f lavfi -i testsrc=duration=1 -vf nosuchfilter=1 \"{PERSISTENT_DATA_PATH}/bad.mp4\"");
  bad.ExecuteFfmpeg();
  player.Step();
  ASSERT_TRUE(player.RunUntil([&] { return !bad.IsRunning(); }, 30.0));
  EXPECT_NE(bad.ReturnCode(), 0);
  std::string tail;
  // The lines are joined because the filter's name may stand in a line other than the last.
  for (const auto& line : bad.LastLines()) tail += line + "\n";
  EXPECT_NE(tail.find("nosuchfilter"), std::string::npos) << tail;

  // The single quote before testsrc never closes, and the double quotes after it count as text
  // within it.
  auto& unclosed = MakeRunner("-f lavfi -i 'testsrc \"{PERSISTENT_DATA_PATH}/never.mp4\"");
  unclosed.ExecuteFfmpeg();
  // Three steps give a process ample chance to appear if the parse error did not stop the run.
  player.Step(3);
  EXPECT_FALSE(unclosed.IsRunning());
  EXPECT_TRUE(log.HasError("The command line has an unclosed ' quote."));
  EXPECT_EQ(platform::ChildProcessRegistry::RunningCount(), 0);
  EXPECT_FALSE(fs::exists(folders->DataFolder() / "never.mp4"));
}

TEST_F(FfmpegCommandThreadTest, ARealTimeRunShowsProgressRisingAndIsKilledAndReapedWithItsRunner) {
  // With -re ffmpeg reads its input at playback speed, so the 3 s clip takes about 3 s and leaves
  // time to watch the progress move.
  auto& command = MakeRunner(
      "-re -f lavfi -i testsrc=size=64x48:rate=10:duration=3 -c:v mpeg4 \"{PERSISTENT_DATA_PATH}/slow.mp4\"");
  // The length is handed over in advance, giving progress a total to be measured against.
  command.DurationTime(engine::TimeSpan::FromSeconds(3));
  command.ExecuteFfmpeg();
  ASSERT_TRUE(player.RunUntil([&] { return command.Progress() > 0.1f; }, 20.0));
  float first = command.Progress();
  ASSERT_TRUE(player.RunUntil([&] { return command.Progress() > first + 0.1f; }, 20.0));
  EXPECT_GT(command.Speed(), 0.0f);
  EXPECT_TRUE(command.IsRunning());
  // The runner goes while its process is still at work, so the count can reach 0 quickly only if
  // the process is ended along with it.
  engine::Destroy(command.GetSceneObject());
  player.Step();
  ASSERT_TRUE(player.RunUntil([] { return platform::ChildProcessRegistry::RunningCount() == 0; }, 5.0));
}

TEST_F(FfmpegCommandThreadTest, AMissingEncoderOrFilterIsWarnedOfOnceAndAMissingProgramFailsTheRun) {
  fs::path fake = folders->Root() / "fake-ffmpeg";
  {
    std::ofstream script(fake);
    // The script answers the two listing queries by their arguments and offers just the mpeg4
    // encoder and the crop filter, so those two must not be reported as lacking.
    script << "#!/bin/sh\ncase \"$*\" in *-encoders*) echo ' V..... mpeg4 MPEG-4';; "
              "*-filters*) echo ' ... crop V->V Crop';; esac\n";
  }
  // The stream is closed by the end of its block and the file made executable before it is used as
  // the program; a script still open for writing could not be run.
  fs::permissions(fake, fs::perms::owner_all);
  platform::FfmpegProgram::Program(fake.string());
  auto missing = platform::FfmpegProgram::CheckCapabilities();
  EXPECT_EQ(missing.size(), 12u);
  EXPECT_TRUE(log.HasWarning("lacks libx264, aac, scale, setdar"));

  platform::FfmpegProgram::Program((folders->Root() / "no-such-ffmpeg").string());
  auto& command = MakeRunner("-version");
  command.ExecuteFfmpeg();
  player.Step();
  ASSERT_TRUE(player.RunUntil([&] { return !command.IsRunning(); }, 5.0));
  // 127 is the shell's customary code for a command that was not found. The failure thus arrives
  // like the exit of a process, with a last line naming the program.
  EXPECT_EQ(command.ReturnCode(), 127);
  ASSERT_FALSE(command.LastLines().empty());
  EXPECT_NE(command.LastLines().back().find("no-such-ffmpeg"), std::string::npos);
}

}  // namespace
