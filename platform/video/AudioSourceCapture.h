#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "platform/video/RecorderAudio.h"

namespace platform {

// The sound of one audio source: its main clip at the source's volume, read from the clip's
// samples at the source's own playback position (one-shots laid over it are not heard). The
// position is followed from one video frame to the next and taken again from the source when
// the clip changes, restarts or drifts by more than a frame; silence while the source plays
// nothing, has no samples, or is gone.
class AudioSourceCapture final : public RecorderAudio {
 public:
  explicit AudioSourceCapture(engine::Ref<engine::AudioSource> source) : source_(std::move(source)) {}

  void Read(std::span<float> out) override;

 private:
  engine::Ref<engine::AudioSource> source_;
  std::shared_ptr<const engine::AudioSamples> samples_;
  double position_ = -1;  // seconds into the clip where the next read starts; -1 when not following
};

}  // namespace platform
