#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Morvane::Quor::Boxing {

// The pause button, bound to the scene status: usable and opaque only while the match plays,
// disabled and half transparent in every other status.
class PauseButtonController : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 protected:
  // Takes the button and the group of its own object, then binds.
  void OnStart() override;
  // A scene status sets the button; values of other types are ignored.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::CanvasGroup> group_;
};

}  // namespace Morvane::Quor::Boxing
