#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound asset as the engine models it: a name and a length in seconds. Clips are shared between
// the sources that play them; the audio-output driver finds the samples by the clip.
class AudioClip {
 public:
  AudioClip(std::string name, double lengthSeconds)
      : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

  const std::string& Name() const { return name_; }
  // Seconds of sound; negative lengths are taken as 0.
  double Length() const { return length_; }

  static std::shared_ptr<AudioClip> Make(std::string name, double lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
  }

 private:
  std::string name_;
  double length_;
};

}  // namespace engine
