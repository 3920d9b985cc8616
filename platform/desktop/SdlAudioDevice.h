#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace platform {

// The desktop's sound card through SDL2: it pulls mixed frames from the mixing output on SDL's
// audio thread. Without an audio device the output still takes voices and nothing is heard.
class SdlAudioDevice {
 public:
  // Opens the default device for `output` (48 kHz stereo floats); logs and stays silent when there
  // is none.
  explicit SdlAudioDevice(std::shared_ptr<engine::MixingAudioOutput> output);
  // Closes the device, which ends (joins) SDL's audio thread before the mixer goes.
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool IsOpen() const { return device_ != 0; }

 private:
  static void Pull(void* self, std::uint8_t* stream, int length);

  std::shared_ptr<engine::MixingAudioOutput> output_;
  std::uint32_t device_ = 0;
};

}  // namespace platform
