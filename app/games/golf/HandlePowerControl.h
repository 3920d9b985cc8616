#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// The power handle: a thin rectangle inside the power bar whose height follows the bound power
// (ThrowPower), from the bar's bottom at 0 to its top at 1.
class HandlePowerControl : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 protected:
  // Takes the rectangle of its own object.
  void OnCreate() override;
  // A float becomes the lower and upper anchor heights; values of other types are ignored.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace quor
