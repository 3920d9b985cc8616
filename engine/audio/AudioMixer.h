#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

// Mixes the voices that play into one interleaved float stream at a fixed rate and channel count.
// The main thread starts, stops and changes voices; the audio device's thread pulls mixed frames.
// Both sides take one short lock, so a pull never sees a voice half added.
class AudioMixer {
 public:
  AudioMixer(int sampleRate, int channels);

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }

  // Starts a voice from the beginning of its clip's samples; a clip without samples adds nothing.
  void Start(const AudioVoice& voice);
  // Stops a voice; unknown ids (voices that ended already) are ignored.
  void Stop(uint64_t voiceId);
  void SetVolume(uint64_t voiceId, float volume);
  // How many voices still sound.
  size_t ActiveVoices() const;

  // Writes `out.size() / Channels()` frames: the sum of every sounding voice at its volume, clipped
  // to [-1, 1]. Voices that reach their end leave the mix (looping ones start over).
  void Mix(std::span<float> out);

  // Hands every mixed block (after clipping) to `tap`, on the thread that mixes and before Mix
  // returns, until another tap or an empty one replaces it; a recording of the app's sound listens
  // here. Replacing waits for a call that runs to end, so a tap is never called after it was removed.
  void SetTap(std::function<void(std::span<const float>)> tap);
  // Whether a sound device pulls this mixer at its own pace (set by the device once it opened).
  bool DevicePulls() const { return devicePulls_.load(); }
  void DevicePulls(bool pulls) { devicePulls_ = pulls; }

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioSamples> samples;
    double position = 0;  // in source frames, fractional when the rates differ
    float volume = 1;
    bool loop = false;
  };
  // Adds one voice into `out`; returns false once the voice has ended.
  bool MixVoice(Voice& voice, std::span<float> out) const;
  float SourceSample(const AudioSamples& samples, size_t frame, int channel) const;

  const int sampleRate_;
  const int channels_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::mutex tapMutex_;
  std::function<void(std::span<const float>)> tap_;
  std::atomic<bool> devicePulls_{false};
};

// An audio output that plays through a mixer; the platform's device pulls from Mixer().
class MixingAudioOutput : public AudioOutput {
 public:
  MixingAudioOutput(int sampleRate, int channels) : mixer_(sampleRate, channels) {}
  void Start(const AudioVoice& voice) override { mixer_.Start(voice); }
  void Stop(uint64_t voiceId, double) override { mixer_.Stop(voiceId); }
  void SetVolume(uint64_t voiceId, float volume) override { mixer_.SetVolume(voiceId, volume); }
  AudioMixer& Mixer() { return mixer_; }

 private:
  AudioMixer mixer_;
};

}  // namespace engine
