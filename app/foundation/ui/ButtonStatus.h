#pragma once

#include <memory>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// Shows a bound flag as the look of the UI image on its own object: with both sprites set, the
// enable sprite for true and the disable sprite for false; otherwise the enable or disable colour.
// Other values are ignored. The default colours make the enabled look the mid-grey one and the
// disabled look white, as the app's screens are drawn.
class ButtonStatus : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    std::shared_ptr<engine::Sprite> enableSprite;
    std::shared_ptr<engine::Sprite> disableSprite;
    engine::Color enableColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color disableColor = engine::Color::White();
  };
  Fields fields;

  engine::Image* Image() const { return _image.Get(); }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Takes the image of this object; a view without one is reported and shows nothing.
  void OnCreate() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::Image> _image;
};

}  // namespace quor
