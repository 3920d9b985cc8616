#pragma once

#include "app/foundation/binding/BindableComponentBase.h"

namespace quor {

// An observable flag that a button's listeners set and its views follow (a button shown selected).
class ButtonSelectionToggler : public Lumard::Binding::BindableComponentBase {
 public:
  bool ButtonToggler() const { return buttonToggler_; }
  // Sets the flag, announcing a change.
  void ButtonToggler(bool value) { SetProperty(buttonToggler_, value, "ButtonToggler"); }

  ENGINE_DESCRIBED(ButtonSelectionToggler)

 private:
  bool buttonToggler_ = false;
};

}  // namespace quor
