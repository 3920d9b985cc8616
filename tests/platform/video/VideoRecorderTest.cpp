/*
 * Tests the video recorder from a test-pattern camera through a real or scripted encoder program
 * to the finished file. The fixture starts the camera, and each engine step supplies a picture;
 * completion or failure arrives later as an event that the tests wait for. Finished files are
 * decoded again with videotest to check length, size, pictures and sound. Other tests refuse a
 * start, kill the encoder or replace it, and expect a failure event, no file left behind and a
 * recorder that is no longer recording. The encoder program is a setting shared by all recorders,
 * so tests that change it put "ffmpeg" back.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ClipTools.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/camera/TestPatternCamera.h"
#include "platform/ffmpeg/FfmpegProgram.h"
#include "platform/ffmpeg/MediaProbe.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/video/VideoRecorder.h"

namespace {

namespace fs = std::filesystem;
using platform::RecorderAudioMode;
using platform::VideoRecorder;

// Pictures of the test-pattern camera at 30 per second, frames of the same length, the recorder
// filing into a fresh folder; the ends it raises are kept.
class VideoRecorderThreadTest : public ::testing::Test {
 protected:
  // Limits are a parameter so that a derived fixture can tighten them before the recorder is made.
  explicit VideoRecorderThreadTest(VideoRecorder::Limits limits = {}) : player(1.0 / 30.0) {
    camera = platform::TestPatternCamera::Create({160, 120, 30});
    recorder = std::make_unique<VideoRecorder>(camera, limits);
    recorder->MediaPathPrefix(folders.Root() / "videos");
    recorder->OnRecordingCompleted().Add(
        engine::Delegate<const std::string&, int, int>::FromFunction([this](const std::string& path, int w, int h) {
          completed = path;
          width = w;
          height = h;
        }));
    recorder->OnRecordingFailed().Add(engine::Delegate<const std::string&, const std::string&>::FromFunction(
        [this](const std::string& path, const std::string& why) {
          failed = {path, why};
        }));
    // A recording cannot start on a stopped camera, so the camera runs before a test body begins.
    camera->Play();
    player.Step(2);
  }

  // Records `frames` pictures, then stops and waits for the finished file.
  std::string Record(int frames) {
    // The first step is taken alone so that its picture can be kept for comparison; the remaining
    // `frames - 1` follow, so Record(45) steps 1 + 44 times. `completed` and `failed` are not
    // cleared here: a test that records again must reset them, or the wait below ends at once on
    // the old result.
    std::string path = recorder->StartRecording();
    player.Step();
    const auto pixels = camera->CurrentTexture()->Pixels();
    firstPicture.assign(pixels.begin(), pixels.end());
    player.Step(frames - 1);
    recorder->StopRecording();
    // Stopping only begins the end of a recording; the file is finished when one of the two events
    // arrives.
    EXPECT_TRUE(player.RunUntil([&] { return completed || failed; }, 60.0));
    EXPECT_FALSE(failed) << failed->second;
    return path;
  }

  engine::TestPlayer player;
  platform::TemporaryAppFolders folders;
  std::shared_ptr<platform::TestPatternCamera> camera;
  // Declared after the folders and the camera, so it is destroyed before them.
  std::unique_ptr<VideoRecorder> recorder;
  std::optional<std::string> completed;
  std::vector<std::uint8_t> firstPicture;
  int width = 0;
  int height = 0;
  // The path of the recording that failed, then the reason.
  std::optional<std::pair<std::string, std::string>> failed;
};

TEST_F(VideoRecorderThreadTest, ARecordingOfNFramesLastsNFramesAtItsSizeWithASilentSoundTrack) {
  const std::string path = Record(45);
  ASSERT_TRUE(completed);
  EXPECT_EQ(*completed, path);
  EXPECT_EQ(fs::path(path).parent_path(), folders.Root() / "videos");
  EXPECT_EQ(fs::path(path).extension(), ".mp4");
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 120);
  // With no picture dropped, 45 written at 30 per second make the 1.5 s expected below.
  EXPECT_EQ(recorder->FramesWritten(), 45);
  EXPECT_EQ(recorder->FramesDropped(), 0);
  EXPECT_FALSE(recorder->IsRecording());

  const platform::MediaInfo info = platform::MediaProbe::Probe(path);
  EXPECT_NEAR(info.durationSeconds, 1.5, 0.05);
  EXPECT_EQ(info.videoStreams, 1);
  EXPECT_EQ(info.audioStreams, 1);
  // Decoding counts the pictures that can really be read back, where the probe reports what the
  // file says of itself. The first picture is compared with a wider limit than in the player's
  // tests, 12 and not 1, because the recording has been through a lossy encoder.
  const videotest::DecodedClip clip = videotest::Decode(path);
  EXPECT_EQ(clip.frameTimes.size(), 45u);
  EXPECT_EQ(clip.width, 160);
  EXPECT_EQ(clip.height, 120);
  EXPECT_EQ(clip.soundRms, 0.0);
  // The pictures are the camera's, from the first one after the start.
  EXPECT_LT(videotest::MeanDifference(videotest::FrameAt(path, 0), firstPicture), 12.0);
}

TEST_F(VideoRecorderThreadTest, EachAudioModeGivesItsSoundOrSilence) {
  // A loud tone that the app plays through a mixing output, and through an audio source.
  auto output = std::make_shared<engine::MixingAudioOutput>(48000, 2);
  // Registered as the context's audio output, so what the app plays passes through this mixer.
  engine::RuntimeContext::Current().Store().Set<engine::AudioOutput>(output);
  auto samples = std::make_shared<engine::AudioSamples>();
  samples->sampleRate = 48000;
  samples->channels = 1;
  // Four seconds of sound outlast the 20 frames (0.67 s) recorded per case. A step of 0.0576
  // radians at 48000 samples per second is about 440 Hz, and a sine of amplitude 0.5 has an RMS
  // near 0.35, well above the 0.2 asked for below.
  for (int i = 0; i < 48000 * 4; ++i) samples->data.push_back(0.5f * std::sin(static_cast<float>(i) * 0.0576f));
  auto tone = std::make_shared<engine::AudioClip>("tone", samples);
  auto& source =
      engine::CurrentWorld().CreateObject("speaker").AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
        // Kept silent until each case calls Play, so that every recording begins with the tone
        // freshly started.
        s.PlayOnAwake(false);
        s.Clip(tone);
      });
  recorder->AudioSource(engine::Ref<engine::AudioSource>(source));

  struct Case {
    RecorderAudioMode mode;
    bool heard;
  };
  // The tone plays in all four cases, including the two that expect silence, so app sound leaking
  // into the None or Microphone mode would be noticed.
  for (const Case& c : {Case{RecorderAudioMode::None, false}, Case{RecorderAudioMode::AppSound, true},
                        Case{RecorderAudioMode::Microphone, false}, Case{RecorderAudioMode::AudioSource, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    source.Play();
    recorder->AudioMode(c.mode);
    completed.reset();
    const std::string path = Record(20);
    const videotest::DecodedClip clip = videotest::Decode(path);
    // Even a silent mode writes a sound track.
    EXPECT_EQ(clip.audioStreams, 1);
    if (c.heard)
      EXPECT_GT(clip.soundRms, 0.2);
    else
      EXPECT_LT(clip.soundRms, 0.01);
    source.Stop();
  }
}

TEST_F(VideoRecorderThreadTest, AStartThatCannotRecordThrowsAndLeavesNothingRunning) {
  // A bad rate is refused when it is set, before any recording starts.
  EXPECT_THROW(recorder->FrameRate(0), engine::ArgumentOutOfRangeException);
  // A folder that cannot be made: its parent is a file.
  std::ofstream(folders.Root() / "plain") << "x";
  recorder->MediaPathPrefix(folders.Root() / "plain" / "videos");
  EXPECT_THROW(recorder->StartRecording(), platform::VideoRecorderException);
  EXPECT_FALSE(recorder->IsRecording());
  // An encoder program that is not there.
  recorder->MediaPathPrefix(folders.Root() / "videos");
  platform::FfmpegProgram::Program((folders.Root() / "no-such-ffmpeg").string());
  // Caught by hand, since the message is checked too: it has to name the program that could not be
  // started.
  try {
    recorder->StartRecording();
    ADD_FAILURE() << "started";
  } catch (const platform::VideoRecorderException& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-ffmpeg"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(recorder->IsRecording());
  // Restored before the recording further down, which needs the real encoder.
  platform::FfmpegProgram::Program("ffmpeg");
  // A camera that does not run.
  camera->Stop();
  EXPECT_THROW(recorder->StartRecording(), platform::VideoRecorderException);
  camera->Play();
  player.Step();
  recorder->StartRecording();
  // A start during a recording is a misuse by the caller and has its own exception type, apart
  // from the VideoRecorderException of a start that fails.
  EXPECT_THROW(recorder->StartRecording(), engine::InvalidOperationException);
  recorder->StopRecording();
  // Waits for the running recording to end, so that the fixture is not taken down in the middle of
  // it.
  EXPECT_TRUE(player.RunUntil([&] { return completed || failed; }, 60.0));
}

TEST_F(VideoRecorderThreadTest, AnEncoderThatIsKilledEndsTheRecordingWithAFailureAndNoFile) {
  const std::string path = recorder->StartRecording();
  player.Step(10);
  // Checked first because the kill below dereferences the optional process id.
  ASSERT_TRUE(recorder->EncoderPid());
  ::kill(*recorder->EncoderPid(), SIGKILL);
  // The camera goes on delivering; the recording ends by itself, without a stop.
  ASSERT_TRUE(player.RunUntil([&] { return failed.has_value(); }, 30.0));
  // The failure names the path that StartRecording returned, so the caller can tell which
  // recording was lost.
  EXPECT_EQ(failed->first, path);
  EXPECT_FALSE(failed->second.empty());
  EXPECT_FALSE(recorder->IsRecording());
  EXPECT_FALSE(completed);
  // The partly written file must be gone as well.
  EXPECT_FALSE(fs::exists(path));
  // The next recording works again.
  failed.reset();
  // `failed` had to be cleared first, as Record both waits on it and expects it to be empty.
  Record(5);
  EXPECT_TRUE(completed);
}

// An encoder that stops taking data: it is given up after half a second.
class StalledRecorderThreadTest : public VideoRecorderThreadTest {
 protected:
  // The first limit, 0.5, is the half second after which an encoder that takes no data is given
  // up.
  StalledRecorderThreadTest() : VideoRecorderThreadTest(VideoRecorder::Limits{0.5, 5, std::size_t{1} << 20}) {}
};

TEST_F(StalledRecorderThreadTest, AFullDiskOrAStalledEncoderEndsWithTheEncodersWordsNeverAHang) {
  // Stand-ins for ffmpeg: one fails as ffmpeg does on a full disk, one never reads.
  const fs::path full = folders.Root() / "full-disk-ffmpeg";
  // Swallows 200000 bytes, then complains on its error output and exits with 1. The test looks for
  // that complaint in the failure text, so the recorder has to pass on the encoder's own words.
  std::ofstream(full) << "#!/bin/sh\nhead -c 200000 >/dev/null\n"
                         "echo 'Error writing trailer of file: No space left on device' >&2\nexit 1\n";
  const fs::path stuck = folders.Root() / "stuck-ffmpeg";
  // It leaves its input unread. With `exec` the shell becomes the sleep, so ending the process
  // leaves no child behind.
  std::ofstream(stuck) << "#!/bin/sh\nexec sleep 30\n";
  // The scripts are started as programs and need the execute permission, which a newly written
  // file lacks.
  fs::permissions(full, fs::perms::owner_all);
  fs::permissions(stuck, fs::perms::owner_all);
  struct Case {
    fs::path program;
    std::string words;
  };
  for (const Case& c : {Case{full, "No space left on device"}, Case{stuck, "took no data"}}) {
    SCOPED_TRACE(c.program.filename().string());
    platform::FfmpegProgram::Program(c.program.string());
    failed.reset();
    const std::string path = recorder->StartRecording();
    // No StopRecording is called: the recorder has to notice the trouble and end by itself.
    ASSERT_TRUE(player.RunUntil([&] { return failed.has_value(); }, 30.0));
    EXPECT_NE(failed->second.find(c.words), std::string::npos) << failed->second;
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(fs::exists(path));
  }
  // Later tests in the same process need the real encoder again.
  platform::FfmpegProgram::Program("ffmpeg");
}

}  // namespace
