#pragma once

#include "app/foundation/localization/LocalizeBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// Shows the sprite of its key on the UI image of its own object, in the current language.
class LocalizeUIImage : public LocalizeBase {
 public:
  // The image, taken from this object when the component is created; null when the object has none.
  engine::Image* Image() const { return image_.Get(); }

  // Sets the image's sprite to the key's sprite; a key without one clears the sprite.
  void UpdateLocalization() override;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Image> image_;
};

}  // namespace quor
