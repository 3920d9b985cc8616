#pragma once

#include "app/foundation/binding/BoundStyledText.h"

namespace quor {

// The mini-games' bound label: a number or date shows formatted with the label's .NET-style format
// text in the current culture when that text is not blank, any other value shows its plain text,
// and none clears the label only with emptyOnNull (otherwise the label keeps its text).
class CustomBoundStyledText : public Lumard::Binding::BindingBehaviours::BoundStyledText {
 protected:
  // Shows the new value by the rule above.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;
};

}  // namespace quor
