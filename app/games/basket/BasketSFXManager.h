#pragma once

#include <memory>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/basket/BasketSFXType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace quor {

// Plays the basket sounds on the app's shared interface audio source.
class BasketSFXManager : public Lumard::Binding::BindableSingleton<BasketSFXManager> {
 public:
  struct Fields {
    std::shared_ptr<engine::AudioClip> basketMissed;
    std::shared_ptr<engine::AudioClip> basketHit;
    std::shared_ptr<engine::AudioClip> fastSwingThrow;
  };
  Fields fields;

  // Plays the type's clip once over whatever plays; a type without a clip, or no interface source,
  // plays nothing.
  void PlayClip(BasketSFXType type);
  // Plays through the one manager of the scene, when there is one.
  static void Play(BasketSFXType type);

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const BasketSFXManager&>(source).fields;
  }
  ENGINE_DESCRIBED(BasketSFXManager)

 protected:
  // The interface source is taken here, before the first frame, as the sounds of the app share it.
  void SuccessfulAwake() override;

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace quor
