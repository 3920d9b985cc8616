#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound started by an audio source.
struct AudioVoice {
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  std::string sourceName;  // the name of the source's object
  float volume = 1;        // the source's volume times the one-shot's scale
  float spatialBlend = 0;  // 0 plain two-dimensional sound, 1 fully positioned
  bool loop = false;
  bool oneShot = false;  // played over what the source already plays
  double startTime = 0;  // engine time (scaled seconds since start) when it began
};

// Where sound goes: the platform's mixer, a silent output, or a recording sink in tests. The
// platform registers one in the runtime context's store under this interface; audio sources tell
// it what starts, stops and changes. Sources decide on their own, by engine time, when a voice
// has ended, so the output never reports back.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Start(const AudioVoice& voice) = 0;
  // Stops a voice before its end (ids of voices that ended already are ignored).
  virtual void Stop(uint64_t voiceId, double time) = 0;
  virtual void SetVolume(uint64_t voiceId, float volume) = 0;

  // The registered output of the current context, or a silent one made on first use.
  static AudioOutput& Current();
  // A voice id not used before in the current context (sources and players share the count).
  static uint64_t NewVoiceId();
};

// An output that plays nothing (no audio device).
class SilentAudioOutput : public AudioOutput {
 public:
  void Start(const AudioVoice&) override {}
  void Stop(uint64_t, double) override {}
  void SetVolume(uint64_t, float) override {}
};

}  // namespace engine
