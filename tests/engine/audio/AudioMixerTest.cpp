/*
 * Checks the mixer's arithmetic by starting voices on constant or ramp clips, pulling a few stereo
 * frames and comparing the samples exactly. Small builders make the clips and voices, and Pull
 * hands the mixer a buffer to overwrite. Starts, volume changes and stops are made between pulls,
 * and their effect is read from the next frames pulled.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSamples;
using engine::AudioVoice;

std::shared_ptr<AudioClip> Constant(float value, size_t frames, int channels = 2, int rate = 48000) {
  auto s = std::make_shared<AudioSamples>();
  s->sampleRate = rate;
  s->channels = channels;
  s->data.assign(frames * static_cast<size_t>(channels), value);
  return std::make_shared<AudioClip>("constant", s);
}

AudioVoice Voice(uint64_t id, std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = false) {
  AudioVoice v;
  v.id = id;
  v.clip = std::move(clip);
  v.volume = volume;
  v.loop = loop;
  return v;
}

std::vector<float> Pull(AudioMixer& mixer, size_t frames) {
  // The buffer starts at -9, far outside the clipped range, so a sample that Mix leaves unwritten
  // fails the comparison.
  std::vector<float> out(frames * 2, -9.0f);
  mixer.Mix(out);
  return out;
}

TEST(AudioMixer, VoicesAddAtTheirVolumesAndLeaveTheMixAtTheirEnd) {
  AudioMixer mixer(48000, 2);
  mixer.Start(Voice(1, Constant(0.25f, 4), 1));
  mixer.Start(Voice(2, Constant(0.5f, 2), 0.5f));
  auto out = Pull(mixer, 6);
  // Frames 0 and 1 hold 0.25 * 1 + 0.5 * 0.5 = 0.5, frames 2 and 3 only the first voice's 0.25,
  // and the last two are silent because both clips have ended.
  EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f, 0, 0, 0, 0}));
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, ALoopingVoiceStartsOverUntilItIsStopped) {
  AudioMixer mixer(48000, 2);
  auto s = std::make_shared<AudioSamples>();
  s->channels = 1;
  s->data = {0.1f, 0.2f, 0.3f};
  mixer.Start(Voice(7, std::make_shared<AudioClip>("ramp", s), 1, true));
  auto out = Pull(mixer, 5);
  std::vector<float> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  // The fourth frame wraps to the first sample with no gap between the turns.
  EXPECT_EQ(left, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f}));
  EXPECT_EQ(out[1], out[0]) << "a mono clip feeds both channels";
  mixer.Stop(7);
  EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0, 0, 0, 0}));
}

TEST(AudioMixer, TheSumIsClippedAndBadVolumesAndClipsWithoutSamplesAddNothing) {
  AudioMixer mixer(48000, 2);
  mixer.Start(Voice(1, Constant(0.8f, 2)));
  mixer.Start(Voice(2, Constant(0.8f, 2)));
  mixer.Start(Voice(3, Constant(0.8f, 2), std::numeric_limits<float>::quiet_NaN()));
  mixer.Start(Voice(4, AudioClip::Make("no samples", 1.0)));
  mixer.Start(Voice(5, nullptr));
  EXPECT_EQ(mixer.ActiveVoices(), 3u);
  // Voices 1 and 2 sum to 1.6, which is clipped to 1. A NaN volume that reached the sum would make
  // it NaN and fail the comparison.
  EXPECT_EQ(Pull(mixer, 1), (std::vector<float>{1, 1}));
}

TEST(AudioMixer, ASetVolumeReachesTheSoundingVoiceAndUnknownIdsAreIgnored) {
  AudioMixer mixer(48000, 2);
  mixer.Start(Voice(1, Constant(0.5f, 10)));
  mixer.SetVolume(1, 0.5f);
  mixer.SetVolume(99, 1);
  mixer.Stop(99);
  EXPECT_EQ(Pull(mixer, 1), (std::vector<float>{0.25f, 0.25f}));
}

TEST(AudioMixer, AClipAtHalfTheRateIsStretchedByInterpolation) {
  AudioMixer mixer(48000, 2);
  auto s = std::make_shared<AudioSamples>();
  s->sampleRate = 24000;
  s->channels = 1;
  s->data = {0.0f, 0.5f};
  mixer.Start(Voice(1, std::make_shared<AudioClip>("slow", s)));
  auto out = Pull(mixer, 5);
  std::vector<float> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  // A 24000 Hz clip advances half a sample per output frame, through positions 0, 0.5, 1, 1.5 and
  // 2. Position 0.5 gives the midpoint 0.25, position 1.5 has no next sample and holds the last
  // one, and position 2 is past the end.
  EXPECT_EQ(left, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.5f, 0.0f}));
}

}  // namespace
