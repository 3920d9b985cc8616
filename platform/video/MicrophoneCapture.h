#pragma once

#include <cstdint>
#include <memory>

#include "platform/video/RecorderAudio.h"
#include "platform/video/SoundRing.h"

namespace platform {

// The microphone through SDL2's capture device (48 kHz stereo floats), read on SDL's audio thread
// into a ring of about a quarter second. Without a capture device the recording is silent, and
// one info line says why.
class MicrophoneCapture final : public RecorderAudio {
 public:
  MicrophoneCapture();
  // Closes the device, which ends SDL's capture thread before the ring goes.
  ~MicrophoneCapture() override;
  MicrophoneCapture(const MicrophoneCapture&) = delete;
  MicrophoneCapture& operator=(const MicrophoneCapture&) = delete;

  // Whether a capture device opened.
  bool IsOpen() const { return device_ != 0; }
  void Read(std::span<float> out) override;

 private:
  static void Push(void* self, std::uint8_t* stream, int length);

  SoundRing ring_{static_cast<std::size_t>(kSampleRate / 4 * kChannels)};
  std::uint32_t device_ = 0;
};

}  // namespace platform
