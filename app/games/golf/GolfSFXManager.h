#pragma once

#include <memory>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/golf/GolfSFXType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace quor {

// Plays the golf sounds on the app's shared interface audio source.
class GolfSFXManager : public Lumard::Binding::BindableSingleton<GolfSFXManager> {
 public:
  struct Fields {
    std::shared_ptr<engine::AudioClip> golfBallWeakHit;
    std::shared_ptr<engine::AudioClip> golfBallStrongHit;
    std::shared_ptr<engine::AudioClip> golfBallTapIntoCup;
    std::shared_ptr<engine::AudioClip> golfBallHitObstacle;
    std::shared_ptr<engine::AudioClip> golfGameLost;
    std::shared_ptr<engine::AudioClip> golfGameWon;
  };
  Fields fields;

  // Plays the type's clip once at `volume` (1: full volume) over whatever plays; a type without a
  // clip, or no interface source, plays nothing.
  void PlayClip(GolfSFXType type, float volume);
  // Plays through the one manager of the scene, when there is one.
  static void Play(GolfSFXType type, float volume);

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const GolfSFXManager&>(source).fields;
  }
  ENGINE_DESCRIBED(GolfSFXManager)

 protected:
  // The interface source is taken here, before the first frame, as the sounds of the app share it.
  void SuccessfulAwake() override;

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace quor
