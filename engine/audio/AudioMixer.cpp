/*
 * Sums playing voices into one interleaved float buffer, resampling each clip to the output rate
 * on the way. Start adds a voice that shares the clip's samples, and each Mix call advances it
 * until it runs out or Stop removes it. One mutex guards the voice list; a second guards the tap,
 * which receives the finished, clamped mix.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), channels_(channels > 0 ? channels : 2) {}

void AudioMixer::Start(const AudioVoice& voice) {
  if (!voice.clip) return;
  const auto& samples = voice.clip->Samples();
  if (!samples || samples->FrameCount() == 0 || samples->sampleRate <= 0 || samples->channels <= 0) return;
  Voice v;
  v.id = voice.id;
  // Sharing ownership keeps the samples readable even if the clip is destroyed while the voice
  // plays.
  v.samples = samples;
  v.volume = std::isfinite(voice.volume) ? std::clamp(voice.volume, 0.0f, 1.0f) : 0.0f;
  v.loop = voice.loop;
  std::lock_guard lock(mutex_);
  voices_.push_back(std::move(v));
}

void AudioMixer::Stop(uint64_t voiceId) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voiceId](const Voice& v) { return v.id == voiceId; });
}

void AudioMixer::SetVolume(uint64_t voiceId, float volume) {
  // std::clamp would let NaN through, so a non-finite volume becomes silence.
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_)
    if (voice.id == voiceId) voice.volume = v;
}

size_t AudioMixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out); });
  }
  // Clamping waits until all voices are summed: two at 0.75 give 1.5, cut to 1.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  std::lock_guard lock(tapMutex_);
  if (tap_) tap_(out);
}

void AudioMixer::SetTap(std::function<void(std::span<const float>)> tap) {
  // Waits for a running tap call to end, so the old tap is not called after this returns.
  std::lock_guard lock(tapMutex_);
  tap_ = std::move(tap);
}

float AudioMixer::SourceSample(const AudioSamples& samples, size_t frame, int channel) const {
  // A mono clip feeds every output channel; a stereo clip played on mono hears its left channel.
  int source = std::min(channel, samples.channels - 1);
  return samples.data[frame * static_cast<size_t>(samples.channels) + static_cast<size_t>(source)];
}

bool AudioMixer::MixVoice(Voice& voice, std::span<float> out) const {
  const AudioSamples& s = *voice.samples;
  const size_t frames = s.FrameCount();
  const size_t outFrames = out.size() / static_cast<size_t>(channels_);
  // Frames of the source per frame of the output: 1 when the rates agree, so the common case
  // copies samples without interpolation.
  const double step = static_cast<double>(s.sampleRate) / sampleRate_;
  for (size_t f = 0; f < outFrames; ++f) {
    if (voice.position >= static_cast<double>(frames)) {
      if (!voice.loop) return false;
      // Keeps the overshoot so the loop stays in step: with 100 frames, 100.25 becomes 0.25.
      voice.position = std::fmod(voice.position, static_cast<double>(frames));
    }
    const auto i = static_cast<size_t>(voice.position);
    const auto frac = static_cast<float>(voice.position - static_cast<double>(i));
    // The last frame blends into frame 0 when looping, otherwise into itself.
    const size_t next = i + 1 < frames ? i + 1 : (voice.loop ? 0 : i);
    for (int c = 0; c < channels_; ++c) {
      float a = SourceSample(s, i, c);
      float b = frac > 0 ? SourceSample(s, next, c) : a;
      // At step 0.5, position 2.5 gives the midpoint of frames 2 and 3.
      out[f * static_cast<size_t>(channels_) + static_cast<size_t>(c)] += (a + (b - a) * frac) * voice.volume;
    }
    voice.position += step;
  }
  return voice.loop || voice.position < static_cast<double>(frames);
}

}  // namespace engine
