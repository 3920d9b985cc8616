#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// Shows a bound fraction as the fill amount of the UI image on its own object: a single- or
// double-precision number x fills x (1 − x with `invert`); anything else, whole numbers included,
// counts as 0. The image clamps the amount to [0, 1].
class BoundRadialImage : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    bool invert = false;
  };
  Fields fields;

  engine::Image* Image() const { return _image.Get(); }
  // The fraction a value stands for.
  static float FractionOf(const engine::Value& value);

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
