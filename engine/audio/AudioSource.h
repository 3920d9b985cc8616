#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays clips through the context's audio output. A source has one main clip (Play, Stop) and any
// number of one-shots laid over it. A clip that does not loop ends by engine time (scaled seconds
// since start, as read at the start of the frame): a clip of 1 s started at t plays until t + 1.
// Disabling or destroying the source, or deactivating its object, stops everything it plays.
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& Clip() const { return fields.clip; }
  void Clip(std::shared_ptr<AudioClip> clip) { fields.clip = std::move(clip); }
  float Volume() const { return fields.volume; }
  // Sets the volume, clamped to [0, 1]; the main clip follows at once.
  void Volume(float volume);
  // Play the main clip when the source becomes enabled on an active object.
  bool PlayOnAwake() const { return fields.playOnAwake; }
  void PlayOnAwake(bool value) { fields.playOnAwake = value; }
  // 0 plain two-dimensional sound, 1 fully positioned; clamped to [0, 1].
  float SpatialBlend() const { return fields.spatialBlend; }
  void SpatialBlend(float blend);
  bool Loop() const { return fields.loop; }
  // Applies to the next Play.
  void Loop(bool value) { fields.loop = value; }

  // Starts the main clip from its beginning (restarting it if it plays); nothing without a clip or
  // when the source is not active and enabled.
  void Play();
  // Plays a clip once over whatever the source plays, at volume × volumeScale; nothing for a null
  // clip or an inactive source.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // Stops the main clip and every one-shot.
  void Stop();
  // Whether the main clip or a one-shot is still sounding now.
  bool IsPlaying() const;
  // Seconds into the main clip, 0 when it does not play.
  double PlaybackTime() const;

  struct Fields {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool playOnAwake = true;
    float spatialBlend = 0;
    bool loop = false;
  };
  ENGINE_COPY_FIELDS(AudioSource, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static double Now();
  bool Sounding(const AudioVoice& voice, double now) const;
  AudioVoice MakeVoice(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) const;
  void StopAll();

  Fields fields;
  std::optional<AudioVoice> main_;
  std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
