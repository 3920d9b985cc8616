#pragma once

#include <memory>

#include "app/foundation/binding/BindableSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace quor {

// Plays the interface's sound effects by kind on one audio source, one manager per scene (or kept
// across scenes through `persistent`). Clicks always play. The longer sounds (every kind but
// ButtonClick and None) share one window: a long sound asked for while the previous long sound
// still plays is dropped, so panels and swooshes that come together do not pile up.
class AudioSFXManager : public Lumard::Binding::BindableSingleton<AudioSFXManager> {
 public:
  enum class SFXType {
    ButtonClick = 0,
    PanelIn = 1,
    PanelOut = 2,
    Swoosh = 3,
    None = 4,
    LittleSwoosh = 5,
    PanelIn2 = 6,
    PanelOut2 = 7,
  };

  // Editor fields: one clip per kind (None has none) and the source that plays them.
  struct Fields {
    std::shared_ptr<engine::AudioClip> buttonClick;
    std::shared_ptr<engine::AudioClip> panelIn;
    std::shared_ptr<engine::AudioClip> panelOut;
    std::shared_ptr<engine::AudioClip> swoosh;
    std::shared_ptr<engine::AudioClip> littleSwoosh;
    std::shared_ptr<engine::AudioClip> panelIn2;
    std::shared_ptr<engine::AudioClip> panelOut2;
    engine::Ref<engine::AudioSource> audioSource;
  };
  Fields fields;

  // Whether a kind is one of the long sounds that share the dropping window.
  static bool IsLongSound(SFXType sfxType);

  // Plays the kind's clip once at full volume over whatever the source plays. Nothing for None, a
  // number outside the kinds, a kind without a clip, or a missing source. A long sound asked for
  // before nextLongAudioTime (compared with the engine's time tolerance) is dropped; one that plays moves
  // nextLongAudioTime to now plus its length. A click neither checks nor moves the window, nor does a dropped sound.
  void PlayClip(SFXType sfxType);
  // The clip configured for a kind; null for None, numbers outside the kinds and kinds without one.
  std::shared_ptr<engine::AudioClip> GetClip(SFXType sfxType) const;

  // The game time (scaled seconds since start) before which a further long sound is dropped; 0 at
  // first, so the first long sound of a scene always plays.
  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name, kept verbatim.
  double nextLongAudioTime() const { return nextLongAudioTime_; }

  // Copies the singleton's fields, then this class's.
  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const AudioSFXManager&>(source).fields;
  }

 private:
  // Engine time is kept in double precision, so the window is too: a float would round the end of
  // the window away from the instant the sound really ends once the app has run for a while.
  double nextLongAudioTime_ = 0;
  bool warnedNoSource_ = false;
};

}  // namespace quor
