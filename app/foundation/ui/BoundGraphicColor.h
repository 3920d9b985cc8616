#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace quor {

// Shows a bound colour as the colour of the UI graphic on its own object; other values are ignored.
class BoundGraphicColor : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  engine::Graphic* Graphic() const { return _graphic.Get(); }

 protected:
  // Takes the graphic of this object; a view without one is reported and shows nothing.
  void OnCreate() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::Graphic> _graphic;
};

}  // namespace quor
