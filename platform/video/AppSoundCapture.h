#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "platform/video/RecorderAudio.h"
#include "platform/video/SoundRing.h"

namespace platform {

// The app's own sound, as the engine's audio output mixes it. When a sound device pulls the mix,
// this listens on the mixer's tap and hands on what the device played (about a quarter second may
// wait); when nothing pulls it (no device, as in tests and windowless runs), this pulls the mix
// itself at the pace of the video frames, so the recording still hears what the app plays. An
// output that does not mix (silent, or a test's recording sink) gives silence.
class AppSoundCapture final : public RecorderAudio {
 public:
  // Listens to the current context's audio output, which must outlive this capture (the context's
  // services do: the recorder that makes a capture goes before them).
  AppSoundCapture();
  ~AppSoundCapture() override;
  AppSoundCapture(const AppSoundCapture&) = delete;
  AppSoundCapture& operator=(const AppSoundCapture&) = delete;

  void Read(std::span<float> out) override;

 private:
  engine::MixingAudioOutput* output_ = nullptr;
  bool tapped_ = false;
  std::shared_ptr<SoundRing> ring_;
  std::vector<float> converted_;
};

}  // namespace platform
