#pragma once

#include <memory>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace Quor::Games::Boxing {

// Plays the boxing sounds by index on the audio source of its own object.
class BoxingSoundEffectsManager : public Lumard::Binding::BindableSingleton<BoxingSoundEffectsManager> {
 public:
  struct Fields {
    std::vector<std::shared_ptr<engine::AudioClip>> SoundEffects;  // by index
  };
  Fields fields;

  // Sets the source's pitch (for everything on it) and plays clip `index` once over whatever
  // plays; an index outside the list is reported in the log and plays nothing.
  void PlayClip(int index, float pitch);

  // The pitch last set on the source. The desktop mixer plays at pitch 1; the value is kept for the
  // device's mixer and for the tests.
  float Pitch() const { return pitch_; }

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const BoxingSoundEffectsManager&>(source).fields;
  }
  ENGINE_DESCRIBED(BoxingSoundEffectsManager)

 protected:
  // Start-up takes the audio source of the manager's own object.
  void OnStart() override;

 private:
  engine::Ref<engine::AudioSource> source_;
  float pitch_ = 1;
};

}  // namespace Quor::Games::Boxing
