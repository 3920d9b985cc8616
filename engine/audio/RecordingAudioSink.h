#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// An audio output for tests: it keeps every voice started, with when it started and, if it was
// stopped early, when.
class RecordingAudioSink : public AudioOutput {
 public:
  struct Entry {
    AudioVoice voice;
    std::optional<double> stoppedAt;
    std::vector<float> volumeChanges;
  };

  // Makes a sink and registers it as the current context's audio output.
  static RecordingAudioSink& Install();

  void Start(const AudioVoice& voice) override;
  void Stop(uint64_t voiceId, double time) override;
  void SetVolume(uint64_t voiceId, float volume) override;

  const std::vector<Entry>& Played() const { return played_; }
  // The names of the clips started, in order.
  std::vector<std::string> ClipNames() const;
  void Clear() { played_.clear(); }

 private:
  Entry* Find(uint64_t voiceId);
  std::vector<Entry> played_;
};

}  // namespace engine
