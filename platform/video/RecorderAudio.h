#pragma once

#include <span>

namespace platform {

// Where a video recording's sound comes from. The recorder asks for the sound of each video frame
// as it hands the frame on, on the main thread: interleaved stereo floats at kSampleRate, exactly
// as many frames as the span holds. A source with nothing to give fills silence, so the sound
// track always keeps pace with the picture.
class RecorderAudio {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  virtual ~RecorderAudio() = default;
  // Fills `out` (stereo frames) with the next stretch of sound.
  virtual void Read(std::span<float> out) = 0;
};

// No sound: the track is silent.
class SilentRecorderAudio final : public RecorderAudio {
 public:
  void Read(std::span<float> out) override;
};

}  // namespace platform
