#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved 32-bit float samples in [-1, 1], `channels` per frame.
struct AudioSamples {
  int sampleRate = 48000;
  int channels = 2;
  std::vector<float> data;

  size_t FrameCount() const { return channels > 0 ? data.size() / static_cast<size_t>(channels) : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0; }
};

// A sound asset as the engine models it: a name, a length in seconds and, when it was loaded from a
// file, its samples. Clips are shared between the sources that play them; the audio-output driver
// reads the samples of the clip a voice plays (a clip without samples sounds silent).
class AudioClip {
 public:
  AudioClip(std::string name, double lengthSeconds)
      : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}
  // A clip of decoded samples; its length is theirs.
  AudioClip(std::string name, std::shared_ptr<const AudioSamples> samples)
      : name_(std::move(name)), length_(samples ? samples->Seconds() : 0), samples_(std::move(samples)) {}

  const std::string& Name() const { return name_; }
  // Seconds of sound; negative lengths are taken as 0.
  double Length() const { return length_; }
  // The decoded samples, or null for a clip that only has a length or was destroyed.
  const std::shared_ptr<const AudioSamples>& Samples() const { return destroyed_ ? NoSamples() : samples_; }

  // Unloads the clip: it sounds silent from then on and reads as absent in values. The samples
  // themselves go with the last holder of the clip, since a voice of the audio thread may still be
  // reading them.
  void Destroy() { destroyed_ = true; }
  bool IsDestroyed() const { return destroyed_; }

  static std::shared_ptr<AudioClip> Make(std::string name, double lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
  }

 private:
  std::string name_;
  double length_;
  std::shared_ptr<const AudioSamples> samples_;
  std::atomic<bool> destroyed_{false};

  static const std::shared_ptr<const AudioSamples>& NoSamples() {
    static const std::shared_ptr<const AudioSamples> none;
    return none;
  }
};

}  // namespace engine
