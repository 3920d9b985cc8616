/*
 * Tests the video player against a real clip, stepping the engine at 30 frames per second. The
 * suite makes the clip once; each test gets its own player, whose ready, finished and error events
 * are recorded by the fixture. Since the player answers on later steps, tests issue a call, run
 * the engine until an event or a new texture version arrives, and then check. Expected pictures
 * come from videotest::FrameAt, which decodes the same clip without the player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClipTools.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/RawImage.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/process/ChildProcess.h"
#include "platform/video/VideoPlayer.h"

namespace {

namespace fs = std::filesystem;
using platform::VideoError;
using platform::VideoPlayer;

// Copies the texture's pixels into the vector form that MeanDifference takes.
std::vector<std::uint8_t> PixelsOf(const engine::Texture& texture) {
  return {texture.Pixels().begin(), texture.Pixels().end()};
}

// A clip of 2 s (160 x 120 at 30 pictures per second, a key picture every 12, a 440 Hz tone) made
// once for the suite, and a player on a fresh context whose events are counted.
class VideoPlayerThreadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held by pointer because it lives from suite set-up to tear-down, across the fixture objects
    // made for the single tests.
    scratch = new platform::TemporaryAppFolders();
    clip = scratch->Root() / "clip.mp4";
    ASSERT_TRUE(videotest::MakeClip(clip, 2.0, 160, 120, 30, true));
  }
  static void TearDownTestSuite() {
    delete scratch;
    scratch = nullptr;
  }

  // The engine's TestPlayer is declared first and so exists before the video player is made in the
  // body. One step is 1/30 s, the length of one picture of the clip.
  VideoPlayerThreadTest() : player(1.0 / 30.0), sink(engine::RecordingAudioSink::Install()) {
    video = std::make_unique<VideoPlayer>();
    video->OnReady().Add(engine::Delegate<>::FromFunction([this] { ++ready; }));
    video->OnFinished().Add(engine::Delegate<>::FromFunction([this] { ++finished; }));
    video->OnError().Add(engine::Delegate<VideoError, const std::string&>::FromFunction(
        [this](VideoError code, const std::string&) { errors.push_back(code); }));
  }
  // The callbacks write to `ready`, `finished` and `errors`, which are declared after `video` and
  // would be destroyed before it. Resetting the player here ends it while they still exist.
  ~VideoPlayerThreadTest() override { video.reset(); }

  void OpenClip() {
    video->Open(clip.string());
    // An error ends the wait too, so a clip that fails to open shows up at once and not as a
    // time-out.
    ASSERT_TRUE(player.RunUntil([&] { return ready > 0 || !errors.empty(); }));
    ASSERT_EQ(ready, 1);
  }
  // Waits until the texture shows a new picture.
  bool NewPicture(std::uint64_t since) {
    // `since` must be read before the action that changes the picture; read afterwards, it could
    // already be the new version and the wait would run out.
    return player.RunUntil([&] { return video->Texture() && video->Texture()->Version() != since; });
  }
  std::uint64_t Version() const { return video->Texture() ? video->Texture()->Version() : 0; }

  static inline platform::TemporaryAppFolders* scratch = nullptr;
  static inline fs::path clip;
  engine::TestPlayer player;
  engine::RecordingAudioSink& sink;
  std::unique_ptr<VideoPlayer> video;
  int ready = 0;
  int finished = 0;
  std::vector<VideoError> errors;
};

TEST_F(VideoPlayerThreadTest, AnOpenedClipReportsItsDurationAndSizeAndShowsItsFirstPictureInTheRawImage) {
  // The image is attached before opening, so that the first picture has somewhere to appear.
  auto& image = engine::CurrentWorld().CreateObject("screen").AddComponent<engine::RawImage>();
  video->TargetImage(engine::Ref<engine::RawImage>(image));
  OpenClip();
  EXPECT_TRUE(video->IsReady());
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_NEAR(video->Duration(), 2.0, 0.05);
  EXPECT_EQ(video->Width(), 160);
  EXPECT_EQ(video->Height(), 120);
  EXPECT_EQ(video->MediaPath(), clip.string());
  // The first picture is on screen by the time the player says it is ready.
  ASSERT_TRUE(video->Texture());
  EXPECT_EQ(image.Texture(), video->Texture());
  // The limit of 1.0 out of 255 leaves room for rounding in colour conversion, but not for a
  // different picture.
  EXPECT_LT(videotest::MeanDifference(PixelsOf(*video->Texture()), videotest::FrameAt(clip, 0)), 1.0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerThreadTest, PlayingRunsToTheEndOnceWithItsSoundThroughTheEnginesOutput) {
  OpenClip();
  // Muting must not keep the sound from being played: the sink is expected to receive it below, at
  // volume 0.
  video->Muted(true);
  video->Play();
  EXPECT_TRUE(video->IsPlaying());
  ASSERT_TRUE(player.RunUntil([&] { return finished > 0; }, 20.0));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(video->IsPlaying());
  // After the end the position rests exactly on the duration, not on the time of the last picture.
  EXPECT_DOUBLE_EQ(video->CurrentTime(), video->Duration());
  // The last picture is on screen.
  EXPECT_LT(videotest::MeanDifference(PixelsOf(*video->Texture()), videotest::FrameAt(clip, 1.99)), 1.0);
  // One entry for the whole run shows that the sound was started once, not again along the way.
  ASSERT_EQ(sink.Played().size(), 1u);
  const auto& sound = sink.Played()[0];
  EXPECT_NEAR(sound.voice.clip->Length(), 2.0, 0.05);
  EXPECT_FLOAT_EQ(sound.voice.volume, 0.0f);
  EXPECT_TRUE(sound.stoppedAt.has_value());
  // Unmuted, the sound is heard again; playing after the end starts over.
  video->Muted(false);
  video->Play();
  // Checked before any step, so the return to the start has to happen inside Play itself.
  EXPECT_NEAR(video->CurrentTime(), 0.0, 1e-9);
  ASSERT_EQ(sink.Played().size(), 2u);
  EXPECT_FLOAT_EQ(sink.Played()[1].voice.volume, 1.0f);
}

TEST_F(VideoPlayerThreadTest, SeekShowsThePictureAtItsTimeAndPauseAndStopHoldThePosition) {
  OpenClip();
  ASSERT_TRUE(player.RunUntil([&] { return video->Texture() != nullptr; }));
  // Covers a jump forward, a jump back, and a time between two pictures: 1.63 lies between those
  // at 1.6 and 1.6333.
  for (double t : {1.0, 0.5, 1.63}) {
    const std::uint64_t before = Version();
    video->Seek(t);
    // The position changes within the call, while the matching picture is waited for below. It
    // keeps the time asked for, 1.63, and is not rounded to a picture.
    EXPECT_DOUBLE_EQ(video->CurrentTime(), t);
    ASSERT_TRUE(NewPicture(before));
    EXPECT_LT(videotest::MeanDifference(PixelsOf(*video->Texture()), videotest::FrameAt(clip, t)), 1.0) << t;
  }
  video->Play();
  player.Step(6);
  video->Pause();
  const double held = video->CurrentTime();
  // Playback goes on from the last seek: six steps of 1/30 s add 0.2 s, giving 1.83.
  EXPECT_NEAR(held, 1.63 + 6.0 / 30.0, 1e-6);
  player.Step(10);
  EXPECT_DOUBLE_EQ(video->CurrentTime(), held);
  EXPECT_FALSE(video->IsPlaying());
  video->Stop();
  EXPECT_DOUBLE_EQ(video->CurrentTime(), 0.0);
  // Neither pausing nor stopping counts as reaching the end.
  EXPECT_EQ(finished, 0);
  // A seek past the end stays inside the clip.
  video->Seek(99);
  EXPECT_DOUBLE_EQ(video->CurrentTime(), video->Duration());
}

TEST_F(VideoPlayerThreadTest, WhatCannotBePlayedGivesItsErrorAndAddressesOtherThanLocalFilesAreRefused) {
  // The file exists but holds no media, which separates InvalidMedia from FileNotFound.
  std::ofstream(scratch->Root() / "junk.mp4") << "this is no video at all";
  const fs::path soundOnly = scratch->Root() / "tone.m4a";
  {
    // A valid media file with sound alone, so that opening it gets as far as looking for a picture
    // stream.
    auto child = platform::ChildProcess::Start({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                                "sine=duration=0.5", "-c:a", "aac", soundOnly.string()});
    ASSERT_TRUE(child->Wait(30.0));
  }
  struct Case {
    std::string url;
    VideoError error;
  };
  const std::string missing = (scratch->Root() / "none.mp4").string();
  for (const Case& c : {Case{missing, VideoError::FileNotFound},
                        Case{(scratch->Root() / "junk.mp4").string(), VideoError::InvalidMedia},
                        Case{soundOnly.string(), VideoError::NoVideoStream},
                        Case{"http://127.0.0.1/clip.mp4", VideoError::UnsupportedUrl},
                        Case{"file://example.org" + clip.string(), VideoError::UnsupportedUrl},
                        Case{"concat:" + clip.string() + "|" + clip.string(), VideoError::UnsupportedUrl}}) {
    SCOPED_TRACE(c.url);
    // Cleared for each case, because the comparison below expects exactly one error.
    errors.clear();
    video->Open(c.url);
    // Errors are delivered on a later step, so a caller's handler does not run in the middle of
    // its own Open call.
    EXPECT_TRUE(errors.empty()) << "raised inside the call";
    ASSERT_TRUE(player.RunUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<VideoError>{c.error});
    EXPECT_EQ(video->LastError(), c.error);
    EXPECT_FALSE(video->IsReady());
  }
  EXPECT_EQ(ready, 0);
  EXPECT_STREQ(platform::VideoErrorName(VideoError::NoVideoStream), "NoVideoStream");
  // A file address names the same file as its path, escapes decoded.
  EXPECT_EQ(VideoPlayer::LocalPath("file:///tmp/a%20b.mp4"), fs::path("/tmp/a b.mp4"));
  // The host "localhost" means this machine and is accepted, while another host was refused above.
  EXPECT_EQ(VideoPlayer::LocalPath("file://localhost/tmp/x.mp4"), fs::path("/tmp/x.mp4"));
  EXPECT_EQ(VideoPlayer::LocalPath("/tmp/x.mp4"), fs::path("/tmp/x.mp4"));
  // Decoded, %00 would be a zero byte, which ends a C string and would cut the path short; the
  // address gives no path at all.
  EXPECT_EQ(VideoPlayer::LocalPath("file:///tmp/%00.mp4"), std::nullopt);
  // After the failures a good file opens.
  video->Open("file://" + clip.string());
  EXPECT_TRUE(player.RunUntil([&] { return ready > 0; }));
}

TEST_F(VideoPlayerThreadTest, ExtractedFramesAreTheFramesDecodedDirectlyAtThoseTimes) {
  OpenClip();
  // Key pictures come every 12 at 30 per second, thus at 0, 0.4, 0.8 s and so on. An inaccurate
  // request for 0.45 is 50 ms past the key picture at 0.4, inside the 100 ms threshold, so that
  // one is taken. An accurate request for 1.97 gets the picture at 1.9667.
  struct Case {
    double seconds;
    bool accurate;
    double expected;  // the time of the picture it must give
  };
  // Inaccurate takes the key picture (one every 0.4 s) when it is within the threshold of 100 ms.
  const std::vector<Case> cases{{0.0, true, 0.0},     {0.5, true, 0.5},   {1.23, true, 1.2333},
                                {1.97, true, 1.9667}, {1.23, false, 1.2}, {0.45, false, 0.4}};
  // Sized up front so that each callback can fill its own slot. The callbacks refer to these
  // locals, which is why the test waits until all have answered.
  std::vector<std::shared_ptr<engine::Texture>> got(cases.size());
  int answered = 0;
  // All asked at once: they are served in order, each with its own picture.
  for (std::size_t i = 0; i < cases.size(); ++i)
    video->ExtractFrameAsync(
        nullptr,
        [&, i](std::shared_ptr<engine::Texture> t) {
          got[i] = std::move(t);
          ++answered;
        },
        cases[i].seconds, cases[i].accurate, 5000, 100);
  // No callback may run inside ExtractFrameAsync itself.
  EXPECT_EQ(answered, 0);
  ASSERT_TRUE(player.RunUntil([&] { return answered == static_cast<int>(cases.size()); }));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].seconds);
    ASSERT_TRUE(got[i]);
    EXPECT_EQ(got[i]->Width(), 160);
    EXPECT_LT(videotest::MeanDifference(PixelsOf(*got[i]), videotest::FrameAt(clip, cases[i].expected)), 1.0);
  }
  // Into a texture of another size the picture is scaled; a time-out of 0 gives nothing.
  auto small = engine::Texture::Filled(90, 68, engine::Color(0, 0, 0, 1));
  // A changed version later shows that the given texture was written to, and not merely handed
  // back.
  const std::uint64_t before = small->Version();
  std::shared_ptr<engine::Texture> scaled;
  bool timedOut = false;
  video->ExtractFrameAsync(
      small, [&](std::shared_ptr<engine::Texture> t) { scaled = std::move(t); }, 1.0, true, 5000, 100);
  // A request that runs out of time still calls back, with a null texture, so the caller is not
  // left waiting.
  video->ExtractFrameAsync(
      nullptr, [&](std::shared_ptr<engine::Texture> t) { timedOut = t == nullptr; }, 1.0, true, 0, 100);
  ASSERT_TRUE(player.RunUntil([&] { return scaled && timedOut; }));
  // The callback receives the very texture passed in, which keeps its own size of 90 x 68.
  EXPECT_EQ(scaled, small);
  EXPECT_NE(small->Version(), before);
  EXPECT_EQ(small->Width(), 90);
  // Extraction leaves playback where it was.
  EXPECT_DOUBLE_EQ(video->CurrentTime(), 0.0);
}

}  // namespace
