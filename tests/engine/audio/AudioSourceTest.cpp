/*
 * Drives audio sources through a player with a fixed time step and reads from a recording sink
 * what they asked of the output. The tests add a source to an object in the current world, play or
 * stop it, step the player and compare IsPlaying with the sink's list of played voices. The sink
 * keeps starts, stops and volume changes, so a voice that simply ran out is one without a stop
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// Frames of 0.25 s, so engine time moves in exact quarters.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : player_(0.25), sink_(engine::RecordingAudioSink::Install()) { player_.Step(); }

  AudioSource& MakeSource(bool playOnAwake = false, std::shared_ptr<AudioClip> clip = nullptr) {
    // The settings go in through the callback because a source left at its defaults starts playing
    // as soon as it is added to an active object, as the last test shows.
    return engine::CurrentWorld().CreateObject("speaker").AddComponent<AudioSource>([&](AudioSource& s) {
      s.PlayOnAwake(playOnAwake);
      s.Clip(clip);
    });
  }

  // Members are initialised in the order they are declared, so the player exists before the sink
  // is installed. Swapping these two fields would turn that round.
  engine::TestPlayer player_;
  // A reference to what Install returns; the fixture does not own the sink.
  engine::RecordingAudioSink& sink_;
  std::shared_ptr<AudioClip> second_ = AudioClip::Make("second", 1.0);
  std::shared_ptr<AudioClip> click_ = AudioClip::Make("click", 0.1);
};

TEST_F(AudioSourceTest, AClipPlaysUntilItsLengthHasPassedInEngineTime) {
  auto& source = MakeSource(false, second_);
  double start = engine::Time::TimeSinceStart();
  source.Play();
  ASSERT_EQ(sink_.Played().size(), 1u);
  EXPECT_DOUBLE_EQ(sink_.Played()[0].voice.startTime, start);
  EXPECT_EQ(sink_.Played()[0].voice.sourceName, "speaker");
  std::vector<bool> playing;
  for (int i = 0; i < 5; ++i) {
    player_.Step();
    playing.push_back(source.IsPlaying());
  }
  EXPECT_EQ(playing, (std::vector<bool>{true, true, true, false, false}));  // at t + 0.25 ... t + 1.25
  // The clip ended by its length, and for that the source sends the sink no stop.
  EXPECT_FALSE(sink_.Played()[0].stoppedAt.has_value());
}

TEST_F(AudioSourceTest, ALoopedClipPlaysUntilStopped) {
  auto& source = MakeSource(false, second_);
  source.Loop(true);
  source.Play();
  player_.Step(12);
  EXPECT_TRUE(source.IsPlaying());
  // The playback time wraps at the clip's length: 12 * 0.25 s is 3.0 s, which is 0.0 s into the
  // 1.0 s clip.
  EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.0);  // three whole turns of the clip
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  ASSERT_TRUE(sink_.Played()[0].stoppedAt.has_value());
  EXPECT_DOUBLE_EQ(*sink_.Played()[0].stoppedAt, engine::Time::TimeSinceStart());
  EXPECT_TRUE(sink_.Played()[0].voice.loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapWhatPlaysAndStopStopsThemAll) {
  auto& source = MakeSource(false, second_);
  source.Volume(0.5f);
  source.Play();
  source.PlayOneShot(click_);
  source.PlayOneShot(click_, 0.5f);
  EXPECT_EQ(sink_.ClipNames(), (std::vector<std::string>{"second", "click", "click"}));
  EXPECT_TRUE(sink_.Played()[1].voice.oneShot);
  // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(sink_.Played()[2].voice.volume, 0.25f);
  source.Stop();
  // No step was taken since the three starts, so even the 0.1 s clicks are still sounding when the
  // stop comes.
  for (const auto& e : sink_.Played()) EXPECT_TRUE(e.stoppedAt.has_value()) << e.voice.clip->Name();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotAloneCountsAsPlayingUntilItEnds) {
  auto& source = MakeSource();
  source.PlayOneShot(second_);
  // Three steps reach 0.75 s of the 1.0 s clip, and the fourth reaches its end exactly.
  player_.Step(3);
  EXPECT_TRUE(source.IsPlaying());
  player_.Step();
  EXPECT_FALSE(source.IsPlaying());
  source.Stop();  // nothing sounds any more: nothing is stopped
  EXPECT_FALSE(sink_.Played()[0].stoppedAt.has_value());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActiveAndDeactivationStops) {
  auto& object = engine::CurrentWorld().CreateObject("speaker");
  object.SetActive(false);
  auto& source = object.AddComponent<AudioSource>([&](AudioSource& s) {
    s.Clip(second_);
    s.SpatialBlend(2);
  });
  // The object is inactive, so adding the source plays nothing yet. Play on awake was left at its
  // default, which the activation below shows to be on.
  EXPECT_TRUE(sink_.Played().empty());
  object.SetActive(true);
  ASSERT_EQ(sink_.Played().size(), 1u);
  // The blend of 2 set above reaches the voice limited to 1.
  EXPECT_FLOAT_EQ(sink_.Played()[0].voice.spatialBlend, 1);
  EXPECT_TRUE(source.IsPlaying());
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(sink_.Played()[0].stoppedAt.has_value());
  source.Play();  // refused while inactive
  EXPECT_EQ(sink_.Played().size(), 1u);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheMainClipAndVolumeChangesReachTheOutput) {
  auto& source = MakeSource(false, second_);
  source.Play();
  player_.Step(2);
  source.Play();
  ASSERT_EQ(sink_.Played().size(), 2u);
  // Unlike a one-shot, a second Play stops the main clip's earlier voice and starts a new one.
  EXPECT_TRUE(sink_.Played()[0].stoppedAt.has_value());
  source.Volume(3);
  EXPECT_FLOAT_EQ(source.Volume(), 1);
  source.Volume(0.3f);
  // The sink receives the limited value 1 and not 3, and the changes go to the running voice, the
  // second one.
  EXPECT_EQ(sink_.Played()[1].volumeChanges, (std::vector<float>{1, 0.3f}));
  // Counted from the first Play this would be 0.5 + 0.75 = 1.25 s, past the clip's end, so the
  // check below also shows that the timing started over.
  player_.Step(3);
  EXPECT_TRUE(source.IsPlaying());  // 0.75 s into the restarted clip
  engine::Destroy(source.GetSceneObject());
  // The stop is recorded with no step after Destroy.
  EXPECT_TRUE(sink_.Played()[1].stoppedAt.has_value());
}

TEST_F(AudioSourceTest, WithoutARegisteredOutputSoundIsSilentAndStillTimed) {
  engine::TestPlayer other(0.25);
  auto& source = engine::CurrentWorld().CreateObject("speaker").AddComponent<AudioSource>(
      [&](AudioSource& s) { s.Clip(second_); });
  EXPECT_TRUE(source.IsPlaying());
  // The newer player drives the time of this source, so other is stepped and not player_. Four
  // steps cover the whole 1.0 s clip.
  other.Step(4);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
