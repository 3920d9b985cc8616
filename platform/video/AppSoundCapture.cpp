#include "platform/video/AppSoundCapture.h"

#include <algorithm>

#include "engine/core/RuntimeContext.h"

namespace platform {

namespace {

// The mixer's stream in the recording's layout; the engine's desktop output already is 48 kHz
// stereo, so this only copies, and another layout is fitted by repeating or dropping channels.
void Fit(std::span<const float> in, int inChannels, std::span<float> out) {
  const std::size_t frames = out.size() / RecorderAudio::kChannels;
  const auto ic = static_cast<std::size_t>(inChannels);
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < RecorderAudio::kChannels; ++c) {
      const std::size_t i = f * ic + std::min(c, ic - 1);
      out[f * RecorderAudio::kChannels + c] = i < in.size() ? in[i] : 0.0f;
    }
}

}  // namespace

AppSoundCapture::AppSoundCapture() {
  output_ =
      dynamic_cast<engine::MixingAudioOutput*>(engine::RuntimeContext::Current().Store().Find<engine::AudioOutput>());
  if (!output_) return;
  engine::AudioMixer& mixer = output_->Mixer();
  if (!mixer.DevicePulls()) return;
  tapped_ = true;
  ring_ = std::make_shared<SoundRing>(static_cast<std::size_t>(kSampleRate / 4 * kChannels));
  const int channels = mixer.Channels();
  std::weak_ptr<SoundRing> ring = ring_;
  mixer.SetTap([ring, channels, scratch = std::vector<float>()](std::span<const float> mixed) mutable {
    auto target = ring.lock();
    if (!target) return;
    scratch.resize(mixed.size() / static_cast<std::size_t>(channels) * kChannels);
    Fit(mixed, channels, scratch);
    target->Push(scratch);
  });
}

AppSoundCapture::~AppSoundCapture() {
  if (tapped_ && output_) output_->Mixer().SetTap({});
}

void AppSoundCapture::Read(std::span<float> out) {
  if (!output_) {
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  if (tapped_) {
    ring_->Pop(out);
    return;
  }
  engine::AudioMixer& mixer = output_->Mixer();
  const std::size_t frames = out.size() / kChannels;
  // Mixed at the mixer's own rate; the desktop output runs at the recording's rate, and another
  // rate is taken sample for sample (pitch shifted), which only a test set-up would meet.
  converted_.resize(frames * static_cast<std::size_t>(mixer.Channels()));
  mixer.Mix(converted_);
  Fit(converted_, mixer.Channels(), out);
}

}  // namespace platform
