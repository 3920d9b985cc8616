/*
 * Renders the clip of one audio source into the recording's rate and channels, block by block.
 * Read keeps a running position in seconds between calls, sets it back to the source's own time
 * when the two drift apart, and interpolates between neighbouring clip frames.
 */
#include "platform/video/AudioSourceCapture.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioSourceCapture::Read(std::span<float> out) {
  // Silence comes first, so the early return and the end of a clip that does not loop leave zeros
  // behind.
  std::fill(out.begin(), out.end(), 0.0f);
  engine::AudioSource* source = source_.Get();
  const auto& clip = source ? source->Clip() : nullptr;
  const auto& samples = clip ? clip->Samples() : nullptr;
  if (!source || !samples || !source->IsPlaying() || samples->FrameCount() == 0 || samples->sampleRate <= 0 ||
      samples->channels <= 0) {
    // A negative position makes the next audible block start at the source's reported time.
    position_ = -1;
    return;
  }
  const std::size_t frames = out.size() / kChannels;
  const double stretch = static_cast<double>(frames) / kSampleRate;
  const double reported = source->PlaybackTime();
  // The source's time moves in steps of the engine's frames: it is followed while it agrees with
  // the running position to within one stretch, so the sound is not cut at every frame.
  if (samples != samples_ || position_ < 0 || std::abs(reported - position_) > stretch * 1.5) position_ = reported;
  samples_ = samples;
  const engine::AudioSamples& s = *samples;
  const std::size_t count = s.FrameCount();
  const double length = static_cast<double>(count) / s.sampleRate;
  const float volume = source->Volume();
  const bool loop = source->Loop();
  for (std::size_t f = 0; f < frames; ++f) {
    double t = position_ + static_cast<double>(f) / kSampleRate;
    if (t >= length) {
      if (!loop) break;
      t = std::fmod(t, length);
    }
    const double at = t * s.sampleRate;
    // Rounding in the product can reach the frame count, so the index is held at the last frame.
    const auto i = std::min(static_cast<std::size_t>(at), count - 1);
    // A looping clip blends its last frame into its first; otherwise the last frame is held.
    const std::size_t next = i + 1 < count ? i + 1 : (loop ? 0 : i);
    const auto frac = static_cast<float>(at - static_cast<double>(i));
    for (std::size_t c = 0; c < kChannels; ++c) {
      // Missing channels repeat the clip's last one, so a mono clip sounds on both sides.
      const std::size_t sc = std::min(c, static_cast<std::size_t>(s.channels) - 1);
      const float a = s.data[i * static_cast<std::size_t>(s.channels) + sc];
      const float b = s.data[next * static_cast<std::size_t>(s.channels) + sc];
      out[f * kChannels + c] = (a + (b - a) * frac) * volume;
    }
  }
  position_ += stretch;
  if (loop && length > 0) position_ = std::fmod(position_, length);
}

}  // namespace platform
