#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// A fillable image whose fill amount follows a bound float (the power bar follows ThrowPower).
class BoundSlider : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 protected:
  // Takes the image of its own object.
  void OnCreate() override;
  // A float becomes the fill amount; values of other types are ignored.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::Image> image_;
};

}  // namespace quor
